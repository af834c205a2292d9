#pragma once
#include <string>
#include <vector>

#include "hud/EdgePointer.h"
#include "level/BossFightWatch.h"

class BossHealthBar;

/// Points at the boss while its bar is up and the boss is out of plain view (or hidden under a HUD
/// panel), with the boss's own picture in small; clear of the boss's bar as well as the panels. It goes
/// once the boss dies or the level is over.
class BossPointer : public EdgePointer {
    SF_COMPONENT(BossPointer, EdgePointer)
public:
    void Start() override;
    static void Describe(ClassInfo<BossPointer>& c);

protected:
    GameObject* Target() override;
    void AddPanels(std::vector<RectF>& rects) const override;
    void Pointing(GameObject* boss) override;

private:
    BossFightWatch watch_;
    Ref<BossHealthBar> bar_;
    Color glyphDefault_;
    std::string glyphSprite_;
};
