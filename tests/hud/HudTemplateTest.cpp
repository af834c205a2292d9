// The level screen templates as shipped (assets/templates/hud): "LevelHUD", "FinalHUD" and
// "transitionController", placed in a small level the way level scenes place them, with the game's
// components, driven through the real UI by touches and keys.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameRegistry.h"
#include "hud/HomeButtonScript.h"
#include "hud/PauseScript.h"
#include "level/portalScript.h"
#include "platform/app/DataApp.h"
#include "platform/app/Platform.h"
#include "platform/core/Core.h"
#include "platform/core/SettingsStore.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/RectChecks.h"
#include "support/SceneLookup.h"
#include "support/ShippedAssets.h"

namespace {

namespace fs = std::filesystem;

const std::string& kAssets = ShippedAssetsDir();
// Frame counts below turn into seconds through this step: 30 frames are one second of game time.
constexpr float kFrame = 1.0f / 30.0f;

// A level reduced to what the screen needs: a camera, the player with its coin counter, the exit portal
// and the three templates.
const char* const kLevel = R"({
  "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{ "type": "Camera" }] },
    { "name": "Player", "tag": "Player", "components": [{ "type": "PlayerController" }],
      "children": [{ "name": "Coin text", "components": [{ "type": "WorldText", "fields": { "text": "7$" } }] }] },
    { "name": "Succionador", "active": false, "components": [{ "type": "portalScript" }] },
    { "template": "@LevelHUD" },
    { "template": "@FinalHUD", "overrides": { "FinalHUDScript": { "level": 1 } } },
    { "template": "@transitionController" }
  ]
})";

const RectF kView{0, 0, UiViewWidth(), kUiViewHeight};

