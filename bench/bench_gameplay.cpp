// The cost of one simulated frame of heavy play in the Sandbox: the player holding the fire stick with the
// rpg whose rockets burst twice (18 fragments, each bursting into 18 more: 342 fragments a rocket), about
// 342 fragments in flight, 100 boss coins homing on the player and 30 enemies.
// The scene is built headless the way the game runs with --headless: every component registry, the
// physics and input systems, the render system without a device (sprites and animations load, nothing
// draws); no audio system. A frame is Engine::RunFrame(1/30): starts, physics steps with their
// callbacks, updates, routines, delayed calls and removals.
//
// Keeping the load steady: the aim stick is held toward the nearest enemy, so the weapon fires a rocket
// whenever its cooldown allows. The run plays 10 s untimed first (spent fragments linger 9 s, so their
// number is steady after that), then times batches of kBatchFrames frames. Before each batch, outside the
// timed region, it re-creates what play consumed:
//  - fragments in flight back up to 342: a first-generation fragment bursts into 18 (the game's own
//    burst, bulletController::DivideRocket) at a random spot of the floor, as where a fragment struck;
//  - enemies killed, replaced on free spots of the floor up to 30 (the simple kinds in turn);
//  - boss coins collected, dropped again by the boss drop rule (within 2 units of the boss, flying at
//    once) 16 units from the player: over a second of flight, so they home for the whole batch;
//  - the player's health, so that it lives through the run.
// The replaced enemies die about forty a second; the coins and health orbs they (and broken boxes) drop
// are removed before each batch, or they would pile up far beyond the hundred coins of the load.
// The run is repeated and the fastest repetition is kept: the least disturbed by other work on the machine.
//
// A second, armed scene in the same Sandbox: 40 gunmen of every kind aiming at the player (each frame its
// sight ray cast through the physics world, the aim line stepping through its stages) and firing, 10 axe
// and spear fighters, and enemy fire kept at 300 bullets and 20 homing rockets in flight by top-ups before
// each batch, while the player (kept alive) fires its bow at the nearest enemy. Its ratio is printed after
// the first's; then the boss fights' and the coin shower's (400 coins homing at once) are printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "arena/CoinController.h"
#include "arena/VornController.h"
#include "enemies/EnemyBullet.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "game/GameRegistry.h"
#include "platform/app/DataApp.h"
#include "platform/audio/Register.h"
#include "platform/core/Core.h"
#include "platform/core/SettingsStore.h"
#include "platform/data/AssetsRoot.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Register.h"
#include "platform/render/RenderSystem.h"
#include "platform/settings/OptionsStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RegisterUi.h"
#include "player/PlayerController.h"
#include "player/WeaponController.h"
#include "player/bulletController.h"
#include "progress/GameKeys.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr double kBudgetMs = 1000.0 / 30.0;
constexpr int kBatchFrames = 5;
constexpr int kBatches = 120;  // 20 s of play timed
constexpr int kRepetitions = 5;
constexpr int kWarmupFrames = 30 * 10;
constexpr int kEnemies = 30;
constexpr int kBossCoins = 100;
constexpr int kFragmentsInFlight = 342;  // 18 + 18 * 18: one rocket's worth
constexpr int kRpg = 6;                  // "playerWeapon" of the rpg
constexpr float kCoinDropDistance = 16;  // boss to player, units: over a second at the coin's speed 10

const char* const kEnemyKinds[] = {"ChaserSquare",   "ChaserAngleSquare", "ChaserJumpSquare",
                                   "StandingSquare", "StoppedSquare",     "MeleeSquare"};

bool IsFragment(const GameObject& o) {
    return o.name == "PlayerRocketFragment(Clone)" || o.name == "PlayerRocketFragmentB(Clone)";
}

// A fragment that has struck nothing yet and still has its body.
bool IsFlying(const GameObject& o) {
    if (!IsFragment(o)) return false;
    const auto* bc = o.GetComponent<bulletController>();
    return bc && !bc->hitted() && o.GetComponent<Rigidbody2D>();
}

bool Holds(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
}

// What the scene held before each timed frame, summed.
struct Census {
    double fragmentsFlying = 0;  // fragments that have struck nothing yet
    double fragmentsLive = 0;    // fragment objects not yet removed (spent ones linger invisible)
    double bossCoins = 0;        // boss coins not yet collected
    double coins = 0;            // every coin not yet collected
    double enemies = 0;          // objects tagged "Enemy"
    double objects = 0;          // every object of the scene
    double fixtures = 0;         // Box2D fixtures
    double overlaps = 0;         // trigger overlaps reported every physics step
    int samples = 0;
    int peakFlying = 0;
};

// One repetition: the timed frames' cost and what they held.
struct Run {
    double msPerFrame = 0;
    Engine::FrameTimings phases;  // summed over the timed frames
    int frames = 0;
    int warmupPeakFlying = 0;
    bool playerAlive = true;
    Census census;
};

