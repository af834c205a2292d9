// A HUD panel turns see-through while the player or the fighting boss is drawn under it, and back once
// they are clear; a boss that is down or has no bar up does not count; a paused game holds the panel.
#include "hud/PanelSeeThrough.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIRect.h"
#include "support/BossFightKit.h"

namespace {

// SetUp puts one panel at the top left and a second at the bottom right, hands both to one
// PanelSeeThrough, and works out the world point that lies behind the first. The tests then move
// the player or the boss to that point and away again and watch the alpha.
class PanelRig : public ::testing::Test {
public:
    void SetUp() override {
        cam = MakeLevelCamera(w);
        player = w.Create("Player");
        // The last argument leaves the boss bar hidden, so the boss does not count until a test
        // shows the bar.
        const BossFightParts fight = MakeBossFight(w, "Boss", {0, 5, 0}, 30, false);
        boss = fight.boss;
        barObject = fight.bar->gameObject();
        GameObject* p = w.Create("Panel");
        auto* rect = p->AddComponent<UIRect>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->anchoredPosition = {20, -18};
        rect->sizeDelta = {364, 116};
        group = p->AddComponent<CanvasGroup>();
        // A second panel far from everything stays as it is.
        GameObject* q = w.Create("Corner");
        auto* qr = q->AddComponent<UIRect>();
        qr->anchorMin = qr->anchorMax = qr->pivot = {1, 0};
        qr->sizeDelta = {100, 100};
        other = q->AddComponent<CanvasGroup>();
        panel = w.CreateWith<PanelSeeThrough>("LevelHUD");
        panel->panels = {group, other};
        w.Frames(1);
        const RectF r = rect->ScreenRect();
        // Taken once, from the centre of the panel on screen; the tests rely on the camera's view
        // staying put afterwards.
        under = cam->ScreenToWorldPoint({r.x + r.w / 2, r.y + r.h / 2});
    }
    GameObject* bar() { return barObject; }

    TestWorld w;
    Camera* cam = nullptr;
    GameObject* player = nullptr;
    Enemy* boss = nullptr;
    GameObject* barObject = nullptr;
    CanvasGroup* group = nullptr;
    CanvasGroup* other = nullptr;
    PanelSeeThrough* panel = nullptr;
    Vec3 under;
};

TEST_F(PanelRig, FadesWhileThePlayerIsUnderItAndComesBackAfter) {
    w.Frames(5);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "nothing under it";
    player->SetPosition(under);
    w.Frames(1);
    EXPECT_LT(group->alpha, 1);
    EXPECT_GT(group->alpha, panel->seeThroughAlpha) << "a fade, not a jump";
    // One frame of the fade has already run, so this leaves a frame to spare; the way back below
    // has no such head start and gets 0.05 s more.
    w.Seconds(panel->fadeSeconds);
    EXPECT_FLOAT_EQ(group->alpha, panel->seeThroughAlpha);
    EXPECT_FLOAT_EQ(other->alpha, 1) << "only the panel over the player fades";
    player->SetPosition({0, 0, 0});
    w.Seconds(panel->fadeSeconds + 0.05f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(PanelRig, TheBossCountsOnlyWhileItsFightIsOn) {
    struct Case {
        const char* what;
        bool barUp;
        float health;
        bool seeThrough;
    };
    const Case cases[] = {
        {"bar up, boss alive", true, 30, true},
        {"no bar up", false, 30, false},
        {"boss down", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar()->SetActive(c.barUp);
        boss->health = c.health;
        boss->gameObject()->SetPosition(under);
        w.Seconds(0.5f);
        EXPECT_EQ(panel->Covered(*group), c.seeThrough);
        EXPECT_FLOAT_EQ(group->alpha, c.seeThrough ? panel->seeThroughAlpha : 1);
        // The cases share one rig, so the boss goes back and 0.5 s pass for the panel to turn
        // opaque before the next case.
        boss->gameObject()->SetPosition({0, 5, 0});
        w.Seconds(0.5f);
    }
}

TEST_F(PanelRig, HoldsWhilePaused) {
    player->SetPosition(under);
    w.Frames(2);
    const float held = group->alpha;
    w.time().timeScale = 0;
    // Leaving the panel would send alpha back towards 1 if the fade still ran; the exact
    // comparison below catches even a small step.
    player->SetPosition({0, 0, 0});
    w.Frames(20);
    EXPECT_EQ(group->alpha, held);
}

}  // namespace
