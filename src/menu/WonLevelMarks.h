#pragma once
#include <vector>

#include "platform/core/Core.h"

/// The level select's marks of levels already won: while the level select is shown, mark n (from 1) is
/// shown exactly when level n's stored key ("Kill1" ...) reads 1 and its button is open, so a player sees
/// how far the campaign has come and which level is next.
class WonLevelMarks : public Component {
    SF_COMPONENT(WonLevelMarks, Component)
public:
    std::vector<Ref<GameObject>> marks;  ///< the mark on level 1's button, level 2's, ...

    void Update() override;
    static void Describe(ClassInfo<WonLevelMarks>& c);
};
