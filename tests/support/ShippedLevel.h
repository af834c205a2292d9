#pragma once
// A shipped level scene loaded from assets/ with every registry, the physics, the input and a
// device-less render system (sprites and animations load, nothing is drawn), as the game builds it.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/TestWorld.h"

class MasterSpawnerController;

/// Loads a shipped scene from a fresh settings store after the first-run set-up.
class ShippedLevel : public ::testing::Test {
protected:
    /// Loads `sceneName`, first writing `stored` (key, value) over the first-run values.
    void Load(const std::string& sceneName, const std::vector<std::pair<std::string, int>>& stored = {});

    Scene& scene() { return w.scene(); }

    /// The first object of that name in creation order, active or not.
    GameObject* Obj(const std::string& name);
    template <class T>
    T* Get(const std::string& name) {
        GameObject* o = Obj(name);
        return o ? o->GetComponent<T>() : nullptr;
    }

    /// Expects every object that components of any level find by name at run time (the player, the
    /// camera and its rig, the sound players, the kill counter, the portal, the end screen, the sticks),
    /// and the names of `ownNames` that this level's own components look up besides.
    void ExpectObjectsLookedUpByName(std::initializer_list<const char*> ownNames);

    /// The stored values of a campaign in which levels 1 to `level` - 1 are won (for Load).
    static std::vector<std::pair<std::string, int>> LevelsWonBefore(int level);
    /// The wave director's five waves, in order (null where one is not set).
    static std::vector<GameObject*> Waves(const MasterSpawnerController& director);

    /// Live enemies that count a kill when they die: every object with an Enemy component whose death
    /// has not started.
    int LiveCountingEnemies();
    /// Enemy-mode spawn points that have not spent themselves yet, in active groups or not.
    int PendingEnemyPoints();
    /// Kills every live counting enemy through its own death message (with `coins` to drop) but those
    /// `spared` says to leave; returns how many. The victims are picked first: their deaths copy objects
    /// into the scene.
    int KillAll(const std::function<bool(const GameObject&)>& spared = {}, int coins = 5);
    /// The directions (of right, left, up, down and two diagonals) in which no "Wall" stops a ray from
    /// `from` within 200 units; empty for a closed arena. Runs a frame first, so the walls are in place.
    std::vector<Vec2> OpenDirections(Vec2 from);
    /// Puts the player at `at`, opens the exit portal ("Activarse" to "PortalContainer") and runs up to 8 s;
    /// true once the portal's pull has brought the player in (its EndLevel set).
    bool PortalPullsPlayerInFrom(Vec2 at);
    /// The sprites of the arena's floor tiles and wall bricks.
    std::set<std::string> ArenaTiles();
    /// Enemy-mode spawn points below `group` whose template has an enemy that counts a kill.
    static int CountingPointsIn(GameObject* group);

    TestWorld w{1, "Boot"};
};
