// The main menu as shipped: assets/scenes/menu.json with the game's components, driven through the
// real UI by touches on the buttons (down one frame, up the next), as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/GameRegistry.h"
#include "menu/MenuLogicScript.h"
#include "menu/RefusalShake.h"
#include "platform/app/DataApp.h"
#include "platform/app/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/ViewShape.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "progress/GameKeys.h"
#include "support/RectChecks.h"
#include "support/SceneLookup.h"
#include "support/ShippedAssets.h"

namespace {

const std::string& kAssets = ShippedAssetsDir();
constexpr float kFrame = 1.0f / 30.0f;
const RectF kView{0, 0, UiViewWidth(), kUiViewHeight};

// How much of the view's width a rectangle spanning its height covers, pixels.
float CoveredWidth(const RectF& r) {
    if (r.y > 0 || r.y + r.h < kUiViewHeight) return 0;
    return std::max(0.0f, std::min(r.x + r.w, UiViewWidth()) - std::max(r.x, 0.0f));
}

// The game's engine without window or sound device, with the real data. Every scene but "Menu" stands
// in for a level: its load is recorded and either succeeds with an empty scene or, with
// `levelsExist` false, fails as an unbuilt level's would.
class MenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformSetup platform;
        platform.assetsDir = kAssets;
        platform.loadAudioAssets = false;
        std::string error;
        ASSERT_TRUE(InstallPlatform(engine, platform, error)) << error;
        RegisterGameComponents(engine.registry());
        ASSERT_TRUE(SetupSceneLoading(engine, kAssets, error, ShippedCatalog())) << error;
        AssetDatabase* db = engine.service<AssetDatabase>();
        engine.SetSceneBuilder([this, db](Scene& scene, std::string& err) {
            if (scene.name() == "Menu") return db->BuildScene(scene, err);
            requested.push_back(scene.name());
            if (!levelsExist) err = "no such level yet";
            return levelsExist;
        });
        // Every level button's scene stands in as part of the build; the builder above decides whether it
        // loads.
        engine.SetSceneCatalog([](const std::string&) { return true; });
    }

    void LoadMenu() {
        std::string error;
        ASSERT_TRUE(engine.LoadSceneNow("Menu", &error)) << error;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }
    Input& input() { return *engine.service<Input>(); }
    Scene& scene() { return engine.scene(); }
    SettingsStore& settings() { return engine.settings(); }

    // Any object of the scene by name, shown or not.
    GameObject* Obj(const std::string& name) { return AnyObjectNamed(scene(), name); }
    template <class T>
    T* Get(const std::string& name) {
        GameObject* o = Obj(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    MenuLogicScript* menu() { return Get<MenuLogicScript>("SlidePanel"); }
    RectF RectOf(const std::string& name) { return Get<UIRect>(name)->ScreenRect(); }

    // A finger on the centre of the object's rectangle, lifted the next frame.
    void Tap(const std::string& name) {
        const RectF r = RectOf(name);
        const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        input().SetTouches({Touch{5, centre, 0}});
        Frames();
        input().SetTouches({Touch{5, centre, 2}});
        Frames();
        input().SetTouches({});
    }
    // Runs frames until the menu's slide or departure is over (or a time limit).
    void Settle() {
        for (int i = 0; i < 120 && menu()->working; ++i) Frames();
        ASSERT_FALSE(menu()->working) << "the slide never ended";
    }
    // A fresh install, in the menu, with its opening transition over.
    void StartFresh() {
        LoadMenu();
        Frames(100);
    }
    bool Locked(int n) {
        const std::string k = std::to_string(n);
        return Get<Image>("lvl" + k)->color == Color(0, 0, 0, 1) && !Get<Button>("lvl" + k)->enabled() &&
               Get<UIText>("Text" + k)->text.empty() && Get<Image>("lock" + k)->enabled();
    }
    bool Open(int n) {
        const std::string k = std::to_string(n);
        return Get<Image>("lvl" + k)->color != Color(0, 0, 0, 1) && Get<Button>("lvl" + k)->enabled() &&
               Get<UIText>("Text" + k)->text == k && !Get<Image>("lock" + k)->enabled();
    }

    LogCapture quiet;
    Engine engine{7};
    bool levelsExist = true;
    std::vector<std::string> requested;
};

TEST_F(MenuScene, StartsWithTheFirstRunValuesTheFirstScreenAndItsMusic) {
    LoadMenu();
    Frames();
    EXPECT_EQ(settings().GetInt(GameKeys::kFirstHardcode), 1);
    EXPECT_EQ(settings().GetInt(GameKeys::kMaxHealth), 3);
    EXPECT_EQ(settings().GetInt(GameKeys::kMusic), 1);
    EXPECT_EQ(settings().GetInt(GameKeys::Weapon(0)), 1);
    EXPECT_TRUE(Obj("firstContainer")->activeSelf());
    for (const char* hidden : {"levelsContainer", "shopContainer", "CREDITSContainer"}) {
        EXPECT_FALSE(Obj(hidden)->activeSelf()) << hidden;
    }
    EXPECT_EQ(menu()->firstContainer.get(), Obj("firstContainer"));
    auto* music = Get<AudioSource>("SlidePanel");
    ASSERT_NE(music, nullptr) << "the menu's music plays on the slide panel";
    EXPECT_EQ(music->clip, "menuLoop");
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 1) << "the departure's 100 steps of 0.01 end in silence";
    EXPECT_FALSE(Overlaps(RectOf("SlidePanel"), kView)) << "the slide curtain waits outside the view";

    // The menu opens behind its transition curtain, which leaves 2 s later.
    EXPECT_TRUE(Covers(RectOf("transitionController"), kView));
    Frames(66);
    EXPECT_TRUE(Get<Animator>("transitionController")->IsInState("TransitionOpen"));
    Frames(30);
    EXPECT_FALSE(Overlaps(RectOf("transitionController"), kView));
}

