/*
 * Prepares the test world's engine to load a shipped level, then offers queries and actions on the
 * running scene. Load must come first, since the other non-static helpers look at the objects it
 * builds. The counting helpers walk the scene's object list afresh at every call, so their results
 * follow spawns and deaths from frame to frame. The helpers that move the player or cast rays also
 * run frames themselves, which advances the level.
 */
#include "support/ShippedLevel.h"

#include <memory>

#include "enemies/Enemy.h"
#include "game/GameRegistry.h"
#include "level/MasterSpawnerController.h"
#include "level/SpawnPointScript.h"
#include "platform/app/DataApp.h"
#include "platform/app/Platform.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"
#include "support/ShippedAssets.h"

void ShippedLevel::Load(const std::string& sceneName,
                        const std::vector<std::pair<std::string, int>>& stored) {
    Engine& e = w.engine();
    RegisterPlatformComponents(e.registry());
    RegisterGameComponents(e.registry());
    e.AddSystem(std::make_unique<PhysicsSystem>());
    e.AddSystem(std::make_unique<InputSystem>(e), 0);
    RenderSetup render;
    render.headless = true;
    render.noDevice = true;
    render.assetsDir = ShippedAssetsDir();
    std::string error;
    // A failed ASSERT leaves only Load, so the test body goes on unless it checks for a fatal
    // failure.
    ASSERT_NE(RenderSystem::Install(e, render, error), nullptr) << error;
    ASSERT_TRUE(SetupSceneLoading(e, ShippedAssetsDir(), error, ShippedCatalog())) << error;
    // The order matters: the first-run values go in first, `stored` then overrides single keys,
    // and the scene loads last so that its components start with the final values.
    RunFirstRunInitialisation(e.settings());
    for (const auto& [key, value] : stored) e.settings().SetInt(key, value);
    ASSERT_TRUE(e.LoadSceneNow(sceneName, &error)) << error;
}

void ShippedLevel::ExpectObjectsLookedUpByName(std::initializer_list<const char*> ownNames) {
    for (const char* name : {"Player", "Main Camera", "CM vcam1", "AudioManager", "MusicManager",
                             "PortalContainer", "Succionador", "FinalHUD", "transitionController", "hubby",
                             "Floating JoystickL", "Fixed JoystickR"}) {
        // EXPECT rather than ASSERT, so one run lists every missing name.
        EXPECT_NE(Obj(name), nullptr) << name;
    }
    for (const char* name : ownNames) EXPECT_NE(Obj(name), nullptr) << name;
}

GameObject* ShippedLevel::Obj(const std::string& name) {
    for (const auto& o : scene().objects()) {
        // Objects waiting for removal are passed over, so a live namesake later in the list is
        // still found.
        if (o->name == name && !o->destroyPending()) return o.get();
    }
    return nullptr;
}

int ShippedLevel::LiveCountingEnemies() {
    int n = 0;
    for (const auto& o : scene().objects()) {
        auto* enemy = o->GetComponent<Enemy>();
        // The condition adds 0 or 1, and its first operand keeps `dying` from being called on an
        // object without an Enemy.
        n += enemy && o->activeInHierarchy() && !o->destroyPending() && !enemy->dying();
    }
    return n;
}

int ShippedLevel::PendingEnemyPoints() {
    int n = 0;
    for (const auto& o : scene().objects()) {
        auto* point = o->GetComponent<SpawnPointScript>();
        n += point && !point->isExplosion && !o->destroyPending();
    }
    return n;
}

std::vector<std::pair<std::string, int>> ShippedLevel::LevelsWonBefore(int level) {
    std::vector<std::pair<std::string, int>> won;
    // Level 3 gives the keys for levels 1 and 2, each set to 1; level 1 gives an empty list.
    for (int n = 1; n < level; ++n) won.push_back({GameKeys::Kill(n), 1});
    return won;
}

std::vector<GameObject*> ShippedLevel::Waves(const MasterSpawnerController& director) {
    // The pointers are borrowed and stay in wave order, with a null kept in its place so that
    // index 0 is still the first wave.
    return {director.wave1.get(), director.wave2.get(), director.wave3.get(), director.wave4.get(),
            director.wave5.get()};
}

int ShippedLevel::KillAll(const std::function<bool(const GameObject&)>& spared, int coins) {
    std::vector<GameObject*> victims;
    for (const auto& o : scene().objects()) {
        auto* enemy = o->GetComponent<Enemy>();
        // An empty `spared` is tested before it is called, because calling an empty std::function
        // throws.
        if (enemy && o->activeInHierarchy() && !o->destroyPending() && !enemy->dying() &&
            !(spared && spared(*o)))
            victims.push_back(o.get());
    }
    // Walking the object list here would be unsound, as a death that adds objects can invalidate
    // the iterators of the loop.
    for (GameObject* v : victims) SendMessage(v, "Die", coins);
    return static_cast<int>(victims.size());
}

bool ShippedLevel::PortalPullsPlayerInFrom(Vec2 at) {
    GameObject* player = Obj("Player");
    auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    if (!pc) {
        ADD_FAILURE() << "the scene has no player";
        return false;
    }
    w.Frames(1);
    player->SetPosition({at.x, at.y, 0});
    w.Frames(1);
    SendMessage(Obj("PortalContainer"), "Activarse");
    // The limit is 30 * 8 = 240 frames of 1/30 s, and the loop stops early in the frame that sets
    // EndLevel.
    for (int frame = 0; frame < 30 * 8 && !pc->EndLevel; ++frame) w.Frames(1);
    if (!pc->EndLevel) ADD_FAILURE() << "stuck at " << player->position().x << ", " << player->position().y;
    return pc->EndLevel;
}

std::vector<Vec2> ShippedLevel::OpenDirections(Vec2 from) {
    w.Frames(1);
    std::vector<Vec2> open;
    // The diagonals have length 1 (0.64 + 0.36), like the axis directions, so 200 means the same
    // distance for each ray.
    for (Vec2 dir :
         {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}, Vec2{0.8f, 0.6f}, Vec2{-0.8f, -0.6f}}) {
        bool walled = false;
        // Every hit is examined, since another collider may stand in front of the wall.
        for (const RaycastHit2D& hit : Physics2D::RaycastAll(scene(), from, dir, 200)) {
            if (hit.gameObject->tag == "Wall") {
                walled = true;
                break;
            }
        }
        if (!walled) open.push_back(dir);
    }
    return open;
}

std::set<std::string> ShippedLevel::ArenaTiles() {
    std::set<std::string> tiles;
    for (const auto& o : scene().objects()) {
        if (o->name != "Tile" && o->name != "Brick") continue;
        // The set keeps one entry per sprite name, however many tiles share it.
        if (auto* sprite = o->GetComponent<SpriteRenderer>()) tiles.insert(sprite->sprite);
    }
    return tiles;
}

int ShippedLevel::CountingPointsIn(GameObject* group) {
    int n = 0;
    for (SpawnPointScript* p : group->GetComponentsInChildren<SpawnPointScript>(true)) {
        // Boss points are left out here, while PendingEnemyPoints includes them. A template
        // without an Enemy adds 0.
        if (!p->isExplosion && !p->isBoss && p->spawneableEnemy)
            n += p->spawneableEnemy->GetComponent<Enemy>() != nullptr;
    }
    return n;
}