// Each test gets its own engine on the shipped assets. The scene named "Level" is built from the
// small JSON above, and other scenes, such as "Menu", are built from the asset database.
class HudTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder; within one process the tests run in turn and TearDown clears it.
        dir = fs::path(::testing::TempDir()) / ("sf-hud-" + std::to_string(getpid()));
        fs::create_directories(dir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a scene is built from it.
        std::ofstream(dir / "level.json") << kLevel;
        PlatformSetup platform;
        platform.assetsDir = kAssets;
        platform.loadAudioAssets = false;
        std::string error;
        ASSERT_TRUE(InstallPlatform(engine, platform, error)) << error;
        RegisterGameComponents(engine.registry());
        ASSERT_TRUE(SetupSceneLoading(engine, kAssets, error, ShippedCatalog())) << error;
        AssetDatabase* db = engine.service<AssetDatabase>();
        const std::string path = (dir / "level.json").string();
        // The name is noted before the build starts, so the list holds every scene asked for, in
        // order. db and path are captured by value because these locals end with SetUp, while the
        // builder is called later.
        engine.SetSceneBuilder([this, db, path](Scene& scene, std::string& err) {
            loaded.push_back(scene.name());
            if (scene.name() == "Level") return db->BuildSceneFromFile(path, scene, err);
            return db->BuildScene(scene, err);
        });
        // Puts first-run values in the settings. A test that needs other values writes them after
        // this and before LoadLevel.
        RunFirstRunInitialisation(engine.settings());
    }
    void TearDown() override {
        // The error code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The frame after the load lets the components start before a test looks at them. Settings
    // that shape the screen, such as kept abilities or maximum health, have to be written before
    // this call.
    void LoadLevel() {
        std::string error;
        ASSERT_TRUE(engine.LoadSceneNow("Level", &error)) << error;
        Frames();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }
    Input& input() { return *engine.service<Input>(); }
    Scene& scene() { return engine.scene(); }
    GameTime& time() { return engine.time(); }

    // The object as the game finds it: by name or path, active ones only.
    GameObject* Live(const std::string& name) { return scene().Find(name); }
    // Any object of that name, shown or not.
    GameObject* Obj(const std::string& name) { return AnyObjectNamed(scene(), name); }
    // Gives null when the object or the component is absent. It also finds hidden objects, so a
    // result does not mean the object is on the screen.
    template <class T>
    T* Get(const std::string& name) {
        GameObject* o = Obj(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    RectF RectOf(const std::string& name) { return Get<UIRect>(name)->ScreenRect(); }
    // An object under a hidden parent counts as hidden even if it is active itself. A name that
    // does not exist also gives false.
    bool Shown(const std::string& name) {
        GameObject* o = Obj(name);
        return o && o->activeInHierarchy();
    }

    // A finger on the centre of the object's rectangle, lifted the next frame.
    void Tap(const std::string& name) {
        // The centre is read once, before the press, so the finger lifts at the same point even if
        // the press hides or moves the object. The list is emptied at the end so that later frames
        // see no finger.
        const Vec2 c = Centre(RectOf(name));
        input().SetTouches({Touch{3, c, 0}});
        Frames();
        input().SetTouches({Touch{3, c, 2}});
        Frames();
        input().SetTouches({});
    }
    // The key is down and newly pressed for one frame, then a frame runs with nothing held.
    // Without that second frame, a repeat of the same key, as with escape below, would not be a
    // fresh press.
    void Key(const std::string& key) {
        input().SetKeys({key}, {key});
        Frames();
        input().SetKeys({}, {});
        Frames();
    }
    // Past the first 2 s, when pausing is allowed.
    void LoadLevelAndWait() {
        LoadLevel();
        // With the frame inside LoadLevel this makes 66 frames, or 2.2 s, just past the limit.
        Frames(65);
    }

    // Declared ahead of the engine, so it is constructed before it and destroyed after it.
    LogCapture quiet;
    Engine engine{3};
    fs::path dir;
    std::vector<std::string> loaded;
};

TEST_F(HudTemplates, EveryObjectTheLevelFlowLooksUpByNameIsThere) {
    for (int n = 1; n <= 6; ++n) engine.settings().SetInt(GameKeys::Kill(n), 1);  // every ability kept
    LoadLevel();
    // Found by name (active objects only) by the portal, the pause button, the player and the screen.
    for (const char* name :
         {"Floating JoystickL", "Fixed JoystickR", "RollButton", "FireRateButton", "ParryButton",
          "LifeStealButton", "VanishButton", "AllDirectionsButton", "PauseButton", "Health bar BG", "hubby",
          "BossHealthContainer", "FinalHUD", "transitionController", "Transition"}) {
        // Live is used instead of Obj because the game's own lookup sees active objects only; a
        // button that existed but was hidden would be missed by the level flow.
        EXPECT_NE(Live(name), nullptr) << name;
    }
    auto* pause = Get<PauseScript>("PauseButton");
    // Compares addresses: the references set in the template have to point at the objects placed
    // in this scene.
    EXPECT_EQ(pause->stick1.get(), Obj("Floating JoystickL"));
    EXPECT_EQ(pause->stick2.get(), Obj("Fixed JoystickR"));
    EXPECT_EQ(pause->pauseMenuUI.get(), Obj("PauseMenu"));
    EXPECT_EQ(Get<Joystick>("Floating JoystickL")->role, 0);
    EXPECT_TRUE(Get<Joystick>("Floating JoystickL")->floating);
    EXPECT_EQ(Get<Joystick>("Fixed JoystickR")->role, 1);
    EXPECT_FALSE(Get<Joystick>("Fixed JoystickR")->floating);
    EXPECT_LT(Centre(RectOf("Floating JoystickL")).x, UiViewWidth() / 2) << "moving on the left";
    EXPECT_GT(Centre(RectOf("Fixed JoystickR")).x, UiViewWidth() / 2) << "aiming on the right";
    // Hidden until needed.
    for (const char* name : {"PauseMenu", "Sure", "BossHealthBar", "WinLose", "NewMoney", "NewAbility",
                             "NextScene", "Transition2"}) {
        // Shown is also false for a name that is absent, but other tests in this fixture see every
        // one of these come up.
        EXPECT_FALSE(Shown(name)) << name;
    }
    // The six ability buttons lie on the screen and clear of each other and of the aim stick.
    const char* const abilities[] = {"RollButton",      "FireRateButton", "ParryButton",
                                     "LifeStealButton", "VanishButton",   "AllDirectionsButton"};
    for (const char* a : abilities) {
        const RectF r = RectOf(a);
        EXPECT_TRUE(Covers(kView, r)) << a;
        EXPECT_FALSE(Inside(Centre(r), RectOf("Fixed JoystickR"))) << a;
        for (const char* b : abilities) {
            // Both pointers come from the same array, so comparing addresses is enough to skip a
            // button against itself. The two loops test each pair both ways, the centre of one
            // against the rectangle of the other.
            if (a != b) {
                EXPECT_FALSE(Inside(Centre(r), RectOf(b))) << a << " and " << b;
            }
        }
    }
}

TEST_F(HudTemplates, KeysOneToSixHoldTheAbilityButtonsInOrder) {
    for (int n = 1; n <= 6; ++n) engine.settings().SetInt(GameKeys::Kill(n), 1);  // every ability kept
    LoadLevel();
    const char* const order[] = {"RollButton",      "FireRateButton", "ParryButton",
                                 "LifeStealButton", "VanishButton",   "AllDirectionsButton"};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(order[k]);
        const std::string key = std::to_string(k + 1);
        input().SetKeys({key}, {key});
        Frames();
        // Looks at all six buttons for each key: with key 3 down, only ParryButton, at index 2,
        // may be held.
        for (int j = 0; j < 6; ++j) EXPECT_EQ(Get<Button>(order[j])->held(), j == k) << order[j];
        input().SetKeys({}, {});
        Frames();
        EXPECT_FALSE(Get<Button>(order[k])->held());
    }
}

TEST_F(HudTemplates, ThePauseButtonFreezesTheLevelAndResumeRestoresIt) {
    LoadLevelAndWait();
    // Kept from before the pause, which sets the step to zero; resuming has to bring back this
    // exact value.
    const float step = time().fixedDeltaTime;
    Tap("PauseButton");
    EXPECT_TRUE(engine.gameIsPaused());
    EXPECT_EQ(time().timeScale, 0);
    EXPECT_EQ(time().fixedDeltaTime, 0);
    EXPECT_TRUE(Shown("PauseMenu"));
    EXPECT_FALSE(Shown("PauseButton"));
    EXPECT_FALSE(Shown("Floating JoystickL"));
    EXPECT_FALSE(Shown("Fixed JoystickR"));
    // The dimmed backdrop takes the touches meant for the level below.
    EXPECT_TRUE(Covers(RectOf("PauseMenu"), kView));

    // The tap works although the time scale is 0: frames still run and the UI still reads touches
    // while the level stands still.
    Tap("Resume");
    EXPECT_FALSE(engine.gameIsPaused());
    EXPECT_EQ(time().timeScale, 1);
    EXPECT_EQ(time().fixedDeltaTime, step);
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_TRUE(Shown("PauseButton"));
    EXPECT_TRUE(Shown("Floating JoystickL"));
    EXPECT_TRUE(Shown("Fixed JoystickR"));

    // Escape does both on a keyboard.
    Key("escape");
    EXPECT_EQ(time().timeScale, 0);
    Key("escape");
    EXPECT_EQ(time().timeScale, 1);
    EXPECT_EQ(time().fixedDeltaTime, step);
}

TEST_F(HudTemplates, HomeAsksFirstResumeTakesTheQuestionBackAndTheSecondPressGivesUp) {
    LoadLevelAndWait();
    auto* player = Get<PlayerController>("Player");
    Tap("PauseButton");
    Tap("Home");
    EXPECT_TRUE(Shown("Sure"));
    EXPECT_EQ(Get<UIText>("Sure")->text, "Press again to give up");
    EXPECT_EQ(Get<Image>("Home")->color, Color(1, 0, 0, 1));
    // Resume clears the flag, and the button turns from red back to white. The next pause
    // therefore starts from nothing, and giving up again takes two presses.
    Tap("Resume");
    EXPECT_EQ(time().timeScale, 1);
    EXPECT_FALSE(Get<HomeButtonScript>("Home")->sureFlag);
    EXPECT_EQ(Get<Image>("Home")->color, Color(1, 1, 1, 1));
    Tap("PauseButton");
    EXPECT_FALSE(Shown("Sure")) << "the question was taken back";
    EXPECT_GT(player->health, 0);
    // The first tap only asks again, and the second takes the health to 0.
    Tap("Home");
    Tap("Home");
    EXPECT_EQ(player->health, 0);
    EXPECT_EQ(time().timeScale, 1) << "giving up resumes the game for the loss sequence";
    EXPECT_FALSE(Shown("PauseMenu"));
}

TEST_F(HudTemplates, TheHealthDisplayShowsOneOrbPerMaximumPointLitOrDarkInItsSlot) {
    // Four of the six orbs are wanted, so orbs 5 and 6 must not be found among the active objects.
    engine.settings().SetInt(GameKeys::kMaxHealth, 4);
    LoadLevel();
    Frames();
    EXPECT_EQ(Live("hubby/vorn5"), nullptr);
    EXPECT_EQ(Live("hubby/vorn6"), nullptr);
    const RectF bar = RectOf("Health bar BG");
    // A lit orb sits in its slot; a dark one is lifted out of the view and leaves its empty socket there.
    auto lit = [&](int n) { return Inside(Centre(RectOf("vorn" + std::to_string(n))), bar); };
    // Both halves are needed: the orb's whole rectangle is off the screen while its socket, a
    // child of that orb, still has its centre on the bar. An orb on its way out can be neither lit
    // nor dark.
    auto dark = [&](int n) {
        const std::string orb = "hubby/vorn" + std::to_string(n);
        const RectF socket = Live(orb + "/Empty")->GetComponent<UIRect>()->ScreenRect();
        return !Overlaps(Live(orb)->GetComponent<UIRect>()->ScreenRect(), kView) &&
               Inside(Centre(socket), bar);
    };
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(lit(n)) << n;
        EXPECT_FALSE(dark(n)) << n;
    }
    // Every orb has its slot on the backdrop, left to right.
    for (int n = 1; n < 4; ++n) {
        EXPECT_LT(RectOf("vorn" + std::to_string(n)).x, RectOf("vorn" + std::to_string(n + 1)).x);
    }

    // The number sent is how many orbs stay lit, counted from the left: 2 leaves orbs 1 and 2 in
    // place and darkens 3 and 4. The ten frames, a third of a second, let the animations finish.
    SendMessage(Live("hubby"), "ChangeAnimations", 2);
    Frames(10);
    EXPECT_TRUE(lit(1));
    EXPECT_TRUE(lit(2));
    EXPECT_TRUE(dark(3));
    EXPECT_TRUE(dark(4));
    EXPECT_FALSE(lit(3));
    SendMessage(Live("hubby"), "ChangeAnimations", 4);
    Frames(10);
    EXPECT_TRUE(lit(3));
    EXPECT_TRUE(lit(4));
    EXPECT_FALSE(dark(4));
}