// A phone's wide screen widens the view up to 21.6:9: the slide curtain and the opening curtain still rest
// wholly outside it, so no strip of either shows at an edge or over the switches.
TEST_F(MenuScene, OnTheWidestViewBothCurtainsRestOutOfSight) {
    struct RestoreView {
        ~RestoreView() { SetViewWidth(kViewBaseWidth); }
    } restore;
    SetViewWidth(kViewMaxWidth);
    const RectF wide{0, 0, UiViewWidth(), kUiViewHeight};
    ASSERT_FLOAT_EQ(wide.w, kViewMaxWidth);
    LoadMenu();
    Frames(96);
    EXPECT_FALSE(Overlaps(RectOf("SlidePanel"), wide)) << "the slide curtain waits outside the view";
    EXPECT_FALSE(Overlaps(RectOf("transitionController"), wide)) << "the opening curtain has left";
    Tap("play");
    Settle();
    EXPECT_TRUE(Obj("levelsContainer")->activeSelf());
    EXPECT_FALSE(Overlaps(RectOf("SlidePanel"), wide)) << "the curtain has crossed to the other side";
}

TEST_F(MenuScene, TheSoundSwitchesSilenceTheMusicAndTheClicks) {
    settings().SetInt(GameKeys::kFirstHardcode, 1);
    settings().SetInt(GameKeys::kMusic, 0);
    settings().SetInt(GameKeys::kSound, 0);
    LoadMenu();
    Frames();
    EXPECT_EQ(Get<AudioSource>("SlidePanel")->volume, 0);
    EXPECT_EQ(Get<AudioSource>("MENUSOUND")->volume, 0);
}

TEST_F(MenuScene, PlaySlidesTheCurtainOverTheSwapAndAFreshInstallShowsOnlyTheFirstLevelOpen) {
    StartFresh();
    Tap("play");
    ASSERT_TRUE(menu()->working);
    // The screens swap behind the curtain: the frame before, it hides all of the view but its last
    // step; the frame of the swap, it has already taken its first step on.
    const float step = 3.0f * static_cast<float>(std::abs(menu()->sign));
    float coveredBefore = 0;
    bool swapped = false;
    for (int i = 0; i < 60 && !swapped; ++i) {
        coveredBefore = CoveredWidth(RectOf("SlidePanel"));
        Frames();
        swapped = Obj("levelsContainer")->activeSelf();
    }
    ASSERT_TRUE(swapped);
    EXPECT_GE(coveredBefore, UiViewWidth() - step);
    EXPECT_GE(CoveredWidth(RectOf("SlidePanel")), UiViewWidth() - step);
    Settle();
    EXPECT_FALSE(Obj("firstContainer")->activeSelf());
    EXPECT_FALSE(Overlaps(RectOf("SlidePanel"), kView)) << "the curtain has crossed to the other side";
    EXPECT_TRUE(Open(1));
    for (int n = 2; n <= 8; ++n) EXPECT_TRUE(Locked(n)) << "lvl" << n;

    // A locked level takes no press; back returns the curtain the other way.
    Tap("lvl2");
    EXPECT_FALSE(menu()->working);
    const int sign = menu()->sign;
    Tap("back");
    Settle();
    EXPECT_EQ(menu()->sign, -sign);
    EXPECT_TRUE(Obj("firstContainer")->activeSelf());
    EXPECT_FALSE(Obj("levelsContainer")->activeSelf());
    EXPECT_FALSE(Overlaps(RectOf("SlidePanel"), kView));
    EXPECT_EQ(menu()->gameObject()->localPosition().x, -1800) << "back where it started";
}

