/*
 * Builds a small scene in code for testing the player's abilities. The constructor sets up the
 * engine first (optional physics, settings, one animation state), then the templates, then the
 * scene objects, and last wires the player to its joystick and weapon template. Start-up waits for
 * the first frame, so a test can still change level keys between construction and Start. The
 * remaining methods read the results back from the scene.
 */
#include "support/AbilityRig.h"

#include "abilities/parryScript.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Joystick.h"

// Members are built in declaration order (world, services, log) and destroyed in reverse, so the
// log and the services let go of the engine while it still exists.
AbilityRig::AbilityRig(bool physics)
    : services(w.engine()), log(std::make_unique<PlayerMessageLog>(w.engine())) {
    if (physics) w.engine().AddSystem(std::make_unique<PhysicsSystem>());
    SettingsStore& store = w.engine().settings();
    store.SetInt("MaxHealth", 3);
    for (int level = 1; level <= 6; ++level) SetWon(level, true);
    services.AddState("Shot", 0.2f);

    TemplateLibrary& lib = w.engine().templates();
    // The shot has no body or collider; its copies only need to exist to be counted.
    shotTemplate = lib.Create("Shot");
    weaponTemplate = lib.Create("Weapon");
    auto* rb = weaponTemplate->AddComponent<Rigidbody2D>();
    rb->bodyType = static_cast<int>(BodyType::Kinematic);
    auto* wc = weaponTemplate->AddComponent<WeaponController>();
    GameObject* fire = lib.CreateChild(weaponTemplate, "FirePoint");
    fire->SetLocalPosition({0.5f, 0, 0});
    wc->rb = rb;
    wc->firePoint = fire;
    wc->bulletPrefab = shotTemplate;
    wc->cooldownMAX = 30;

    GameObject* glowTemplate = lib.Create("Glow");
    glow = glowTemplate->AddComponent<ParticleSystem>();
    shieldTemplate = lib.Create("Parry Shield");
    auto* shieldBody = shieldTemplate->AddComponent<Rigidbody2D>();
    shieldBody->bodyType = static_cast<int>(BodyType::Kinematic);
    auto* shieldArea = shieldTemplate->AddComponent<CircleCollider2D>();
    shieldArea->radius = 2;
    shieldArea->isTrigger = true;
    shieldTemplate->AddComponent<parryScript>();

    GameObject* camera = w.Create("Main Camera");
    camera->tag = "MainCamera";
    w.Create("AudioManager");
    w.Create("hubby");
    w.Create("PortalContainer");
    GameObject* left = w.Create("Floating JoystickL");
    auto* stick = left->AddComponent<Joystick>();

    player = w.Create("Player");
    player->tag = "Player";
    auto* body = player->AddComponent<Rigidbody2D>();
    body->bodyType = static_cast<int>(BodyType::Kinematic);
    player->AddComponent<CircleCollider2D>()->radius = 0.42f;
    pc = player->AddComponent<PlayerController>();
    pc->rb = body;
    pc->joystickL = stick;
    pc->weaponPrefab1 = weaponTemplate;
}

void AbilityRig::SetWon(int level, bool won) {
    // An unwon level is stored as 0 and its key stays: SetWon(3, false) writes Kill3 = 0.
    w.engine().settings().SetInt("Kill" + std::to_string(level), won ? 1 : 0);
}

// Null until the controller holds a weapon, because the constructor hands it only the template.
WeaponController* AbilityRig::weapon() const {
    return pc->weapon ? pc->weapon->GetComponent<WeaponController>() : nullptr;
}

int AbilityRig::Shots() const {
    // Copies carry the template's name plus "(Clone)", so the template itself never counts.
    return CountLive("Shot(Clone)");
}

int AbilityRig::CountLive(const std::string& name) const {
    int n = 0;
    for (const auto& o : const_cast<TestWorld&>(w).scene().objects()) {
        if (o->name == name && !o->destroyPending()) ++n;
    }
    return n;
}
