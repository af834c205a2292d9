#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIRect.h"
#include "player/PlayerController.h"
#include "player/WeaponController.h"
#include "player/bulletController.h"
#include "support/PlayerTestKit.h"
#include "support/TestWorld.h"

/// What the stored settings hold when the player starts.
struct RigSettings {
    int weapon = 0;
    int hat = 0;
    int maxHealth = 3;
    int color = 0;  // 0 leaves the body colour as the scene set it
};

/// A level scene around the player: the player with body, collider, sprite and animator, both sticks,
/// "Main Camera", the named objects the player talks to, seven weapon templates (same build, own names)
/// firing the "Bullet" template, thirteen hat templates and an explosion template. Messages are logged.
/// The player starts at the first frame (call Start()).
class PlayerRig {
public:
    explicit PlayerRig(RigSettings settings = {}, bool physics = true);

    /// Runs the first frame: every start-up.
    void Start() { w.Frames(1); }
    /// The weapon copy's controller (after Start).
    WeaponController* weapon() const;
    /// An object tagged "Enemy" on the "Enemy" layer with a solid 1 x 1 box, static unless `body`.
    GameObject* AddEnemy(const std::string& name, Vec2 position, bool body = false);
    /// A static wall tagged "Wall" (a box of that size centred there).
    GameObject* AddWall(const std::string& name, Vec2 center, Vec2 size);
    /// Objects named after their template plus "(Clone)" that are alive and not leaving.
    int CountLive(const std::string& name) const;
    /// A point in view pixels inside the aiming stick's rectangle, and one outside it.
    static constexpr Vec2 kInsideAimStick{1088, 540};
    static constexpr Vec2 kOutsideAimStick{200, 540};

    TestWorld w;
    PlayerServices services;
    std::unique_ptr<PlayerMessageLog> log;

    std::array<GameObject*, 7> weaponTemplates{};
    std::array<GameObject*, 13> hatTemplates{};
    GameObject* bulletTemplate = nullptr;
    GameObject* explosionTemplate = nullptr;

    GameObject* player = nullptr;
    PlayerController* pc = nullptr;
    Rigidbody2D* body = nullptr;
    CircleCollider2D* collider = nullptr;
    SpriteRenderer* bodySprite = nullptr;
    Animator* animator = nullptr;
    Joystick* stickL = nullptr;
    Joystick* stickR = nullptr;
    GameObject* mainCamera = nullptr;
    Camera* camera = nullptr;
    GameObject* audio = nullptr;
    GameObject* music = nullptr;
    GameObject* hubby = nullptr;
    GameObject* coinText = nullptr;
    WorldText* coinLabel = nullptr;
    Animator* coinAnimator = nullptr;
    GameObject* dust = nullptr;
    GameObject* portal = nullptr;
    SpriteRenderer* portalSprite = nullptr;
    GameObject* portalContainer = nullptr;

private:
    GameObject* BuildWeaponTemplate(const std::string& name);
};