// The game's engine set up as for a headless run, playing the Sandbox.
class Gameplay {
public:
    bool Init(std::string& error) {
        engine_ = std::make_unique<Engine>(20240611);
        ComponentRegistry& r = engine_->registry();
        RegisterPhysicsComponents(r);
        RegisterRenderComponents(r);
        RegisterUiComponents(r);
        RegisterAudioComponents(r);
        RegisterGameComponents(r);
        OptionsStore::Install(*engine_, std::make_unique<SettingsStore>());  // the options in memory
        engine_->AddSystem(std::make_unique<PhysicsSystem>());
        RenderSetup render;
        render.headless = true;
        render.noDevice = true;
        render.assetsDir = AssetsRoot::Default();
        if (!RenderSystem::Install(*engine_, render, error)) return false;
        engine_->AddSystem(std::make_unique<InputSystem>(*engine_), 0);
        if (!SetupSceneLoading(*engine_, render.assetsDir, error)) {
            error = "cannot load the game's data from " + render.assetsDir + ":\n" + error;
            return false;
        }
        // The rocket of this run bursts twice: 18 fragments, then 18 from each of them.
        GameObject* rocket = engine_->templates().Find("PlayerRocket");
        auto* bc = rocket ? rocket->GetComponent<bulletController>() : nullptr;
        if (!bc) {
            error = "no \"PlayerRocket\" template with a bulletController";
            return false;
        }
        bc->RocketDivitionLast = 2;
        return true;
    }

    Engine& engine() { return *engine_; }
    int warmupPeakFlying() const { return warmupPeak_; }

    // Loads the Sandbox with the rpg, places the enemies and plays until the fire is steady.
    bool Start(std::string& error) {
        SettingsStore& settings = engine_->settings();
        RunFirstRunInitialisation(settings);
        settings.SetInt(GameKeys::kPlayerWeapon, kRpg);
        if (!engine_->LoadSceneNow("Sandbox", &error)) {
            error = "cannot load the scene \"Sandbox\": " + error;
            return false;
        }
        Scene& scene = engine_->scene();
        player_ = scene.Find("Player");
        pc_ = player_ ? player_->GetComponent<PlayerController>() : nullptr;
        if (!pc_ || !pc_->joystickR) {
            error = "the Sandbox has no \"Player\" with a PlayerController and its aim stick";
            return false;
        }
        FindFloor();
        for (const auto& o : scene.objects()) {  // pickups the scene itself places stay
            if (o->GetComponent<VornController>() || o->GetComponent<CoinController>())
                scenePickups_.emplace_back(o.get());
        }
        TopUp();
        engine_->RunFrame(kFrame);  // every start-up: the player takes its weapon
        if (!pc_->weapon || !pc_->weapon->GetComponent<WeaponController>()) {
            error = "the player carries no weapon";
            return false;
        }
        for (int frames = 0; frames < kWarmupFrames; frames += kBatchFrames) {
            TopUp();
            for (int f = 0; f < kBatchFrames; ++f) {
                Aim();
                engine_->RunFrame(kFrame);
                Census scratch;
                Count(scratch);
                warmupPeak_ = std::max(warmupPeak_, scratch.peakFlying);
            }
        }
        return true;
    }

    // Re-creates what play consumed (see the top of the file).
    void TopUp() {
        ReplaceEnemies();
        ClearDrops();
        bossCoins_.erase(std::remove_if(bossCoins_.begin(), bossCoins_.end(),
                                        [](const Ref<GameObject>& c) { return !c || c->destroyPending(); }),
                         bossCoins_.end());
        DropBossCoins(kBossCoins - static_cast<int>(bossCoins_.size()));
        if (pc_->health > 0) pc_->health = pc_->maxHealth;
        BurstUpTo342();
    }

    // The player's hand: the aim stick pushed toward the nearest enemy.
    void Aim() {
        GameObject* target = NearestEnemy();
        Vec2 d = target ? target->position().xy() - player_->position().xy() : Vec2{1, 0};
        if (d.Length() < 1e-3f) d = {1, 0};
        pc_->joystickR->SetInput(d / d.Length());
    }

    // Adds what the scene holds now to the census.
    void Count(Census& c) const {
        int flying = 0;
        for (const auto& o : engine_->scene().objects()) {
            if (o->destroyPending()) continue;
            c.objects += 1;
            if (o->tag == "Enemy") c.enemies += 1;
            if (IsFragment(*o)) c.fragmentsLive += 1;
            flying += IsFlying(*o) ? 1 : 0;
            if (const auto* coin = o->GetComponent<CoinController>(); coin && !coin->collected())
                c.coins += 1;
        }
        for (const Ref<GameObject>& coin : bossCoins_) {
            const auto* cc = coin ? coin->GetComponent<CoinController>() : nullptr;
            c.bossCoins += (cc && !cc->collected() && !coin->destroyPending()) ? 1 : 0;
        }
        if (const auto* world = engine_->scene().service<PhysicsWorld>()) {
            c.overlaps += static_cast<double>(world->overlapCount());
            c.fixtures += static_cast<double>(world->fixtureCount());
        }
        c.fragmentsFlying += flying;
        c.peakFlying = std::max(c.peakFlying, flying);
        c.samples += 1;
    }

