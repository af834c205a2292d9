// Every shipped level's boss fight as the player sees it: with the boss's bar up and the boss off the drawn
// view, the pointer shows at the edge clear of the HUD's panels and the camera has eased out to the lens;
// once the boss is gone the pointer fades and the camera eases back in.
#include <gtest/gtest.h>

#include <string>

#include "enemies/Enemy.h"
#include "hud/BossFightZoom.h"
#include "hud/BossPointer.h"
#include "hud/PanelSeeThrough.h"
#include "level/BossHealthBar.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "progress/GameKeys.h"
#include "support/RectChecks.h"
#include "support/ShippedLevel.h"

namespace {

class BossFightView : public ShippedLevel, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Load(std::string(GameKeys::LevelSceneName(GetParam())), LevelsWonBefore(GetParam()));
        w.Frames(2);
    }

    // The boss the bar follows: the level's own when it stands in the scene, else a stand-in under its name.
    // The seventh boss's health is its container's: its spawner is switched on as the waves would.
    GameObject* Boss(const BossHealthBar& bar) {
        if (bar.isLVL7) Obj("BossSpawner")->SetActive(true);
        if (GameObject* real = scene().Find(bar.BossName)) return real;
        GameObject* stand = w.Create(bar.BossName);
        stand->AddComponent<Enemy>()->health = 100;
        return stand;
    }
};

TEST_P(BossFightView, TheOffScreenBossIsPointedAtAndTheCameraEasesOutThenBack) {
    Camera* cam = Get<Camera>("Main Camera");
    auto* zoom = Get<BossFightZoom>("Main Camera");
    auto* pointer = Get<BossPointer>("BossPointer");
    auto* bar = Get<BossHealthBar>("BossHealthBar");
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(zoom, nullptr) << "the level's camera eases out for its boss";
    ASSERT_NE(pointer, nullptr);
    ASSERT_NE(bar, nullptr);
    // Level 4's boss raises its bar as the level starts, from behind its gate: its fight has begun.
    const float sceneZoom = zoom->sceneZoom(), lens = cam->orthographicSize;
    EXPECT_GT(sceneZoom, zoom->bossZoom) << "the fight is drawn wider than the waves";

    GameObject* boss = Boss(*bar);
    GameObject* player = Obj("Player");
    ASSERT_NE(player, nullptr);
    // Far across the arena from the player: outside the widest drawn view.
    auto putAt = [&](Vec2 away) {
        const Vec3 p = player->position();
        boss->SetPosition({p.x + away.x, p.y + away.y, 0});
    };
    putAt({45, 0});
    SendMessage(Obj("BossHealthContainer"), "ActiveBar", 100);
    w.Seconds(1.2f);
    ASSERT_TRUE(bar->FightOn());
    if (zoom->reach > 0 && zoom->reach < 40) {
        // A boss with a reach (level 4's, in its room from the start) widens the view only once near.
        EXPECT_FLOAT_EQ(cam->zoom, sceneZoom) << "far off: the waves stay drawn close";
        for (int i = 0; i < 36; ++i) {
            putAt({zoom->reach * 0.5f, 0});
            w.Frames(1);
        }
    }
    EXPECT_FLOAT_EQ(cam->zoom, zoom->bossZoom);
    EXPECT_FLOAT_EQ(cam->orthographicSize, lens) << "the lens (what counts as on screen) is kept";
    // Out of sight every way, the top ones behind the HUD's panels; a boss that closes in on the player is
    // put back each frame.
    for (Vec2 away :
         {Vec2{45, 0}, Vec2{-45, 0}, Vec2{0, 40}, Vec2{-30, 30}, Vec2{-12, 40}, Vec2{40, 25}, Vec2{0, -40}}) {
        SCOPED_TRACE(std::to_string(away.x) + "," + std::to_string(away.y));
        for (int i = 0; i < 10; ++i) {
            putAt(away);
            w.Frames(1);
        }
        EXPECT_TRUE(pointer->pointing());
        EXPECT_FLOAT_EQ(pointer->shown(), 1);
        const RectF marker = pointer->gameObject()->GetComponent<UIRect>()->ScreenRect();
        const RectF tip = pointer->arrow->gameObject()->GetComponent<UIRect>()->ScreenRect();
        EXPECT_TRUE(Covers({0, 0, UiViewWidth(), kUiViewHeight}, marker));
        for (const char* panel : {"Health bar BG", "LevelProgress", "PauseButton", "BossHealthBar"}) {
            const RectF r = Get<UIRect>(panel)->ScreenRect();
            EXPECT_FALSE(Overlaps(marker, r)) << "the pointer over " << panel;
            EXPECT_FALSE(Overlaps(tip, r)) << "its arrow over " << panel;
        }
    }

    // Under the health panel: it turns see-through, its orbs stay, and the pointer shows where the boss is.
    const RectF health = Get<UIRect>("Health bar BG")->ScreenRect();
    for (int i = 0; i < 10; ++i) {
        boss->SetPosition(cam->ScreenToWorldPoint({health.x + health.w / 2, health.y + health.h / 2}));
        w.Frames(1);
    }
    auto* see = Get<PanelSeeThrough>("LevelHUD");
    ASSERT_NE(see, nullptr);
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("Health bar BG")->alpha, see->seeThroughAlpha);
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("hubby")->alpha, 1) << "the player's health orbs stay readable";
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("BossHealthContainer")->alpha, 1)
        << "the boss bar, clear of the boss, stays";
    EXPECT_TRUE(pointer->pointing());

    scene().Destroy(boss);
    w.Seconds(1.2f);
    EXPECT_FALSE(pointer->pointing());
    EXPECT_EQ(pointer->shown(), 0);
    EXPECT_FLOAT_EQ(cam->zoom, sceneZoom);
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("Health bar BG")->alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BossFightView, ::testing::Range(1, 9),
                         [](const ::testing::TestParamInfo<int>& tp) {
                             return "LVL" + std::to_string(tp.param);
                         });

}  // namespace
