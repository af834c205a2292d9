/*
 * Checks how the pause, resume and home buttons work on one pause state, seen as a time scale of
 * zero and a flag on the engine. The tests build a small level HUD, run 61 frames to get past the
 * opening two seconds in which pausing is refused, and then call the button methods directly.
 * Pausing swaps the pause button and the sticks for the menu, and resuming undoes that; going home
 * takes two calls, a question and its confirmation.
 */
#include "hud/PauseScript.h"

#include <gtest/gtest.h>

#include "hud/HomeButtonScript.h"
#include "hud/resumeButtonScript.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/TestWorld.h"

namespace {

// A level HUD: the player, two sticks, the pause button with its menu, resume and home buttons.
struct PauseFixture {
    TestWorld w;
    PlayerController* player = nullptr;
    GameObject *menu, *stickL, *stickR, *sure;
    PauseScript* pause = nullptr;
    resumeButtonScript* resume = nullptr;
    HomeButtonScript* home = nullptr;

    PauseFixture() {
        w.engine().settings().SetInt(GameKeys::kMaxHealth, 3);
        GameObject* p = w.Create("Player");
        p->tag = "Player";
        player = p->AddComponent<PlayerController>();
        // PauseScript is handed the menu but no pointer to the sticks; the game looks them up by
        // these exact names.
        stickL = w.Create("Floating JoystickL");
        stickR = w.Create("Fixed JoystickR");
        menu = w.Create("PauseMenu");
        menu->SetActive(false);
        pause = w.CreateWith<PauseScript>("PauseButton");
        pause->pauseMenuUI = menu;
        // Resume, Home and Sure are children of the menu, so they stay inactive in the hierarchy
        // until pausing shows it.
        resume = w.Create("Resume", {}, menu)->AddComponent<resumeButtonScript>();
        resume->PauseButton = pause->gameObject();
        GameObject* homeObj = w.Create("Home", {}, menu);
        homeObj->AddComponent<Image>();
        home = homeObj->AddComponent<HomeButtonScript>();
        home->PauseButton = pause->gameObject();
        sure = w.Create("Sure", {}, menu);
        sure->SetActive(false);
        home->sure = sure;
    }
    // Reads the clock and not the engine's flag, so a test can check the two apart.
    bool Paused() { return w.engine().time().timeScale == 0; }
};

TEST(Pause, RefusedDuringTheFirstTwoSeconds) {
    PauseFixture f;
    f.w.Frames(30);  // 1 s into the level
    f.pause->PauseFuncion();
    EXPECT_FALSE(f.Paused());
    EXPECT_FALSE(f.w.engine().gameIsPaused());
    // 30 + 31 = 61 frames at 30 a second, about 2.03 s, which is just past the limit.
    f.w.Frames(31);
    f.pause->PauseFuncion();
    EXPECT_TRUE(f.Paused());
}

// The flag belongs to the game's engine: a scene change keeps it (the menu reached from a paused level
// still sees it), and another engine starts unpaused whatever an earlier one left.
TEST(Pause, TheFlagOutlivesASceneChangeButNotItsEngine) {
    {
        PauseFixture f;
        f.w.Frames(61);
        f.pause->PauseFuncion();
        ASSERT_TRUE(f.w.engine().gameIsPaused());
        // The next scene holds a single pause button and none of the fixture's objects, so the
        // button has to be found again by name after the load.
        f.w.engine().SetSceneBuilder([](Scene& scene, std::string&) {
            scene.CreateObject("PauseButton")->AddComponent<PauseScript>();
            return true;
        });
        ASSERT_TRUE(f.w.engine().LoadSceneNow("Menu"));
        EXPECT_TRUE(f.w.engine().gameIsPaused());
        EXPECT_TRUE(f.w.scene().Find("PauseButton")->GetComponent<PauseScript>()->GameIsPaused())
            << "a pause button of the new scene reads the same flag";
    }
    PauseFixture fresh;
    EXPECT_FALSE(fresh.w.engine().gameIsPaused());
    EXPECT_FALSE(fresh.pause->GameIsPaused());
}

TEST(Pause, PauseAndResumeRestoreTimeScaleAndTheExactStepLength) {
    PauseFixture f;
    // An unusual step length, so a resume that wrote back a common default instead of the value it
    // found would fail the exact check below.
    f.w.engine().time().fixedDeltaTime = 0.0137f;
    f.w.Frames(61);
    f.pause->PauseFuncion();
    EXPECT_EQ(f.w.engine().time().fixedDeltaTime, 0.0f);
    EXPECT_TRUE(f.menu->activeSelf());
    EXPECT_FALSE(f.pause->gameObject()->activeSelf()) << "the pause button hides itself";
    EXPECT_FALSE(f.stickL->activeSelf());
    EXPECT_FALSE(f.stickR->activeSelf());
    const int64_t steps = f.w.engine().time().fixedStepCount;
    f.w.Frames(10);
    EXPECT_EQ(f.w.engine().time().fixedStepCount, steps) << "no physics while paused";
    f.resume->Despause();
    EXPECT_EQ(f.w.engine().time().timeScale, 1.0f);
    EXPECT_EQ(f.w.engine().time().fixedDeltaTime, 0.0137f);
    EXPECT_FALSE(f.menu->activeSelf());
    EXPECT_TRUE(f.stickL->activeSelf());
    EXPECT_TRUE(f.pause->gameObject()->activeSelf());
}

TEST(Pause, IgnoredOnceThePlayerIsDeadOrLeaving) {
    for (int variant = 0; variant < 3; ++variant) {
        PauseFixture f;
        // Past the two-second limit, so a refusal here comes from the state of the player.
        f.w.Frames(61);
        if (variant == 0) f.player->health = 0;
        if (variant == 1) f.player->EndLevel = true;
        if (variant == 2) f.w.scene().Destroy(f.player->gameObject());
        f.w.Frames(1);
        f.pause->PauseFuncion();
        EXPECT_FALSE(f.Paused()) << "variant " << variant;
    }
}

TEST(Pause, HomeAsksFirstThenResumesAndKillsThePlayer) {
    PauseFixture f;
    f.w.Frames(61);
    f.pause->PauseFuncion();
    f.home->HomeFunction();
    EXPECT_TRUE(f.sure->activeInHierarchy());
    EXPECT_EQ(f.home->GetComponent<Image>()->color, (Color{1, 0, 0, 1}));
    EXPECT_GT(f.player->health, 0);
    // The first call only raised the question; this second call to the same method confirms it.
    f.home->HomeFunction();
    EXPECT_FALSE(f.Paused()) << "the game resumes before the player dies";
    EXPECT_EQ(f.player->health, 0);
    EXPECT_FALSE(f.player->enabled()) << "the death sequence ran";
}

TEST(Pause, DesactiveSureHidesTheConfirmation) {
    PauseFixture f;
    f.w.Frames(61);
    f.home->HomeFunction();
    f.home->DesactiveSure();
    // The menu is closed in this test, so activeInHierarchy would be false whatever DesactiveSure
    // did; activeSelf shows its effect.
    EXPECT_FALSE(f.sure->activeSelf());
    EXPECT_FALSE(f.home->sureFlag);
    EXPECT_EQ(f.home->GetComponent<Image>()->color, (Color{1, 1, 1, 1}));
}

}  // namespace