    bool playerAlive() const { return pc_ && pc_->health > 0 && player_->activeInHierarchy(); }

private:
    // The floor inside the walls (the box spanned by the centres of the objects tagged "Wall"), the spots
    // enemies are placed on and the boss's coin drop point.
    void FindFloor() {
        lo_ = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        hi_ = {-lo_.x, -lo_.y};
        for (GameObject* wall : engine_->scene().FindAllWithTag("Wall")) {
            const Vec2 p = wall->position().xy();
            lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y)};
            hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y)};
        }
        const Vec2 c = player_->position().xy();
        if (!(lo_.x < hi_.x && lo_.y < hi_.y)) {  // no walls: the arena's size around the player
            lo_ = c - Vec2{34, 20};
            hi_ = c + Vec2{34, 20};
        }
        drop_ = c + Vec2{kCoinDropDistance, 0};
        if (drop_.x > hi_.x - 4) drop_ = c - Vec2{kCoinDropDistance, 0};
        // A 10 x 6 grid over the floor, clear of the player and of the coin drop; every other spot first,
        // so that the first thirty spread over the whole floor.
        constexpr int kCols = 10, kRows = 6;
        std::vector<Vec2> grid;
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kCols; ++col) {
                const Vec2 p{lo_.x + 3 + (hi_.x - lo_.x - 6) * (static_cast<float>(col) + 0.5f) / kCols,
                             lo_.y + 3 + (hi_.y - lo_.y - 6) * (static_cast<float>(row) + 0.5f) / kRows};
                if ((p - c).Length() < 7 || (p - drop_).Length() < 4) continue;
                grid.push_back(p);
            }
        }
        spots_.clear();
        for (size_t i = 0; i < grid.size(); i += 2) spots_.push_back(grid[i]);
        for (size_t i = 1; i < grid.size(); i += 2) spots_.push_back(grid[i]);
    }

    // Enemies up to 30 on spots that no enemy, target or box stands on.
    void ReplaceEnemies() {
        Scene& scene = engine_->scene();
        std::vector<GameObject*> enemies = scene.FindAllWithTag("Enemy");
        int have = static_cast<int>(enemies.size());
        if (have >= kEnemies) return;
        std::vector<Vec2> taken;
        for (const char* tag : {"Enemy", "Diana", "Wall"}) {
            for (GameObject* o : scene.FindAllWithTag(tag)) taken.push_back(o->position().xy());
        }
        for (size_t tries = 0; have < kEnemies && tries < spots_.size(); ++tries) {
            const Vec2 p = spots_[nextSpot_++ % spots_.size()];
            if (std::any_of(taken.begin(), taken.end(), [p](Vec2 t) { return (t - p).Length() < 1.5f; }))
                continue;
            const GameObject* tpl = engine_->templates().Find(kEnemyKinds[nextKind_++ % 6]);
            if (!tpl) continue;
            scene.Instantiate(*tpl, Vec3{p.x, p.y, 0}, 0);
            taken.push_back(p);
            ++have;
        }
    }

    // Coins and health orbs dropped since the start, other than the boss's coins.
    void ClearDrops() {
        Scene& scene = engine_->scene();
        bool any = false;
        for (const auto& o : scene.objects()) {
            if (o->destroyPending()) continue;
            const bool pickup = o->GetComponent<VornController>() || o->GetComponent<CoinController>();
            if (!pickup || Holds(bossCoins_, o.get()) || Holds(scenePickups_, o.get())) continue;
            scene.Destroy(o.get());
            any = true;
        }
        if (any) scene.FlushDestroyed();
    }

    // Fragments spent since the last batch come back as in play: a first-generation fragment bursts into
    // 18 of the second generation (20 degrees apart) at a random spot of the floor, as where it struck.
    // The bursting fragment itself is removed at once, before the next frame.
    void BurstUpTo342() {
        Scene& scene = engine_->scene();
        const GameObject* fragment = engine_->templates().Find("PlayerRocketFragment");
        if (!fragment) return;
        int flying = 0;
        for (const auto& o : scene.objects()) flying += (!o->destroyPending() && IsFlying(*o)) ? 1 : 0;
        Random& random = engine_->random();
        bool burst = false;
        for (; flying < kFragmentsInFlight; flying += 18) {
            const Vec3 at{random.Range(lo_.x + 2, hi_.x - 2), random.Range(lo_.y + 2, hi_.y - 2), 0};
            GameObject* parent = scene.Instantiate(*fragment, at, 0);
            auto* bc = parent->GetComponent<bulletController>();
            if (!bc) return;
            bc->RocketDivitionLast = 1;
            bc->DivideRocket();
            scene.Destroy(parent);
            burst = true;
        }
        if (burst) scene.FlushDestroyed();
    }

    // As a dying boss drops them: within 2 units of it, each flying at once.
    void DropBossCoins(int count) {
        Scene& scene = engine_->scene();
        Random& random = engine_->random();
        const GameObject* coin = engine_->templates().Find("Coin");
        if (!coin) return;
        for (int i = 0; i < count; ++i) {
            const float x = random.Range(-2.0f, 2.0f);
            const float y = random.Range(-2.0f, 2.0f);
            GameObject* copy = scene.Instantiate(*coin, Vec3{drop_.x + x, drop_.y + y, 0}, 0);
            if (auto* cc = copy->GetComponent<CoinController>()) {
                cc->cont = 150;
                cc->makeSound = random.Range(0, 4) == 1;
                cc->multiplier = random.Range(5, 6);
            }
            bossCoins_.emplace_back(copy);
        }
    }

    GameObject* NearestEnemy() const {
        const Vec2 c = player_->position().xy();
        GameObject* best = nullptr;
        float bestD = std::numeric_limits<float>::max();
        for (GameObject* e : engine_->scene().FindAllWithTag("Enemy")) {
            const float d = (e->position().xy() - c).Length();
            if (d < bestD) {
                bestD = d;
                best = e;
            }
        }
        return best;
    }

    std::unique_ptr<Engine> engine_;
    GameObject* player_ = nullptr;
    PlayerController* pc_ = nullptr;
    Vec2 lo_, hi_;  // the floor's corners
    Vec2 drop_;
    std::vector<Vec2> spots_;
    size_t nextSpot_ = 0;
    int nextKind_ = 0;
    std::vector<Ref<GameObject>> bossCoins_;
    std::vector<Ref<GameObject>> scenePickups_;
    int warmupPeak_ = 0;
};