TEST_F(HudTemplates, TheBossBarStartsHiddenAndComesUpFull) {
    LoadLevel();
    // Sent to the container, which is active, because Live could not find the hidden bar inside
    // it. No frame runs before the checks, so the bar must come up and fill within the call.
    SendMessage(Live("BossHealthContainer"), "ActiveBar", 300);
    EXPECT_TRUE(Shown("BossHealthBar"));
    auto* slider = Get<Slider>("BossHealthBar");
    EXPECT_EQ(slider->maxValue, 300);
    EXPECT_EQ(slider->value, 300);
}

TEST_F(HudTemplates, TheEndOfTheLevelLeavesNoControlOnTheScreen) {
    LoadLevelAndWait();
    // The portal starts inactive in the level text, so Obj has to find it. It is switched on and
    // given a frame before its method is called.
    GameObject* portal = Obj("Succionador");
    portal->SetActive(true);
    Frames();
    portal->GetComponent<portalScript>()->DestroyButtons();
    Frames();
    // Walks up from each active object and fails if LevelHUD is among its ancestors. LevelHUD
    // itself may remain, since the walk begins at the parent.
    for (const auto& o : scene().objects()) {
        if (!o->activeInHierarchy() || o->name == "FinalHUD") continue;
        for (GameObject* p = o->parent(); p; p = p->parent()) {
            EXPECT_NE(p->name, "LevelHUD") << o->name << " is still on the screen";
        }
    }
    EXPECT_EQ(Get<SpriteRenderer>("Transition")->sortingOrder, 10);
}

