/*
 * Builds the boss, health bar and camera objects that boss tests share.
 */
#include "support/BossFightKit.h"

#include "platform/ui/Slider.h"

BossFightParts MakeBossFight(TestWorld& w, const std::string& bossName, Vec3 at, float health, bool shown) {
    BossFightParts f;
    f.boss = w.Create(bossName, at)->AddComponent<Enemy>();
    f.boss->health = health;
    GameObject* barObj = w.Create("BossHealthBar");
    // Set before the components are added, so a hidden bar's components join an object that is
    // already inactive.
    barObj->SetActive(shown);
    f.bar = barObj->AddComponent<BossHealthBar>();
    f.bar->slider = barObj->AddComponent<Slider>();
    // The shared name is the only link made here between bar and boss.
    f.bar->BossName = bossName;
    return f;
}

Camera* MakeLevelCamera(TestWorld& w) {
    GameObject* camObj = w.Create("Main Camera", {0, 0, -10});
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 11;
    cam->zoom = 1.5f;
    return cam;
}
