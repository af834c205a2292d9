/*
 * Builds a small playable scene in code: settings, templates, the objects the player talks to, two
 * joysticks and the player wired to them all. The constructor works from the bottom up, because
 * weapons refer to the bullet template and the player refers to the weapons, hats, camera, sticks
 * and portal. It does not start anything, so a test can still change fields or add objects before
 * calling Start. The remaining methods add enemies and walls, reach the held weapon and count live
 * objects.
 */
#include "player/PlayerRig.h"

#include "platform/core/SettingsStore.h"
#include "platform/physics/PhysicsSystem.h"

// The services and the log are constructed from w's engine, and members are initialised in
// declaration order, so w has to be declared before both of them.
PlayerRig::PlayerRig(RigSettings s, bool physics)
    : services(w.engine()), log(std::make_unique<PlayerMessageLog>(w.engine())) {
    // Without this system no requested moves or collisions are carried out, which suits tests that
    // look only at health, messages or sprites.
    if (physics) w.engine().AddSystem(std::make_unique<PhysicsSystem>());
    SettingsStore& store = w.engine().settings();
    // Stored before the player exists, so the values are in place when it starts; a MaxHealth of
    // 3, for example, gives 3 health after Start.
    store.SetInt("playerWeapon", s.weapon);
    store.SetInt("playerHat", s.hat);
    store.SetInt("MaxHealth", s.maxHealth);
    store.SetInt("playerColor", s.color);
    // Names must match those used to play them: "Shot" is the weapon's animationName below, and
    // the coin test expects "CoinTextBounce".
    for (const char* state : {"PlayerAnimator", "CoinTextBounce", "PlayerRPGAnim", "Shot"}) {
        services.AddState(state, 0.5f);
    }

    TemplateLibrary& lib = w.engine().templates();
    // Has to come before the weapon templates, since BuildWeaponTemplate stores this pointer as
    // each weapon's bulletPrefab.
    bulletTemplate = lib.Create("Bullet");
    {
        auto* rb = bulletTemplate->AddComponent<Rigidbody2D>();
        rb->bullet = true;
        auto* box = bulletTemplate->AddComponent<BoxCollider2D>();
        box->size = {0.3f, 0.15f};
        bulletTemplate->AddComponent<SpriteRenderer>()->sprite = "bullet";
        bulletTemplate->AddComponent<TrailRenderer>();
        bulletTemplate->AddComponent<bulletController>()->speed = 5;
    }
    for (size_t i = 0; i < weaponTemplates.size(); ++i) {
        weaponTemplates[i] = BuildWeaponTemplate("Weapon" + std::to_string(i));
    }
    for (size_t i = 0; i < hatTemplates.size(); ++i) {
        hatTemplates[i] = lib.Create("Hat" + std::to_string(i));
        hatTemplates[i]->SetLocalScale({1.5f, 1.5f, 1});
        hatTemplates[i]->AddComponent<SpriteRenderer>()->sprite = "hat_cap";
    }
    explosionTemplate = lib.Create("Explosion");

    // The object names from here on are part of the contract: tests look up logged messages by
    // them, so renaming one breaks their expectations.
    mainCamera = w.Create("Main Camera");
    mainCamera->tag = "MainCamera";
    camera = mainCamera->AddComponent<Camera>();
    mainCamera->AddComponent<FollowCamera>();
    audio = w.Create("AudioManager");
    music = w.Create("MusicManager");
    hubby = w.Create("hubby");
    portalContainer = w.Create("PortalContainer");
    dust = w.Create("PlayerDustEffect");
    portal = w.Create("Succionador");
    portalSprite = portal->AddComponent<SpriteRenderer>();
    // Starts switched off so that the death sequence can be seen to switch it on.
    portal->SetActive(false);
    coinText = w.Create("Coin text");
    coinLabel = coinText->AddComponent<WorldText>();
    coinAnimator = coinText->AddComponent<Animator>();

    GameObject* left = w.Create("Floating JoystickL");
    auto* leftRect = left->AddComponent<UIRect>();
    leftRect->anchorMin = leftRect->anchorMax = {0.15f, 0.25f};
    leftRect->sizeDelta = {300, 300};
    stickL = left->AddComponent<Joystick>();
    GameObject* right = w.Create("Fixed JoystickR");
    auto* rightRect = right->AddComponent<UIRect>();
    // The tests' touch points inside and outside the aiming stick depend on this place and size,
    // so change them together.
    rightRect->anchorMin = rightRect->anchorMax = {0.85f, 0.25f};
    rightRect->sizeDelta = {300, 300};
    stickR = right->AddComponent<Joystick>();
    stickR->role = 1;

    player = w.Create("Player");
    player->tag = "Player";
    body = player->AddComponent<Rigidbody2D>();
    body->freezeRotation = true;
    collider = player->AddComponent<CircleCollider2D>();
    collider->radius = 0.5f;
    bodySprite = player->AddComponent<SpriteRenderer>();
    bodySprite->sprite = "player_body";
    bodySprite->color = Color(0.5f, 0.25f, 0.75f, 1);
    animator = player->AddComponent<Animator>();
    pc = player->AddComponent<PlayerController>();
    // Fills by hand the references the controller needs; this must be done before Start.
    pc->rb = body;
    pc->joystickL = stickL;
    pc->joystickR = stickR;
    pc->camera = camera;
    pc->playerExplosion = explosionTemplate;
    pc->portal = portal;
    // Position in the list links slot to template: index 0 fills weaponPrefab1 with "Weapon0",
    // index 6 fills weaponPrefab7 with "Weapon6". The hats follow the same pattern with 13 slots,
    // so the template arrays must hold at least 7 and 13 entries.
    Ref<GameObject>* weapons[] = {&pc->weaponPrefab1, &pc->weaponPrefab2, &pc->weaponPrefab3,
                                  &pc->weaponPrefab4, &pc->weaponPrefab5, &pc->weaponPrefab6,
                                  &pc->weaponPrefab7};
    for (size_t i = 0; i < 7; ++i) *weapons[i] = weaponTemplates[i];
    Ref<GameObject>* hats[] = {&pc->hatPref1,  &pc->hatPref2,  &pc->hatPref3, &pc->hatPref4, &pc->hatPref5,
                               &pc->hatPref6,  &pc->hatPref7,  &pc->hatPref8, &pc->hatPref9, &pc->hatPref10,
                               &pc->hatPref11, &pc->hatPref12, &pc->hatPref13};
    for (size_t i = 0; i < 13; ++i) *hats[i] = hatTemplates[i];
}