TEST_F(HudTemplates, TheEndScreenRisesInTurnAndItsButtonLeavesForTheMenu) {
    LoadLevel();
    SendMessage(Live("FinalHUD"), "ActiveAllChildrens");
    // The 7 is read from the player's "7$" coin text, and the level number 1 comes from the
    // override on FinalHUD. Both are saved by the message itself, before another frame runs.
    EXPECT_EQ(engine.settings().GetInt(GameKeys::kPlayerMoney), 7);
    EXPECT_EQ(engine.settings().GetInt(GameKeys::Kill(1)), 1);
    Frames();
    EXPECT_TRUE(Shown("WinLose"));
    EXPECT_EQ(Get<UIText>("WinLose")->text, "LEVEL CLEARED!");
    EXPECT_FALSE(Shown("NewMoney"));
    // Brings the count to 41 frames, about 1.4 s, by which time the later lines have followed
    // WinLose.
    Frames(40);
    EXPECT_TRUE(Shown("NewMoney"));
    EXPECT_EQ(Get<UIText>("NewMoney")->text, "Earned coins: 7$");
    EXPECT_TRUE(Shown("NewAbility"));
    EXPECT_TRUE(Shown("NextScene"));
    EXPECT_EQ(Live("NextScene/Label")->GetComponent<UIText>()->text, "Go to main menu");
    // Each line has its own place on the screen.
    const std::vector<std::string> lines = {"WinLose", "NewMoney", "NewAbility", "NextScene"};
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        // One unit of slack lets neighbouring lines touch: a line at y 100 with height 40 ends at
        // 140, so the next has to start beyond 139.
        EXPECT_LT(RectOf(lines[i]).y + RectOf(lines[i]).h, RectOf(lines[i + 1]).y + 1) << lines[i];
    }

    Tap("NextScene");
    EXPECT_TRUE(Shown("Transition2"));
    auto* sheet = Get<SpriteRenderer>("Transition");
    EXPECT_EQ(sheet->sortingOrder, 20000);
    EXPECT_EQ(sheet->color, Color(0, 0, 0, 1));
    EXPECT_TRUE(Get<Animator>("transitionController")->IsInState("traslation3"));
    Frames(20);
    EXPECT_TRUE(Covers(RectOf("Transition2"), kView)) << "the last layer hides the end screen";
    // The menu must not load before the cover is complete, or the change of scene would be seen.
    ASSERT_EQ(loaded, std::vector<std::string>{"Level"});
    Frames(60);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level", "Menu"}));
    EXPECT_EQ(scene().name(), "Menu");
}