std::vector<Run> g_runs;
std::string g_error;

void BM_GameplayFrame(benchmark::State& state) {
    Gameplay game;
    std::string error;
    if (!game.Init(error) || !game.Start(error)) {
        g_error = error;
        state.SkipWithError(error.c_str());
        return;
    }
    Engine& engine = game.engine();
    Run run;
    run.warmupPeakFlying = game.warmupPeakFlying();
    double totalSeconds = 0;
    for (auto _ : state) {
        game.TopUp();
        // The aim, the census and the phase clocks are read between frames, outside the measured time.
        double seconds = 0;
        for (int f = 0; f < kBatchFrames; ++f) {
            game.Aim();
            game.Count(run.census);
            engine.SetFrameTiming(true);
            const auto t0 = std::chrono::steady_clock::now();
            engine.RunFrame(kFrame);
            const auto t1 = std::chrono::steady_clock::now();
            engine.SetFrameTiming(false);
            seconds += std::chrono::duration<double>(t1 - t0).count();
            const Engine::FrameTimings& t = engine.frameTimings();
            run.phases.input += t.input;
            run.phases.physics += t.physics;
            run.phases.updates += t.updates;
            run.phases.routines += t.routines;
            run.phases.cleanup += t.cleanup;
            run.phases.draw += t.draw;
        }
        run.playerAlive = run.playerAlive && game.playerAlive();
        run.frames += kBatchFrames;
        totalSeconds += seconds;
        state.SetIterationTime(seconds / kBatchFrames);  // reported per frame
    }
    run.msPerFrame = run.frames > 0 ? totalSeconds * 1000.0 / run.frames : 0;
    const double n = std::max(1, run.census.samples);
    state.counters["fragments_flying"] = run.census.fragmentsFlying / n;
    state.counters["boss_coins"] = run.census.bossCoins / n;
    state.counters["enemies"] = run.census.enemies / n;
    g_runs.push_back(run);
}
BENCHMARK(BM_GameplayFrame)
    ->UseManualTime()
    ->Iterations(kBatches)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMillisecond);

// ---- The armed scene ----------------------------------------------------------------------------

constexpr int kGunmen = 40;
constexpr int kFighters = 10;
constexpr int kEnemyBullets = 300;
constexpr int kRockets = 20;
constexpr int kArmedBatches = 60;
constexpr int kArmedRepetitions = 3;
constexpr int kArmedWarmupFrames = 30 * 3;

struct ArmedRun {
    double msPerFrame = 0;
    int frames = 0;
    double bullets = 0, rockets = 0, gunmen = 0, fighters = 0;
    int samples = 0;
};

class ArmedPlay {
public:
    bool Start(std::string& error) {
        if (!game_.Init(error)) return false;
        Engine& e = game_.engine();
        RunFirstRunInitialisation(e.settings());
        if (!e.LoadSceneNow("Sandbox", &error)) return false;
        Scene& scene = e.scene();
        player_ = scene.Find("Player");
        pc_ = player_ ? player_->GetComponent<PlayerController>() : nullptr;
        if (!pc_ || !pc_->joystickR) {
            error = "the Sandbox has no player with an aim stick";
            return false;
        }
        const char* gunmen[] = {"PistolGunman",  "ShotgunGunman", "HeavyShotgunGunman",
                                "MachineGunman", "SniperGunman",  "RocketGunman"};
        const char* fighters[] = {"AxeFighter", "SpearFighter"};
        for (const char* n : gunmen) gunmanTpl_.push_back(e.templates().Find(n));
        for (const char* n : fighters) fighterTpl_.push_back(e.templates().Find(n));
        shotTpl_ = e.templates().Find("EnemyShot");
        rocketTpl_ = e.templates().Find("EnemyRocket");
        for (GameObject* t : gunmanTpl_)
            if (!t) error = "a gunman template is missing";
        for (GameObject* t : fighterTpl_)
            if (!t) error = "a fighter template is missing";
        if (!shotTpl_ || !rocketTpl_) error = "the enemy shot or rocket template is missing";
        if (!error.empty()) return false;
        for (int i = 0; i < kGunmen; ++i) Place(gunmanTpl_[i % gunmanTpl_.size()], i, kGunmen, 15);
        for (int i = 0; i < kFighters; ++i) Place(fighterTpl_[i % fighterTpl_.size()], i, kFighters, 8);
        e.RunFrame(kFrame);
        for (int f = 0; f < kArmedWarmupFrames; f += kBatchFrames) {
            TopUp();
            for (int k = 0; k < kBatchFrames; ++k) Frame();
        }
        return true;
    }
    Engine& engine() { return game_.engine(); }