struct Unlocks {
    std::vector<int> won;   // level keys set to 1
    std::vector<int> open;  // level buttons expected open
};

TEST_F(MenuScene, WonLevelsOpenTheNextButtonsAndCarryATick) {
    const Unlocks cases[] = {
        {{1}, {1, 2}},
        {{4}, {1, 5}},
        {{1, 2, 3}, {1, 2, 3, 4}},
        {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Unlocks& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.won));
        RunFirstRunInitialisation(settings());
        for (int level : c.won) settings().SetInt(GameKeys::Kill(level), 1);
        StartFresh();
        Tap("play");
        Settle();
        for (int n = 1; n <= 8; ++n) {
            const bool open = std::find(c.open.begin(), c.open.end(), n) != c.open.end();
            EXPECT_TRUE(open ? Open(n) : Locked(n)) << "lvl" << n;
            const bool won = std::find(c.won.begin(), c.won.end(), n) != c.won.end();
            EXPECT_EQ(Obj("won" + std::to_string(n))->activeInHierarchy(), won && open) << "tick on lvl" << n;
        }
    }
}

TEST_F(MenuScene, EachLevelButtonLeavesForItsSceneAfterTheFade) {
    const char* const scenes[] = {"LVL1", "LVL2", "LVL3", "LVL5, que en realidad es el 4 xd",
                                  "LVL4", "LVL6", "LVL7", "LVL8"};
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        requested.clear();
        RunFirstRunInitialisation(settings());
        for (int k = 1; k <= 7; ++k) settings().SetInt(GameKeys::Kill(k), 1);
        StartFresh();
        Tap("play");
        Settle();
        Tap("lvl" + std::to_string(n));
        ASSERT_TRUE(menu()->working);
        if (n == 1) {
            // The curtain closes over the menu in the background's colour and the music fades.
            Frames(30);
            EXPECT_TRUE(Covers(RectOf("transitionController"), kView));
            EXPECT_EQ(Get<SpriteRenderer>("Transition")->color, Get<SpriteRenderer>("background")->color);
            EXPECT_EQ(Get<Image>("transitionController")->color, Get<SpriteRenderer>("background")->color)
                << "the curtain over the menu shows the background's colour";
        }
        // 100 waits of 0.03 s: 3 s, 90 frames at 30 frames per second.
        int frames = n == 1 ? 30 : 0;
        float lastVolume = 1;
        while (requested.empty() && frames < 200) {
            lastVolume = Get<AudioSource>("SlidePanel")->volume;
            Frames();
            ++frames;
        }
        EXPECT_GE(frames, 90) << "nothing is loaded before the fade is over";
        EXPECT_LE(frames, 92);
        // The frame before the load, at most one frame's steps (0.01 every 0.03 s) from silence.
        EXPECT_NEAR(lastVolume, 0, 0.0101f) << "the music has faded out";
        ASSERT_EQ(requested, std::vector<std::string>{scenes[n - 1]});
        EXPECT_EQ(scene().name(), scenes[n - 1]);
    }
}

