#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Core.h"

class KillCounter;

// Helpers for the enemy and pickup tests: a component that records the named messages it receives,
// and small builders for templates and counts.

/// Records every named message the enemies and pickups send, as "Name" or "Name value".
class EnemyRecorder : public Component {
    SF_COMPONENT(EnemyRecorder, Component)
public:
    std::vector<std::string> log;  ///< messages in arrival order

    /// How many times a message of that name arrived.
    int Count(std::string_view name) const;
    /// The values that arrived with messages of that name, in order ("" for none).
    std::vector<std::string> Values(std::string_view name) const;

    static void Describe(ClassInfo<EnemyRecorder>& c);

private:
    void Note(std::string_view name, const std::string& value = {});
    void Hurt1() { Note("Hurt1"); }
    void Die1() { Note("Die1"); }
    void ShakeMessage(Vec2 v);
    void GetDamage() { Note("GetDamage"); }
    void GetHealing(float f);
    void GrabCoin(int n) { Note("GrabCoin", std::to_string(n)); }
    void CoinSound() { Note("CoinSound"); }
    void Healtt() { Note("healtt"); }
    void AngryBoss5() { Note("AngryBoss5"); }
    // Boss deaths, enemy shots and blades
    void BossRIP() { Note("BossRIP"); }
    void asteroidd() { Note("asteroidd"); }
    void parryShieldd() { Note("parryShieldd"); }
    void StopBoss3() { Note("StopBoss3"); }
    void UpgradeShape() { Note("UpgradeShape"); }
    void ShootEmane() { Note("ShootEmane"); }
    void ShootCollision() { Note("ShootCollision"); }
    void parryy() { Note("parryy"); }
    void dashh() { Note("dashh"); }
    void SendCollision() { Note("SendCollision"); }
    void GetCritic(float f);
    void GetMeleeRecoil(float f);
};

/// Creates an empty template root.
GameObject* MakeTemplate(Engine& engine, const std::string& name);
/// Number of objects of that name in the scene that are not about to be destroyed.
int CountLive(const Scene& scene, std::string_view name);
/// The objects of that name in the scene that are not about to be destroyed, in creation order.
std::vector<GameObject*> FindLive(const Scene& scene, std::string_view name);
/// Creates "PortalContainer" with the arena's kill counter alone (no portal, waves or boss wall).
KillCounter* MakeKillCounter(Scene& scene);
/// Creates a scene object with an EnemyRecorder under that name and returns the recorder.
EnemyRecorder* MakeRecorder(Scene& scene, const std::string& name, Vec3 position = {});