    // Fire in flight back up to its load; the player's health; the enemies' health stays high.
    void TopUp() {
        Scene& scene = engine().scene();
        Random& r = engine().random();
        const Vec2 p = player_->position().xy();
        int bullets = 0, rockets = 0;
        for (GameObject* b : scene.FindAllWithTag("EnemyBullet")) {
            auto* eb = b->GetComponent<EnemyBullet>();
            bullets += eb && !eb->hitted && !b->destroyPending();
        }
        for (GameObject* o : scene.FindAllWithTag("Rocket")) {
            auto* rc = o->GetComponent<RocketController>();
            rockets += rc && !rc->exploded() && !o->destroyPending();
        }
        for (; bullets < kEnemyBullets; ++bullets) {
            const float a = r.Range(0.0f, 360.0f);
            const Vec2 at = p + Vec2{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)} * r.Range(6.0f, 16.0f);
            scene.Instantiate(*shotTpl_, Vec3(at.x, at.y, 0), r.Range(0.0f, 360.0f));
        }
        for (; rockets < kRockets; ++rockets) {
            const float a = r.Range(0.0f, 360.0f);
            const Vec2 at = p + Vec2{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)} * 18.0f;
            scene.Instantiate(*rocketTpl_, Vec3(at.x, at.y, 0), a + 180);
        }
        if (pc_->health > 0) pc_->health = pc_->maxHealth;
        pc_->blinking = false;
        for (const Ref<GameObject>& o : placed_) {
            if (auto* s = o ? o->GetComponent<ShooterBullet>() : nullptr) s->health = 1e9f;
        }
    }
    void Frame() {
        GameObject* target = nullptr;
        float best = 1e9f;
        for (const Ref<GameObject>& o : placed_) {
            if (!o) continue;
            const float d = (o->position().xy() - player_->position().xy()).Length();
            if (d < best) best = d, target = o.get();
        }
        Vec2 d = target ? target->position().xy() - player_->position().xy() : Vec2{1, 0};
        if (d.Length() < 1e-3f) d = {1, 0};
        pc_->joystickR->SetInput(d / d.Length());
        engine().RunFrame(kFrame);
    }
    void Count(ArmedRun& run) const {
        Scene& scene = const_cast<ArmedPlay*>(this)->engine().scene();
        for (GameObject* b : scene.FindAllWithTag("EnemyBullet")) {
            auto* eb = b->GetComponent<EnemyBullet>();
            run.bullets += eb && !eb->hitted ? 1 : 0;
        }
        for (GameObject* o : scene.FindAllWithTag("Rocket")) {
            auto* rc = o->GetComponent<RocketController>();
            run.rockets += rc && !rc->exploded() ? 1 : 0;
        }
        for (const Ref<GameObject>& o : placed_) {
            const auto* s = o ? o->GetComponent<ShooterBullet>() : nullptr;
            if (!s) continue;
            (s->isMelee ? run.fighters : run.gunmen) += 1;
        }
        run.samples += 1;
    }

private:
    // Enemies on a ring around the arena's middle, so that the gunmen see the player.
    void Place(GameObject* tpl, int i, int n, float radius) {
        const float a = 360.0f * static_cast<float>(i) / static_cast<float>(n);
        const Vec2 c{33, 138};
        const Vec2 at = c + Vec2{std::cos(a * kDeg2Rad) * radius * 1.8f, std::sin(a * kDeg2Rad) * radius};
        placed_.emplace_back(engine().scene().Instantiate(*tpl, Vec3(at.x, at.y, 0), 0));
    }

    Gameplay game_;
    GameObject* player_ = nullptr;
    PlayerController* pc_ = nullptr;
    std::vector<GameObject*> gunmanTpl_, fighterTpl_;
    GameObject* shotTpl_ = nullptr;
    GameObject* rocketTpl_ = nullptr;
    std::vector<Ref<GameObject>> placed_;
};

std::vector<ArmedRun> g_armedRuns;

// Times batches of kBatchFrames frames: the play is topped up before each batch and counted before
// each frame, only `frame` itself is timed, and the run's mean frame time is filled in at the end.
template <class Play, class Run, class Frame>
void TimeBatches(benchmark::State& state, Play& play, Run& run, Frame frame) {
    double total = 0;
    for (auto _ : state) {
        play.TopUp();
        double seconds = 0;
        for (int f = 0; f < kBatchFrames; ++f) {
            play.Count(run);
            const auto t0 = std::chrono::steady_clock::now();
            frame();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        total += seconds;
        run.frames += kBatchFrames;
        state.SetIterationTime(seconds / kBatchFrames);
    }
    run.msPerFrame = run.frames > 0 ? total * 1000.0 / run.frames : 0;
}

void BM_ArmedFrame(benchmark::State& state) {
    ArmedPlay play;
    std::string error;
    if (!play.Start(error)) {
        g_error = error;
        state.SkipWithError(error.c_str());
        return;
    }
    ArmedRun run;
    TimeBatches(state, play, run, [&] { play.Frame(); });
    g_armedRuns.push_back(run);
}
BENCHMARK(BM_ArmedFrame)
    ->UseManualTime()
    ->Iterations(kArmedBatches)
    ->Repetitions(kArmedRepetitions)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMillisecond);

