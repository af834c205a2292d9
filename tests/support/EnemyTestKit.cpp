/*
 * Lets tests observe enemies and pickups through the named messages they send. Each registered
 * handler turns its message into one line of text in the recorder's log, and Count and Values
 * later parse those lines. The free functions build templates and scene objects and search the
 * scene for live ones.
 */
#include "support/EnemyTestKit.h"

#include <algorithm>
#include <sstream>

#include "arena/KillCounter.h"

// Messages find their handler by the string given here, so a string must match the sent name
// exactly even where the method is spelled differently, as with "healtt" and Healtt. A new handler
// needs an entry here as well as its method.
void EnemyRecorder::Describe(ClassInfo<EnemyRecorder>& c) {
    c.Method("Hurt1", &EnemyRecorder::Hurt1);
    c.Method("Die1", &EnemyRecorder::Die1);
    c.Method("ShakeMessage", &EnemyRecorder::ShakeMessage);
    c.Method("GetDamage", &EnemyRecorder::GetDamage);
    c.Method("GetHealing", &EnemyRecorder::GetHealing);
    c.Method("GrabCoin", &EnemyRecorder::GrabCoin);
    c.Method("CoinSound", &EnemyRecorder::CoinSound);
    c.Method("healtt", &EnemyRecorder::Healtt);
    c.Method("AngryBoss5", &EnemyRecorder::AngryBoss5);
    c.Method("BossRIP", &EnemyRecorder::BossRIP);
    c.Method("asteroidd", &EnemyRecorder::asteroidd);
    c.Method("parryShieldd", &EnemyRecorder::parryShieldd);
    c.Method("StopBoss3", &EnemyRecorder::StopBoss3);
    c.Method("UpgradeShape", &EnemyRecorder::UpgradeShape);
    c.Method("ShootEmane", &EnemyRecorder::ShootEmane);
    c.Method("ShootCollision", &EnemyRecorder::ShootCollision);
    c.Method("parryy", &EnemyRecorder::parryy);
    c.Method("dashh", &EnemyRecorder::dashh);
    c.Method("SendCollision", &EnemyRecorder::SendCollision);
    c.Method("GetCritic", &EnemyRecorder::GetCritic);
    c.Method("GetMeleeRecoil", &EnemyRecorder::GetMeleeRecoil);
}

// The stream writes a float in short form, so 1.5 is logged as "GetCritic 1.5", where
// std::to_string would give "1.500000". Tests compare against that short text.
void EnemyRecorder::GetCritic(float f) {
    std::ostringstream s;
    s << f;
    Note("GetCritic", s.str());
}

void EnemyRecorder::GetMeleeRecoil(float f) {
    std::ostringstream s;
    s << f;
    Note("GetMeleeRecoil", s.str());
}

// A single space parts name from value, and Values relies on it. An empty value leaves the name
// alone, with no trailing space.
void EnemyRecorder::Note(std::string_view name, const std::string& value) {
    log.push_back(value.empty() ? std::string(name) : std::string(name) + " " + value);
}

void EnemyRecorder::ShakeMessage(Vec2 v) {
    std::ostringstream s;
    s << v.x << "," << v.y;
    Note("ShakeMessage", s.str());
}

void EnemyRecorder::GetHealing(float f) {
    std::ostringstream s;
    s << f;
    Note("GetHealing", s.str());
}

int EnemyRecorder::Count(std::string_view name) const {
    return static_cast<int>(Values(name).size());
}

std::vector<std::string> EnemyRecorder::Values(std::string_view name) const {
    std::vector<std::string> out;
    for (const std::string& entry : log) {
        std::string_view e(entry);
        if (e == name) {
            // A message without a value still adds an empty string, which keeps Count right, since
            // it is the size of this list.
            out.emplace_back();
        } else if (e.size() > name.size() && e.substr(0, name.size()) == name && e[name.size()] == ' ') {
            out.emplace_back(e.substr(name.size() + 1));
        }
    }
    return out;
}

GameObject* MakeTemplate(Engine& engine, const std::string& name) {
    return engine.templates().Create(name);
}

std::vector<GameObject*> FindLive(const Scene& scene, std::string_view name) {
    std::vector<GameObject*> out;
    for (const auto& o : scene.objects()) {
        // The pointers are borrowed from the scene, so use them before a later frame can destroy
        // the objects.
        if (o->name == name && !o->destroyPending()) out.push_back(o.get());
    }
    return out;
}

int CountLive(const Scene& scene, std::string_view name) {
    return static_cast<int>(FindLive(scene, name).size());
}

KillCounter* MakeKillCounter(Scene& scene) {
    return scene.CreateObject("PortalContainer")->AddComponent<KillCounter>();
}

EnemyRecorder* MakeRecorder(Scene& scene, const std::string& name, Vec3 position) {
    GameObject* o = scene.CreateObject(name);
    o->SetPosition(position);
    return o->AddComponent<EnemyRecorder>();
}