TEST_F(MenuScene, ALevelNotInThisBuildIsRefusedAndTheMenuStaysUsable) {
    engine.SetSceneCatalog([](const std::string& name) { return name == "Menu"; });
    StartFresh();
    Tap("play");
    Settle();
    Tap("lvl1");
    EXPECT_FALSE(menu()->working);
    Frames(100);
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(scene().name(), "Menu");
    EXPECT_NE(std::find_if(quiet.warnings().begin(), quiet.warnings().end(),
                           [](const std::string& w) { return w.find("\"LVL1\"") != std::string::npos; }),
              quiet.warnings().end())
        << "the refusal names the level";
    EXPECT_FALSE(Covers(RectOf("transitionController"), kView)) << "no departure began";
    Tap("back");
    Settle();
    EXPECT_TRUE(Obj("firstContainer")->activeSelf());
}

TEST_F(MenuScene, ALevelThatFailsToBuildGivesTheMenuBack) {
    levelsExist = false;
    StartFresh();
    Tap("play");
    Settle();
    Tap("lvl1");
    Frames(100);
    EXPECT_EQ(requested, std::vector<std::string>{"LVL1"});
    EXPECT_EQ(scene().name(), "Menu");
    EXPECT_NE(std::find_if(quiet.warnings().begin(), quiet.warnings().end(),
                           [](const std::string& w) { return w.find("\"LVL1\"") != std::string::npos; }),
              quiet.warnings().end())
        << "the failed load names the scene";
    Frames(1);
    EXPECT_FALSE(menu()->working) << "presses are taken again";
    Frames(90);
    EXPECT_FALSE(Covers(RectOf("transitionController"), kView)) << "the curtain opens over the menu again";
    Tap("lvl1");
    EXPECT_TRUE(menu()->working) << "the level can be tried again";
}

TEST_F(MenuScene, ShopShowsTheCoinTotalAndCreditsTheTeam) {
    StartFresh();
    settings().SetInt(GameKeys::kPlayerMoney, 1234);
    Tap("shop");
    Settle();
    EXPECT_TRUE(Obj("shopContainer")->activeSelf());
    EXPECT_FALSE(Obj("firstContainer")->activeSelf());
    EXPECT_EQ(Get<UIText>("CoinText")->text, "1234$");
    settings().SetInt(GameKeys::kPlayerMoney, 5);
    Frames();
    EXPECT_EQ(Get<UIText>("CoinText")->text, "5$");
    Tap("shopBack");
    Settle();
    EXPECT_TRUE(Obj("firstContainer")->activeSelf());

    Tap("credits");
    Settle();
    EXPECT_TRUE(Obj("CREDITSContainer")->activeSelf());
    EXPECT_EQ(Get<UIText>("CreditsNames")->text, "Squarefall team");
    // Escape is the way back on a keyboard.
    input().SetKeys({"escape"}, {"escape"});
    Frames();
    input().SetKeys({}, {});
    Settle();
    EXPECT_TRUE(Obj("firstContainer")->activeSelf());
    EXPECT_FALSE(Obj("CREDITSContainer")->activeSelf());
}

// The level select of a menu with these level keys set, its slide over.
class LevelSelect : public MenuScene {
protected:
    void Open(const std::vector<int>& won) {
        for (int n : won) settings().SetInt(GameKeys::Kill(n), 1);
        StartFresh();
        Tap("play");
        Settle();
        ASSERT_TRUE(Obj("levelsContainer")->activeInHierarchy());
    }
    Button* Focused() {
        for (const auto& o : scene().objects())
            if (auto* b = o->GetComponent<Button>(); b && b->focused() && o->activeInHierarchy()) return b;
        return nullptr;
    }
    // One push of the arrows (or a stick) in `dir`, let go the next frame.
    void Push(Vec2 dir) {
        input().SetMoveAxis(dir);
        Frames();
        input().SetMoveAxis({});
        Frames();
    }
    // Takes the focus away (its button gone for a frame) and lets the first push bring it back where
    // navigation starts, then follows `path`.
    Button* FocusAfter(const std::vector<Vec2>& path) {
        if (Button* b = Focused()) {
            b->gameObject()->SetActive(false);
            Frames();
            b->gameObject()->SetActive(true);
            Frames();
        }
        Push({0, 1});
        for (Vec2 d : path) Push(d);
        return Focused();
    }
};

struct LockedPress {
    const char* name;
    std::vector<int> won;
    int pressed;
    const char* says;
};

class LevelSelectLocked : public LevelSelect, public ::testing::WithParamInterface<LockedPress> {};