// ---- The heaviest boss fights of levels 4 to 6 ------------------------------------------------------
// Level 6 with the sixth boss in its ring of 36 boxes (salvos, the ring of lights, the spin's rockets
// and the 180-rocket spiral) and level 4 with the fifth boss woken and enraged (orbs every 1.6 to
// 3.2 s, healer pairs, its orbit and dust), each with every wave switched on at once. The player stands
// where the level puts it, healed between frames so it lives; nothing else is changed. The frames from
// the boss's first attack on are timed; the heavier fight's mean frame time is the ratio printed last.

constexpr int kBossWarmupFrames = 30 * 12;  // the boss appears and starts its first attack
constexpr int kBossBatches = 360;           // 60 s of the fight timed, in batches of kBatchFrames

struct BossRun {
    double msPerFrame = 0;
    double objects = 0;
    double rockets = 0;
};
std::vector<BossRun> g_boss5Runs, g_boss6Runs;

class BossFight {
public:
    bool Start(int boss, std::string& error) {
        engine_ = std::make_unique<Engine>(20240611);
        ComponentRegistry& r = engine_->registry();
        RegisterPhysicsComponents(r);
        RegisterRenderComponents(r);
        RegisterUiComponents(r);
        RegisterAudioComponents(r);
        RegisterGameComponents(r);
        OptionsStore::Install(*engine_, std::make_unique<SettingsStore>());  // the options in memory
        engine_->AddSystem(std::make_unique<PhysicsSystem>());
        RenderSetup render;
        render.headless = true;
        render.noDevice = true;
        render.assetsDir = AssetsRoot::Default();
        if (!RenderSystem::Install(*engine_, render, error)) return false;
        engine_->AddSystem(std::make_unique<InputSystem>(*engine_), 0);
        if (!SetupSceneLoading(*engine_, render.assetsDir, error)) return false;
        SettingsStore& settings = engine_->settings();
        RunFirstRunInitialisation(settings);
        const int level = boss == 6 ? 6 : 4;
        for (int n = 1; n < level; ++n) settings.SetInt(GameKeys::Kill(n), 1);
        const char* scene = boss == 6 ? "LVL6" : "LVL5, que en realidad es el 4 xd";
        if (!engine_->LoadSceneNow(scene, &error)) return false;
        engine_->RunFrame(kFrame);
        Scene& s = engine_->scene();
        pc_ = s.Find("Player") ? s.Find("Player")->GetComponent<PlayerController>() : nullptr;
        if (!pc_) {
            error = std::string("no player in ") + scene;
            return false;
        }
        for (int n = 1; n <= 5; ++n) {
            if (GameObject* wave = s.Find("Wave" + std::to_string(n))) wave->SetActive(true);
        }
        for (const auto& o : s.objects()) {
            if (o->name.rfind("Wave", 0) == 0 || o->name == "BossSpawner") o->SetActive(true);
        }
        if (boss == 5) {
            // The gate opens at the seventh kill; the boss wakes and rages.
            for (int i = 0; i < 7; ++i) SendMessage(s.Find("PortalContainer"), "AddKillCounter");
            SendMessage(s.Find("BOSS5"), "ActiveBOSS5");
            SendMessage(s.Find("BOSS5"), "GetDamage", 700.0f);
        }
        for (int f = 0; f < kBossWarmupFrames; ++f) Frame();
        return true;
    }
    void Heal() {
        if (pc_->health > 0) pc_->health = pc_->maxHealth;
    }
    void Frame() {
        Heal();
        engine_->RunFrame(kFrame);
    }
    Engine& engine() { return *engine_; }
    void Count(BossRun& r, int samples) const {
        int objects = 0, rockets = 0;
        for (const auto& o : engine_->scene().objects()) {
            if (o->destroyPending()) continue;
            ++objects;
            rockets += o->tag == "Rocket";
        }
        r.objects += static_cast<double>(objects) / samples;
        r.rockets += static_cast<double>(rockets) / samples;
    }

private:
    std::unique_ptr<Engine> engine_;
    PlayerController* pc_ = nullptr;
};