TEST_F(HudTemplates, TheTransitionOpensTheLevelAndClosesItAgain) {
    LoadLevel();
    auto* sheet = Get<SpriteRenderer>("transitionController");
    EXPECT_GT(sheet->color.a, 0.8f) << "the level fades in from dark";
    Frames(8);
    EXPECT_GT(sheet->color.a, 0.2f);
    EXPECT_LT(sheet->color.a, 0.8f);
    Frames(10);
    EXPECT_EQ(sheet->color.a, 0) << "open within a second: no dark first seconds";
    // Stepping one frame at a time catches even a single dark frame, which one long run would
    // miss. The 90 frames carry the check from 19 frames after the load to 109, about 3.6 s.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        ASSERT_EQ(sheet->color.a, 0) << "and it stays open through the opening 2 s in, frame " << i;
    }
    SendMessage(Live("transitionController"), "ActiveAnim", 1);
    // The closing fade is sampled halfway, at 0.6 s, and again after 38 frames, about 1.3 s, when
    // it has to be fully dark.
    Frames(18);
    EXPECT_GT(sheet->color.a, 0.2f);
    EXPECT_LT(sheet->color.a, 0.8f);
    Frames(20);
    EXPECT_EQ(sheet->color.a, 1) << "dark again when the level is over";
    // Far larger than any arena, in front of everything of the world.
    EXPECT_EQ(sheet->sortingLayerName, "Numbers");
}

}  // namespace