TEST_P(LevelSelectLocked, APressOnALockedLevelSaysWhichLevelToWinFirst) {
    const LockedPress& c = GetParam();
    Open(c.won);
    const std::string n = std::to_string(c.pressed);
    ASSERT_TRUE(Locked(c.pressed));
    Tap("lvl" + n);
    GameObject* hint = Obj("LevelHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeInHierarchy());
    EXPECT_EQ(hint->GetComponent<UIText>()->text, c.says);
    EXPECT_TRUE(Covers(kView, RectOf("LevelHint")));
    for (const char* other : {"lvl1", "lvl5", "lvl8", "back"})
        EXPECT_FALSE(Overlaps(RectOf("LevelHint"), RectOf(other))) << "the message covers no button";
    auto* shake = Get<RefusalShake>("lock" + n);
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->shaking()) << "the lock shakes its head";
    EXPECT_FALSE(menu()->working) << "and nothing leaves";
    Frames(90);
    EXPECT_FALSE(hint->activeInHierarchy()) << "the message goes after a while";
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(Locked(c.pressed)) << "still locked";
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelSelectLocked,
                         ::testing::Values(LockedPress{"FreshSecond", {}, 2, "WIN LEVEL 1 FIRST"},
                                           LockedPress{"FreshLast", {}, 8, "WIN LEVEL 7 FIRST"},
                                           LockedPress{"AfterThree", {1, 2, 3}, 5, "WIN LEVEL 4 FIRST"},
                                           LockedPress{"AGapInTheChain", {4}, 4, "WIN LEVEL 3 FIRST"}),
                         [](const auto& tp) { return tp.param.name; });

TEST_F(LevelSelect, LockedLevelsAreSolidSoTheDriftingSquaresStayBehind) {
    Open({});
    for (int n = 2; n <= 8; ++n) {
        const Button* b = Get<Button>("lvl" + std::to_string(n));
        const Color drawn = Get<Image>("lvl" + std::to_string(n))->color;
        EXPECT_EQ(b->CurrentTint().a * drawn.a, 1.0f) << "lvl" << n << " is not see-through";
    }
    // The squares are in the world, drawn before any canvas.
    const auto* squares = Obj("DriftingSquares");
    ASSERT_NE(squares, nullptr);
    EXPECT_EQ(squares->GetComponent<UIRect>(), nullptr);
}

// From the first focus, the arrows reach every button of the level select, locked or not; Down from
// level 1 leads to BACK.
class LevelSelectFocus : public LevelSelect, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(LevelSelectFocus, ReachesEveryButtonByTheArrows) {
    {
        Open(GetParam());
        std::set<const Button*> all;
        for (const auto& o : scene().objects()) {
            auto* b = o->GetComponent<Button>();
            if (b && b->enabled() && b->interactable && o->activeInHierarchy() &&
                o->IsDescendantOf(Obj("levelsContainer")))
                all.insert(b);
        }
        ASSERT_EQ(all.size(), 9u) << "eight levels and BACK";
        const Vec2 dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        std::map<const Button*, std::vector<Vec2>> paths;
        std::vector<const Button*> queue;
        const Button* start = FocusAfter({});
        ASSERT_NE(start, nullptr);
        paths[start] = {};
        queue.push_back(start);
        for (size_t q = 0; q < queue.size(); ++q) {
            for (Vec2 d : dirs) {
                std::vector<Vec2> path = paths[queue[q]];
                path.push_back(d);
                const Button* to = FocusAfter(path);
                if (to && !paths.count(to)) {
                    paths[to] = path;
                    queue.push_back(to);
                }
            }
        }
        std::set<const Button*> reached;
        for (const auto& [b, path] : paths) reached.insert(b);
        EXPECT_EQ(reached, all);
        // Down, again and again, from level 1.
        const Button* lvl1 = Get<Button>("lvl1");
        ASSERT_TRUE(paths.count(lvl1));
        std::vector<Vec2> down = paths[lvl1];
        const Button* at = lvl1;
        for (int i = 0; i < 4 && at != Get<Button>("back"); ++i) {
            down.push_back({0, -1});
            at = FocusAfter(down);
        }
        EXPECT_EQ(at, Get<Button>("back"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelSelectFocus,
                         ::testing::Values(std::vector<int>{}, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}),
                         [](const auto& tp) { return tp.param.empty() ? "FreshInstall" : "AllWon"; });

}  // namespace