void BM_BossFightFrame(benchmark::State& state) {
    const int boss = static_cast<int>(state.range(0));
    BossFight fight;
    std::string error;
    if (!fight.Start(boss, error)) {
        g_error = error;
        state.SkipWithError(error.c_str());
        return;
    }
    BossRun run;
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        double seconds = 0;
        for (int f = 0; f < kBatchFrames; ++f) {
            fight.Heal();
            const auto t0 = std::chrono::steady_clock::now();
            fight.engine().RunFrame(kFrame);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        fight.Count(run, kBossBatches);
        total += seconds;
        frames += kBatchFrames;
        state.SetIterationTime(seconds / kBatchFrames);
    }
    run.msPerFrame = frames > 0 ? total * 1000.0 / frames : 0;
    state.counters["objects"] = run.objects;
    state.counters["rockets"] = run.rockets;
    (boss == 6 ? g_boss6Runs : g_boss5Runs).push_back(run);
}
BENCHMARK(BM_BossFightFrame)
    ->Arg(5)
    ->Arg(6)
    ->UseManualTime()
    ->Iterations(kBossBatches)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMillisecond);

// ---- A shower of coins ---------------------------------------------------------------------------
// 400 coins homing on the player at once, as a boss drops them but four times as many: the Sandbox with
// its enemies removed, the coins dropped flying (past their rest) within 2 units of a point 16 units from
// the player, and the ones collected dropped again there before each batch, so that about 400 are in
// flight, bunched as they home, in every timed frame.

constexpr int kShowerCoins = 400;
constexpr int kShowerBatches = 120;
constexpr int kShowerRepetitions = 3;

struct ShowerRun {
    double msPerFrame = 0;
    double coins = 0;     // coins in flight, summed over the timed frames
    double overlaps = 0;  // trigger overlaps, summed
    int frames = 0;
};
std::vector<ShowerRun> g_showerRuns;

class CoinShower {
public:
    bool Start(std::string& error) {
        if (!game_.Init(error)) return false;
        Engine& e = game_.engine();
        RunFirstRunInitialisation(e.settings());
        if (!e.LoadSceneNow("Sandbox", &error)) return false;
        Scene& scene = e.scene();
        player_ = scene.Find("Player");
        coin_ = e.templates().Find("Coin");
        if (!player_ || !coin_) {
            error = "the Sandbox has no \"Player\" or there is no \"Coin\" template";
            return false;
        }
        e.RunFrame(kFrame);
        for (GameObject* enemy : scene.FindAllWithTag("Enemy")) scene.Destroy(enemy);
        scene.FlushDestroyed();
        for (int f = 0; f < 30; f += kBatchFrames) {
            TopUp();
            for (int k = 0; k < kBatchFrames; ++k) e.RunFrame(kFrame);
        }
        return true;
    }
    Engine& engine() { return game_.engine(); }

    // Coins back up to 400, each dropped flying; the player's health kept.
    void TopUp() {
        coins_.erase(std::remove_if(coins_.begin(), coins_.end(),
                                    [](const Ref<GameObject>& c) {
                                        const auto* cc = c ? c->GetComponent<CoinController>() : nullptr;
                                        return !cc || cc->collected() || c->destroyPending();
                                    }),
                     coins_.end());
        Scene& scene = engine().scene();
        Random& r = engine().random();
        const Vec2 p = player_->position().xy();
        while (static_cast<int>(coins_.size()) < kShowerCoins) {
            const Vec2 at = p + Vec2{kCoinDropDistance + r.Range(-2.0f, 2.0f), r.Range(-2.0f, 2.0f)};
            GameObject* copy = scene.Instantiate(*coin_, Vec3{at.x, at.y, 0}, r.Range(0.0f, 360.0f));
            if (auto* cc = copy->GetComponent<CoinController>()) {
                cc->cont = 150;
                cc->makeSound = false;
            }
            coins_.emplace_back(copy);
        }
        if (auto* pc = player_->GetComponent<PlayerController>(); pc && pc->health > 0)
            pc->health = pc->maxHealth;
    }
    void Count(ShowerRun& run) const {
        for (const Ref<GameObject>& c : coins_) {
            const auto* cc = c ? c->GetComponent<CoinController>() : nullptr;
            run.coins += cc && !cc->collected() ? 1 : 0;
        }
        if (const auto* world = game_.engine().scene().service<PhysicsWorld>())
            run.overlaps += static_cast<double>(world->overlapCount());
    }

private:
    mutable Gameplay game_;
    GameObject* player_ = nullptr;
    const GameObject* coin_ = nullptr;
    std::vector<Ref<GameObject>> coins_;
};

void BM_CoinShowerFrame(benchmark::State& state) {
    CoinShower shower;
    std::string error;
    if (!shower.Start(error)) {
        g_error = error;
        state.SkipWithError(error.c_str());
        return;
    }
    ShowerRun run;
    TimeBatches(state, shower, run, [&] { shower.engine().RunFrame(kFrame); });
    g_showerRuns.push_back(run);
}
BENCHMARK(BM_CoinShowerFrame)
    ->UseManualTime()
    ->Iterations(kShowerBatches)
    ->Repetitions(kShowerRepetitions)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMillisecond);

// The fastest repetition of a fight (the least disturbed by other work on the machine).
const BossRun* Fastest(const std::vector<BossRun>& runs) {
    if (runs.empty()) return nullptr;
    return &*std::min_element(runs.begin(), runs.end(),
                              [](const BossRun& a, const BossRun& b) { return a.msPerFrame < b.msPerFrame; });
}

