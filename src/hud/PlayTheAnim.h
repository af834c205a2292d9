#pragma once
#include <string>

#include "platform/core/Core.h"

/// A marker that some effects carry; it has no behaviour.
class PlayTheAnim : public Component {
    SF_COMPONENT(PlayTheAnim, Component)
public:
    std::string name;

    static void Describe(ClassInfo<PlayTheAnim>& c);
};
