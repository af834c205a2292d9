#pragma once
#include "platform/core/Core.h"

/// Plays the full-screen transition animations between scenes on "transitionController".
class transitionsCRIPT : public Component {
    SF_COMPONENT(transitionsCRIPT, Component)
public:
    bool isPostMatch = false;
    bool isMenu = false;

    void Start() override;
    Routine OpenAfterStart();
    void ActiveAnim(int which);
    static void Describe(ClassInfo<transitionsCRIPT>& c);

private:
    void Play(const char* state);
};
