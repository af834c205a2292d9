#include "hud/LevelProgress.h"

#include <algorithm>

#include "level/MasterSpawnerController.h"
#include "level/PortalManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"
#include "player/PlayerController.h"

void LevelProgress::Describe(ClassInfo<LevelProgress>& c) {
    c.Field("killsText", &LevelProgress::killsText);
    c.Field("bossText", &LevelProgress::bossText);
    c.Field("bar", &LevelProgress::bar);
}

std::string LevelProgress::KillsLine(int kills, int target, int bossAt) {
    if (target <= 0) return "";
    if (kills >= target) return "PORTAL OPEN";
    // Where the boss opens the exit, the kills count toward the boss, and then the boss is the goal.
    if (target >= kNoKillTarget) {
        if (bossAt <= 0 || kills >= bossAt) return "BEAT THE BOSS";
        target = bossAt;
    }
    return "KILLS " + std::to_string(std::max(kills, 0)) + "/" + std::to_string(target);
}

std::string LevelProgress::BossLine(int kills, int bossAt, bool hasBoss) {
    if (!hasBoss || bossAt <= 0) return "";
    if (kills >= bossAt) return "BOSS!";
    const int left = bossAt - kills;
    return "BOSS IN " + std::to_string(left) + (left == 1 ? " KILL" : " KILLS");
}

// A level whose exit its boss opens fills the bar toward the boss's arrival instead of the target.
float LevelProgress::BarShare(int kills, int target, const MasterSpawnerController* waves) {
    int goal = target;
    // Without a boss spawner the goal becomes 0 and the bar stays empty. With flag5 at 20, 15
    // kills fill it to 0.75.
    if (target >= kNoKillTarget) goal = waves && waves->bossSpawner ? waves->flag5 : 0;
    return goal > 0 ? std::clamp(float(kills) / float(goal), 0.0f, 1.0f) : 0.0f;
}

// A failed lookup is repeated on the next call, so the container may appear after this component.
PortalManager* LevelProgress::Counter() {
    if (!counter_) {
        GameObject* o = scene().Find("PortalContainer");
        counter_ = o ? o->GetComponent<PortalManager>() : nullptr;
    }
    return counter_.get();
}

void LevelProgress::Update() {
    // Like the other controls, the display leaves the screen once the level is over for the player.
    GameObject* player = scene().Find("Player");
    auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    if (pc && (pc->EndLevel || pc->health <= 0)) {
        scene().Destroy(gameObject());
        return;
    }
    PortalManager* counter = Counter();
    if (!counter) return;
    const int kills = counter->killCounter, target = counter->killCounterMax;
    GameObject* director = counter->masterSpawner.get();
    auto* waves = director ? director->GetComponent<MasterSpawnerController>() : nullptr;
    const int bossAt = waves && waves->bossSpawner ? waves->flag5 : 0;
    if (killsText) killsText->text = KillsLine(kills, target, bossAt);
    if (bar) bar->fillAmount = BarShare(kills, target, waves);
    if (!bossText) return;
    bossText->text = waves ? BossLine(kills, waves->flag5, waves->bossSpawner.get() != nullptr) : "";
}