// The root holds the body and the controller, with two children: Container, which carries the
// sprite and the fire point, and AimLine, which has a kinematic body of its own.
GameObject* PlayerRig::BuildWeaponTemplate(const std::string& name) {
    TemplateLibrary& lib = w.engine().templates();
    GameObject* root = lib.Create(name);
    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->bodyType = static_cast<int>(BodyType::Kinematic);
    auto* wc = root->AddComponent<WeaponController>();
    GameObject* container = lib.CreateChild(root, "Container");
    GameObject* visual = lib.CreateChild(container, "Sprite");
    visual->AddComponent<SpriteRenderer>()->sprite = "weapon_revolver";
    visual->AddComponent<Animator>();
    GameObject* fire = lib.CreateChild(container, "FirePoint");
    fire->SetLocalPosition({0.5f, 0, 0});
    GameObject* line = lib.CreateChild(root, "AimLine");
    auto* lineRb = line->AddComponent<Rigidbody2D>();
    lineRb->bodyType = static_cast<int>(BodyType::Kinematic);
    line->AddComponent<SpriteRenderer>()->sprite = "aim_line";
    wc->rb = rb;
    wc->aimLine = line;
    wc->firePoint = fire;
    wc->bulletPrefab = bulletTemplate;
    wc->cooldownMAX = 20;
    wc->damageMin = 10;
    wc->damageMax = 15;
    wc->CriticProb = 0;
    // This is the object that carries the Animator, not the component itself.
    wc->spriteAnimator = visual;
    wc->needsFlip = true;
    wc->weaponContainer = container;
    wc->animationName = "Shot";
    return root;
}

// Returns null once the weapon is gone, as after the player's death, so callers that go past that
// point must check.
WeaponController* PlayerRig::weapon() const {
    return pc->weapon ? pc->weapon->GetComponent<WeaponController>() : nullptr;
}

GameObject* PlayerRig::AddEnemy(const std::string& name, Vec2 position, bool withBody) {
    GameObject* e = w.Create(name, position);
    e->tag = "Enemy";
    // Tag and layer are both needed: a collider on this layer without the tag blocks the view but
    // is never chosen as a target.
    e->layer = Physics2D::Layers(w.scene()).NameToLayer("Enemy");
    if (withBody) {
        auto* rb = e->AddComponent<Rigidbody2D>();
        rb->bodyType = static_cast<int>(BodyType::Kinematic);
    }
    // Added with or without a body, because the targeting ray can only hit a collider.
    e->AddComponent<BoxCollider2D>();
    return e;
}

// The wall gets no body and keeps the default layer, so it stops movement but does not hide
// enemies from targeting.
GameObject* PlayerRig::AddWall(const std::string& name, Vec2 center, Vec2 size) {
    GameObject* wall = w.Create(name, center);
    wall->tag = "Wall";
    wall->AddComponent<BoxCollider2D>()->size = size;
    return wall;
}

int PlayerRig::CountLive(const std::string& name) const {
    int n = 0;
    // The cast only gives access to the scene from a const method; nothing is modified.
    for (const auto& o : const_cast<TestWorld&>(w).scene().objects()) {
        // Objects already marked for destruction are skipped, so the count is right even before
        // the next frame removes them. Names must match exactly: "Explosion(Clone)" counts spawned
        // copies and not the template "Explosion".
        if (o->name == name && !o->destroyPending()) ++n;
    }
    return n;
}