// The coin shower's lines; 1 when it was not measured.
int PrintShower() {
    if (g_showerRuns.empty()) {
        std::fprintf(stderr, "bench_gameplay: the coin shower was not measured\n");
        return 1;
    }
    const ShowerRun& shower =
        *std::min_element(g_showerRuns.begin(), g_showerRuns.end(),
                          [](const ShowerRun& a, const ShowerRun& b) { return a.msPerFrame < b.msPerFrame; });
    const double sf = std::max(1, shower.frames);
    std::printf("SCENE Sandbox coin shower\n");
    std::printf("MEAN coins_flying %.1f trigger_overlaps %.1f (fastest of %zu runs, %d frames)\n",
                shower.coins / sf, shower.overlaps / sf, g_showerRuns.size(), shower.frames);
    std::printf("MS_PER_FRAME coin_shower %.3f\n", shower.msPerFrame);
    std::printf("RATIO coin_shower_frame_vs_budget %.4f\n", shower.msPerFrame / kBudgetMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Run on its own (--benchmark_filter=CoinShower), the shower prints only its own lines.
    if (g_error.empty() && g_runs.empty() && !g_showerRuns.empty()) return PrintShower();
    if (!g_error.empty() || g_runs.empty()) {
        std::fprintf(stderr, "bench_gameplay: %s\n",
                     g_error.empty() ? "nothing was measured" : g_error.c_str());
        return 1;
    }
    const Run& best = *std::min_element(
        g_runs.begin(), g_runs.end(), [](const Run& a, const Run& b) { return a.msPerFrame < b.msPerFrame; });
    const Census& c = best.census;
    const double n = std::max(1, c.samples);
    const double frames = std::max(1, best.frames);
    const Engine::FrameTimings& p = best.phases;
    std::printf("SCENE Sandbox\n");
    std::printf(
        "TIMED %d frames in batches of %d after %d warm-up frames (peak %d fragments in flight); "
        "fastest of %zu runs\n",
        best.frames, kBatchFrames, kWarmupFrames, best.warmupPeakFlying, g_runs.size());
    std::printf(
        "MEAN fragments_flying %.1f (peak %d) fragments_live %.1f boss_coins %.1f coins %.1f enemies %.1f "
        "objects %.1f\n",
        c.fragmentsFlying / n, c.peakFlying, c.fragmentsLive / n, c.bossCoins / n, c.coins / n, c.enemies / n,
        c.objects / n);
    std::printf("MEAN physics_fixtures %.1f trigger_overlaps %.1f\n", c.fixtures / n, c.overlaps / n);
    std::printf("PLAYER %s after every batch\n", best.playerAlive ? "alive" : "NOT alive");
    std::printf("MS_PER_PHASE input %.3f physics %.3f updates %.3f routines %.3f cleanup %.3f draw %.3f\n",
                p.input * 1000 / frames, p.physics * 1000 / frames, p.updates * 1000 / frames,
                p.routines * 1000 / frames, p.cleanup * 1000 / frames, p.draw * 1000 / frames);
    std::printf("MS_PER_FRAME gameplay %.3f (every run:", best.msPerFrame);
    for (const Run& r : g_runs) std::printf(" %.3f", r.msPerFrame);
    std::printf(")\n");
    std::printf("RATIO frame_vs_budget %.4f\n", best.msPerFrame / kBudgetMs);
    if (g_armedRuns.empty()) {
        std::fprintf(stderr, "bench_gameplay: the armed scene was not measured\n");
        return 1;
    }
    const ArmedRun& armed =
        *std::min_element(g_armedRuns.begin(), g_armedRuns.end(),
                          [](const ArmedRun& a, const ArmedRun& b) { return a.msPerFrame < b.msPerFrame; });
    const double an = std::max(1, armed.samples);
    std::printf("SCENE Sandbox armed\n");
    std::printf(
        "MEAN gunmen %.1f fighters %.1f enemy_bullets %.1f rockets %.1f (fastest of %zu runs, %d frames)\n",
        armed.gunmen / an, armed.fighters / an, armed.bullets / an, armed.rockets / an, g_armedRuns.size(),
        armed.frames);
    std::printf("MS_PER_FRAME armed %.3f\n", armed.msPerFrame);
    std::printf("RATIO armed_frame_vs_budget %.4f\n", armed.msPerFrame / kBudgetMs);
    const BossRun* boss5 = Fastest(g_boss5Runs);
    const BossRun* boss6 = Fastest(g_boss6Runs);
    if (!boss5 || !boss6) {
        std::fprintf(stderr, "bench_gameplay: the boss fights were not measured\n");
        return 1;
    }
    for (const auto& [name, r] :
         {std::pair{"boss5 (LVL5, que en realidad es el 4 xd)", boss5}, std::pair{"boss6 (LVL6)", boss6}}) {
        std::printf("BOSS %s: MS_PER_FRAME %.3f objects %.1f rockets %.1f\n", name, r->msPerFrame, r->objects,
                    r->rockets);
    }
    const BossRun* heavier = boss5->msPerFrame > boss6->msPerFrame ? boss5 : boss6;
    std::printf("RATIO boss_frame_vs_budget %.4f\n", heavier->msPerFrame / kBudgetMs);
    return PrintShower();
}
