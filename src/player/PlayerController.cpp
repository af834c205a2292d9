/*
 * Runs the player: Update picks a target, moves the body and steers the weapon, while messages
 * bring damage, healing, coins and temporary powers. The target is chosen before UseWeapon reads
 * it, and UseWeapon acts on the weapon through messages alone. The weapon itself is a copy that
 * Start makes from the stored choice. The flags blinking, vanishMode and dead_ each block hits;
 * GetDamage leads to the blink routine and, when health runs out, to Die, which takes the player
 * out of play. Walking and knock-back are counted per frame, so their speed depends on the frame
 * rate set in Start.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/Input.h"
#include "platform/input/UiSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIText.h"
#include "player/PadRumble.h"
#include "player/WeaponController.h"
#include "progress/GameKeys.h"

namespace {
// Interned once: these are sent every frame.
const Msg kRotate("Rotate");
const Msg kAimMode("AimMode");
const Msg kShoot("Shoot");
const Msg kAutoShoot("AutoShoot");
const Msg kAutoAim("AutoAim");
const Msg kTargeted("Targeted");
const Msg kShakeMessage("ShakeMessage");
const Msg kChangeAnimations("ChangeAnimations");

constexpr float kTargetRayLength = 100;
// A hit taken: a short, firm rumble.
constexpr float kHitRumble = 0.6f;
constexpr float kHitRumbleSeconds = 0.25f;
// An enemy counts as on screen up to 10% of the view beyond each edge.
constexpr float kViewportMin = -0.1f;
constexpr float kViewportMax = 1.1f;

// Body colours by stored "playerColor" 1..8.
constexpr std::array<std::array<int, 3>, 8> kBodyColors = {{{255, 255, 255},
                                                            {255, 255, 0},
                                                            {255, 72, 0},
                                                            {96, 0, 0},
                                                            {255, 0, 245},
                                                            {0, 0, 123},
                                                            {0, 82, 0},
                                                            {79, 39, 0}}};

// The clamp matters to callers: the blink starts from a level below zero. A missing sprite is
// skipped.
void SetAlpha(SpriteRenderer* sprite, float alpha) {
    if (sprite) sprite->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

// Prefers a sprite on the object itself and falls back to one among its children.
SpriteRenderer* SpriteOf(GameObject* o) {
    if (!o) return nullptr;
    if (auto* s = o->GetComponent<SpriteRenderer>()) return s;
    return o->GetComponentInChildren<SpriteRenderer>(true);
}
}  // namespace

// Sets up the player from the stored settings; maxHealth, health and coinsText are replaced here
// whatever they held before.
void PlayerController::Start() {
    moveSpeedBase = moveSpeed;
    GameObject* self = gameObject();
    const Vec3 here = self->position();

    // Weapon and hat copies follow the player as children. An index the game never writes falls back
    // to the first weapon or hat, which every player owns.
    int weaponIndex = settings().GetInt(GameKeys::kPlayerWeapon);
    // WeaponTemplate does not check its index, so this test is what keeps the lookup inside its
    // seven entries. The hat index below needs the same for its thirteen.
    if (weaponIndex < 0 || weaponIndex >= GameKeys::kWeaponCount) weaponIndex = 0;
    if (GameObject* tpl = WeaponTemplate(weaponIndex)) {
        GameObject* copy = scene().Instantiate(*tpl, here, 0);
        copy->SetParent(self, true);
        Vec3 s = copy->localScale();
        // Enlarges the copy after it has become a child, so the factor applies to its scale
        // relative to the player.
        copy->SetLocalScale({s.x * 2.5f, s.y * 2.5f, s.z});
        weapon = copy;
    }
    int hatIndex = settings().GetInt(GameKeys::kPlayerHat);
    if (hatIndex < 0 || hatIndex >= GameKeys::kHatCount) hatIndex = 0;
    if (GameObject* tpl = HatTemplate(hatIndex)) {
        GameObject* copy = scene().Instantiate(*tpl, here, 0);
        copy->SetParent(self, true);
        hat_ = copy;
    }

    // Every per-frame counter of the player, its weapon and the camera assumes 30 frames per second.
    engine().time().vSync = false;
    engine().time().targetFrameRate = 30;

    // GetClosestTarget casts its rays against this mask, so colliders on other layers do not stop
    // them.
    layer_mask = Physics2D::Layers(scene()).GetMask({"Enemy"});
    maxHealth = GameKeys::StoredMaxHealth(settings());
    health = maxHealth;
    if (weapon) {
        // ChangeAlphas fades the weapon through this reference; without a WeaponController it
        // keeps the value it had.
        if (auto* wc = weapon->GetComponent<WeaponController>()) weaponSprite = wc->spriteAnimator;
    }
    coinsText = scene().Find("Coin text");
    SetColor();
}

// Once EndLevel is set, walking and the search for targets stop, but the weapon still works with
// the last target found.
void PlayerController::Update() {
    ++getClosest_;
    if (!EndLevel) {
        target = GetClosestTarget();
        Walk();
    }
    if (!allDirectionsBool) UseWeapon();
}

// Moves by half the stick vector times moveSpeed on each call, without deltaTime: a full push to
// the right at moveSpeed 0.2 gives a step of 0.1. The slowed offset is added to the stick, so a
// non-zero one moves the player even when the stick rests.
void PlayerController::Walk() {
    Vec2 stick;
    if (joystickL) stick = {joystickL->Horizontal(), joystickL->Vertical()};
    movement_ = stick + slowed;
    if (rb) rb->MovePosition(rb->position() + movement_ / 2 * moveSpeed);
}

// Tries the inputs in a fixed order: the right stick, then the mouse, then touches and the fire
// control. The first two return early, so one frame never mixes manual aiming with automatic
// aiming.
void PlayerController::UseWeapon() {
    GameObject* w = weapon.get();
    const float h = joystickR ? joystickR->Horizontal() : 0.0f;
    const float v = joystickR ? joystickR->Vertical() : 0.0f;
    if (h != 0 || v != 0) {
        // Angles run counter-clockwise from the positive x axis: (0, 1) gives 90 degrees.
        SendMessage(w, kRotate, std::atan2(v, h) * kRad2Deg);
        SendMessage(w, kAimMode, true);
        SendMessage(w, kShoot);
        // Manual fire replaces a tap that was still waiting.
        pendingTap_ = false;
        return;
    }
    // Without a WeaponController the weapon never counts as ready, so a tap stays pending.
    const auto* wc = w ? w->GetComponent<WeaponController>() : nullptr;
    // Read before this frame's shots: a tap that fires at once is not kept for later.
    const bool ready = wc && wc->cooldown <= 0;
    const Input* input = engine().service<Input>();
    if (input && input->mouse().aiming && input->mouse().inWindow) {
        AimAtPointer(input->mouse());
        return;
    }
    const int touches = input ? input->touchCount() : 0;
    // The desktop "fire at target" control (Space, a pad's fire button) acts as a tap on the aiming stick,
    // and held down as a finger resting on it.
    const bool fireTap = input && input->fireTapped();
    // Held fire and kept taps wait while the game is paused (the pause menu takes the presses).
    const bool paused = time().timeScale <= 0;
    const bool fireHeld = input && input->fireHeld() && !paused;
    GameObject* t = target.get();
    bool tapped = fireTap;
    for (int i = 0; i < touches; ++i) {
        const Touch& touch = input->GetTouch(i);
        // Touches outside the aiming stick's rectangle do not fire, but they still count in
        // touches and so lead to the automatic aim below.
        if (!joystickR || !joystickR->ScreenRect().Contains(touch.position)) continue;
        // Phase 0 alone counts as a tap; a finger that stays down goes on sending AutoShoot
        // without renewing the tap.
        if (touch.phase == 0) tapped = true;
        if (t) SendMessage(w, kAutoShoot, t);
    }
    // Must come before the return for idle input: a kept tap often becomes due in a frame with no
    // touch at all.
    KeepTap(tapped, ready && !paused, t);
    if (touches == 0 && !fireTap && !fireHeld) {
        SendMessage(w, kAimMode, false);
        return;
    }
    if ((fireTap || fireHeld) && t) SendMessage(w, kAutoShoot, t);
    // AimMode is switched off first, and the weapon is then turned to the target if there is one.
    SendMessage(w, kAimMode, false);
    if (t) SendMessage(w, kAutoAim, t);
}

// A tap while the weapon cools down is kept and fires at the target once the weapon is ready, so quick
// taps are never lost; a kept tap with no target when the weapon is ready is dropped.
void PlayerController::KeepTap(bool tapped, bool ready, GameObject* t) {
    // A tap with the weapon ready is not stored, because UseWeapon sends its shot itself; storing
    // it as well would fire twice.
    if (tapped && !ready) pendingTap_ = true;
    if (!pendingTap_ || !ready) return;
    // Cleared before the target is looked at, which is how a tap without a target is dropped.
    pendingTap_ = false;
    if (t) SendMessage(weapon.get(), kAutoShoot, t);
}

// The mouse aims the weapon from the player toward the pointer, and its left button held fires, unless
// the press began on a button of the HUD (an ability, pause).
void PlayerController::AimAtPointer(const MouseState& mouse) {
    GameObject* w = weapon.get();
    // A negative id means no press, and resetting the memory lets the next press be tested afresh.
    if (mouse.touchId < 0) {
        mousePress_ = -1;
    } else if (mouse.touchId != mousePress_) {
        mousePress_ = mouse.touchId;
        // Tested once per press, when its id is new. Dragging off a HUD button therefore does not
        // begin to fire, and dragging onto one does not stop it.
        mousePressOnHud_ = UiSystem::HitTest(scene(), mouse.position).button != nullptr;
    }
    Camera* view = camera ? camera.get() : Camera::main(scene());
    if (!view) return;
    const Vec3 aimAt = view->ScreenToWorldPoint(mouse.position);
    const auto* wc = w ? w->GetComponent<WeaponController>() : nullptr;
    // Measures from the weapon's own body where it has one, and otherwise from the player's
    // position.
    const Vec2 from = wc && wc->rb ? wc->rb->position() : gameObject()->position().xy();
    const Vec2 d = aimAt.xy() - from;
    // With the pointer exactly on that point there is no direction, so the weapon keeps its last
    // rotation.
    if (d.x != 0 || d.y != 0) SendMessage(w, kRotate, std::atan2(d.y, d.x) * kRad2Deg);
    SendMessage(w, kAimMode, true);
    // Aiming goes on while the game is paused; firing does not.
    if (mouse.held && !mousePressOnHud_ && time().timeScale > 0) SendMessage(w, kShoot);
    pendingTap_ = false;
}

// Finds the nearest enemy that a ray reaches and that is on or near the screen, or null. The
// winner is sent Targeted on every call, which means once a frame while Update searches.
GameObject* PlayerController::GetClosestTarget() {
    const std::vector<GameObject*> enemies = scene().FindAllWithTag("Enemy");
    const Vec3 here = gameObject()->position();
    const Vec2 bodyPos = rb ? rb->position() : here.xy();
    Camera* view = Camera::main(scene());
    float best = std::numeric_limits<float>::infinity();
    GameObject* result = nullptr;
    for (GameObject* enemy : enemies) {
        const Vec3 pos = enemy->position();
        const float d = (pos - here).SqrLength();
        // Squared distances are enough for comparing. Testing them first saves a ray for every
        // enemy that could not win anyway.
        if (!(d < best)) continue;
        const Vec2 dir = AngleBetween2Positions(bodyPos, pos.xy());
        RaycastHit2D hit = Physics2D::Raycast(scene(), here.xy(), dir, kTargetRayLength, layer_mask);
        if (!hit || !hit.gameObject || hit.gameObject->tag != "Enemy") continue;
        // Without a camera there is no screen to leave, so every seen enemy counts as visible.
        if (view) {
            // Viewport coordinates run from 0 to 1 across the view, so x = 1.05 still counts and x
            // = 1.2 does not.
            const Vec3 vp = view->WorldToViewportPoint(hit.gameObject->position());
            if (!(vp.x > kViewportMin && vp.x < kViewportMax && vp.y > kViewportMin && vp.y < kViewportMax)) {
                continue;
            }
        }
        result = enemy;
        best = d;
    }
    if (result) SendMessage(result, kTargeted);
    return result;
}

// Goes by distance alone, with no test of sight or screen. Of equally near enemies the first in
// the list wins, and without enemies the result is null.
GameObject* PlayerController::GetClosestEnemy() {
    const Vec3 here = gameObject()->position();
    float best = std::numeric_limits<float>::infinity();
    GameObject* result = nullptr;
    for (GameObject* enemy : scene().FindAllWithTag("Enemy")) {
        const float d = (enemy->position() - here).SqrLength();
        if (d < best) {
            best = d;
            result = enemy;
        }
    }
    return result;
}

// Returns a direction of length 1 and not an angle: from (0, 0) to (0, 5) gives (0, 1). Two equal
// points give (1, 0), since atan2(0, 0) is 0.
Vec2 PlayerController::AngleBetween2Positions(Vec2 origin, Vec2 ending) {
    const Vec2 d = ending - origin;
    return Rotate({1, 0}, std::atan2(d.y, d.x) * kRad2Deg);
}

Vec2 PlayerController::RadianToVector2(float radian) {
    return {std::cos(radian), std::sin(radian)};
}

// 90 degrees with length 2 gives (0, 2), up to rounding.
Vec2 PlayerController::DegreeToVector2(float degree, float length) {
    return RadianToVector2(degree * kDeg2Rad) * length;
}

// Stored colours count from 1, so index 3 reads entry 2, the orange {255, 72, 0}. Other values
// give white.
Color PlayerController::BodyColor(int index) {
    if (index < 1 || index > static_cast<int>(kBodyColors.size())) return Color(1, 1, 1, 1);
    const auto& rgb = kBodyColors[static_cast<size_t>(index - 1)];
    return Color::FromBytes(rgb[0], rgb[1], rgb[2], 255);
}

void PlayerController::SetColor() {
    const int index = settings().GetInt(GameKeys::kPlayerColor);
    // Unlike BodyColor, an index out of range leaves the sprite's own colour as it is and does not
    // turn it white.
    if (index < 1 || index > static_cast<int>(kBodyColors.size())) return;
    auto* body = GetComponent<SpriteRenderer>();
    if (!body) return;
    body->color = BodyColor(index);
}

// Runs once: the flag set at the end makes later calls return, and it also stops walking and
// targeting in Update.
void PlayerController::EndLevelAnimation() {
    if (EndLevel) return;
    scene().Destroy(scene().Find("PlayerDustEffect"));
    if (auto* anim = GetComponent<Animator>()) anim->Play("PlayerAnimator");
    EndLevel = true;
}

void PlayerController::GetDamage() {
    // A dead player takes no more hits (the death sequence runs once).
    if (blinking || vanishMode || dead_) return;
    SendMessage(scene().Find("AudioManager"), "PlayerHurt");
    SendMessage(camera ? camera->gameObject() : nullptr, kShakeMessage, Vec2{20, 7});
    PadRumble(engine(), kHitRumble, kHitRumbleSeconds);
    health -= 1;
    // Sent after the subtraction, so the display gets the new health.
    SendMessage(scene().Find("hubby"), kChangeAnimations, health);
    if (health <= 0) Die();
    // Also reached after a fatal hit, but ChangeAlphas does nothing once health is zero.
    StartRoutine("BlinkCoroutine");
}

// Keeps the player from being hit for 20 steps of 0.12 seconds, about 2.4 seconds. Even steps dim
// the body, odd steps show it fully.
Routine PlayerController::BlinkCoroutine() {
    blinking = true;
    float level = -0.2f;
    for (int i = 0; i < 20; ++i) {
        // Vanishing takes over the sprites: the blink sets their faint look and ends early. Hits
        // stay blocked because vanishMode does that too.
        if (vanishMode) {
            ChangeAlphas(0.3f, 0.3f, 0.3f);
            blinking = false;
            co_return;
        }
        if (i % 2 == 0) {
            // The dimmed level climbs from -0.1, drawn as 0, to 0.8 at the tenth dimmed step, so
            // the flicker weakens toward the end.
            level += 0.1f;
            ChangeAlphas(level, 1, 1);
        } else {
            ChangeAlphas(1, 1, 1);
        }
        co_await Wait(0.12f);
    }
    blinking = false;
}

// Takes the direction of the push in degrees. It is ignored while blinking is set, so for a single
// blow the order of this call and GetDamage matters.
void PlayerController::GetMeleeRecoil(float rotation) {
    if (blinking || vanishMode || dead_) return;
    StartRoutine("MeleeRecoilCR", RadianToVector2(rotation * kDeg2Rad));
}

// A knock-back step as a direct displacement, cut short by a wall in the way so the blow can never
// carry the player out of the arena.
Vec2 PlayerController::KnockBackStep(Vec2 dir) {
    // A zero step returns here, before the division by length below.
    const float length = dir.Length();
    if (!rb || length <= 0) return dir;
    const auto* circle = GetComponent<CircleCollider2D>();
    // The radius is scaled by the object's world scale; without a circle collider 0.5 stands in.
    const float radius = circle ? circle->radius * std::fabs(gameObject()->lossyScale().x) : 0.5f;
    // The ray starts at the body's centre, so it is longer than the step by one radius to notice a
    // wall that the edge would touch.
    for (const RaycastHit2D& hit :
         Physics2D::RaycastAll(scene(), rb->position(), dir / length, length + radius)) {
        if (!hit.gameObject || hit.gameObject->tag != "Wall" || hit.collider->isTrigger) continue;
        // With radius 0.5, a step of 1 and a wall 1.2 away, 0.7 of the step remains; at 0.3 none
        // does. The first solid wall in the list decides, which relies on hits being ordered by
        // distance.
        return dir * (std::max(0.0f, hit.distance - radius) / length);
    }
    return dir;
}

// Pushes for 50 frames, about 1.7 seconds at 30 frames per second. Dividing dir by a growing
// factor slows the push: from length 1 the steps are 1, 1, 0.990, 0.971 and so on.
Routine PlayerController::MeleeRecoilCR(Vec2 dir) {
    float factor = 1;
    for (int i = 0; i < 50; ++i) {
        if (rb) rb->SetPosition(rb->position() + KnockBackStep(dir));
        Walk();
        dir = dir / factor;
        // The factor grows quickly up to about 1.2 and then ten times more slowly.
        factor += factor < 1.2f ? 0.01f : 0.001f;
        co_await NextFrame();  // one knock-back step a frame
    }
}

// The amount passed in is not used: each call restores one point, up to maxHealth.
void PlayerController::GetHealing(float) {
    // Healing cannot bring a dead player back.
    if (dead_) return;
    SendMessage(scene().Find("AudioManager"), "healtt");
    health = std::min(maxHealth, health + 1);
    SendMessage(scene().Find("hubby"), kChangeAnimations, health);
}

void PlayerController::GrabCoin(int multiplier) {
    GameObject* text = coinsText.get();
    if (text) {
        if (auto* anim = text->GetComponent<Animator>()) anim->Play("CoinTextBounce", -1, 0);
    }
    // The argument is added as it is: 5 means five more coins. They count even when no text object
    // was found.
    coins += multiplier;
    if (text) {
        const std::string shown = std::to_string(coins) + "$";
        // The counter may be a text in the world or one in the UI; the first kind found is
        // updated.
        if (auto* wt = text->GetComponent<WorldText>()) {
            wt->text = shown;
        } else if (auto* ut = text->GetComponent<UIText>()) {
            ut->text = shown;
        }
    }
}

// Works on the current speed, so calls build up: 1.5 twice makes 2.25 times the speed, unless the
// clamp stops it.
void PlayerController::SpeedUp(float i) {
    SetClamped(*this, &PlayerController::moveSpeed, moveSpeed * i);
}

void PlayerController::SpeedRecover() {
    // Undoes all earlier calls of SpeedUp at once, because it returns to the speed saved in Start.
    moveSpeed = moveSpeedBase;
}

void PlayerController::SetLifeSteal(bool i) {
    lifeStealMode = i;
}

// Sets blinking along with vanishMode, so hits and knock-back are blocked from the first moment.
// Switching it off clears both and makes body, weapon and hat opaque again.
void PlayerController::SetVanish(bool i) {
    const float x = i ? 0.3f : 1.0f;
    ChangeAlphas(x, x, x);
    blinking = i;
    vanishMode = i;
}

// While set, Update no longer calls UseWeapon, so stick, mouse and taps do not reach the weapon.
void PlayerController::SetAllDirections(bool i) {
    allDirectionsBool = i;
}

void PlayerController::Die() {
    if (dead_) return;
    // Set before anything else, so that a message sent below cannot start the sequence a second
    // time.
    dead_ = true;
    Scene& s = scene();
    s.Destroy(s.Find("PlayerDustEffect"));
    SendMessage(s.Find("AudioManager"), "PlayerRIP");
    SendMessage(s.Find("MusicManager"), "CalmDown");
    SendMessage(s.Find("AudioManager"), "CalmDown");
    SendMessage(s.Find("Main Camera"), "setAberrationToCero");
    if (playerExplosion) s.Instantiate(*playerExplosion, gameObject()->position(), 0);
    if (GameObject* p = portal.get()) {
        p->SetActive(true);
        // The portal object becomes active but stays unseen, since its sprite is switched off
        // straight away.
        if (auto* sprite = p->GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
    }
    SendMessage(s.Find("PortalContainer"), "Activarse");
    SendMessage(s.Find("Succionador"), "PDF");
    if (GameObject* bar = s.Find("BHC2")) s.Destroy(bar);
    s.Destroy(weapon.get());
    s.Destroy(hat_.get());
    // A knock-back in progress would keep moving the dead body (and the camera that follows it).
    StopRoutine("MeleeRecoilCR");
    // The player's object itself stays in the scene: collider, sprite and this component are
    // disabled, while weapon and hat are destroyed.
    if (auto* collider = GetComponent<CircleCollider2D>()) collider->SetEnabled(false);
    if (auto* body = GetComponent<SpriteRenderer>()) body->SetEnabled(false);
    SetEnabled(false);
}

// Sets the opacity of body, weapon and hat, in that order. At zero health it does nothing, so a
// blink still running cannot alter a dead player's sprites.
void PlayerController::ChangeAlphas(float a, float b, float c) {
    if (health <= 0) return;
    SetAlpha(GetComponent<SpriteRenderer>(), a);
    SetAlpha(SpriteOf(weaponSprite.get()), b);
    SetAlpha(SpriteOf(hat_.get()), c);
}

// The index must be 0 to 6, as the caller has to ensure. The list holds pointers to the fields, so
// no reference is copied, and an unset slot gives null.
GameObject* PlayerController::WeaponTemplate(int index) const {
    const std::array<const Ref<GameObject>*, 7> list = {&weaponPrefab1, &weaponPrefab2, &weaponPrefab3,
                                                        &weaponPrefab4, &weaponPrefab5, &weaponPrefab6,
                                                        &weaponPrefab7};
    return list[static_cast<size_t>(index)]->get();
}

// The index must be 0 to 12, under the same terms as in WeaponTemplate.
GameObject* PlayerController::HatTemplate(int index) const {
    const std::array<const Ref<GameObject>*, 13> list = {
        &hatPref1, &hatPref2, &hatPref3,  &hatPref4,  &hatPref5,  &hatPref6, &hatPref7,
        &hatPref8, &hatPref9, &hatPref10, &hatPref11, &hatPref12, &hatPref13};
    return list[static_cast<size_t>(index)]->get();
}

// Registers fields, methods and routines under text names; renaming a member does not rename its
// entry here.
void PlayerController::Describe(ClassInfo<PlayerController>& c) {
    c.Field("maxHealth", &PlayerController::maxHealth).Range(range::kHealth);
    c.Field("health", &PlayerController::health).Range(range::kHealth);
    c.Field("moveSpeed", &PlayerController::moveSpeed).Range(range::kSpeed);
    c.Field("moveSpeedBase", &PlayerController::moveSpeedBase).Range(range::kSpeed);
    c.Field("blinking", &PlayerController::blinking);
    c.Field("playerExplosion", &PlayerController::playerExplosion);
    c.Field("fireRateEffect", &PlayerController::fireRateEffect);
    c.Field("rb", &PlayerController::rb);
    c.Field("joystickL", &PlayerController::joystickL);
    c.Field("joystickR", &PlayerController::joystickR);
    c.Field("camera", &PlayerController::camera);
    c.Field("weapon", &PlayerController::weapon);
    c.Field("target", &PlayerController::target);
    c.Field("layer_mask", &PlayerController::layer_mask).Range(range::kLayerMask);
    c.Field("healthImage", &PlayerController::healthImage);
    c.Field("coins", &PlayerController::coins).Range(range::kMoney);
    c.Field("coinsText", &PlayerController::coinsText);
    c.Field("lifeStealMode", &PlayerController::lifeStealMode);
    c.Field("vanishMode", &PlayerController::vanishMode);
    c.Field("allDirectionsBool", &PlayerController::allDirectionsBool);
    c.Field("weaponSprite", &PlayerController::weaponSprite);
    c.Field("weaponPrefab1", &PlayerController::weaponPrefab1);
    c.Field("weaponPrefab2", &PlayerController::weaponPrefab2);
    c.Field("weaponPrefab3", &PlayerController::weaponPrefab3);
    c.Field("weaponPrefab4", &PlayerController::weaponPrefab4);
    c.Field("weaponPrefab5", &PlayerController::weaponPrefab5);
    c.Field("weaponPrefab6", &PlayerController::weaponPrefab6);
    c.Field("weaponPrefab7", &PlayerController::weaponPrefab7);
    c.Field("hatPref1", &PlayerController::hatPref1);
    c.Field("hatPref2", &PlayerController::hatPref2);
    c.Field("hatPref3", &PlayerController::hatPref3);
    c.Field("hatPref4", &PlayerController::hatPref4);
    c.Field("hatPref5", &PlayerController::hatPref5);
    c.Field("hatPref6", &PlayerController::hatPref6);
    c.Field("hatPref7", &PlayerController::hatPref7);
    c.Field("hatPref8", &PlayerController::hatPref8);
    c.Field("hatPref9", &PlayerController::hatPref9);
    c.Field("hatPref10", &PlayerController::hatPref10);
    c.Field("hatPref11", &PlayerController::hatPref11);
    c.Field("hatPref12", &PlayerController::hatPref12);
    c.Field("hatPref13", &PlayerController::hatPref13);
    c.Field("EndLevel", &PlayerController::EndLevel);
    c.Field("portal", &PlayerController::portal);
    c.Field("slowed", &PlayerController::slowed).Range(range::kOffset);

    c.Method("UseWeapon", &PlayerController::UseWeapon);
    c.Method("SetColor", &PlayerController::SetColor);
    c.Method("EndLevelAnimation", &PlayerController::EndLevelAnimation);
    c.Method("GetDamage", &PlayerController::GetDamage);
    c.Method("GetMeleeRecoil", &PlayerController::GetMeleeRecoil);
    c.Method("GetHealing", &PlayerController::GetHealing);
    c.Method("GrabCoin", &PlayerController::GrabCoin);
    c.Method("SpeedUp", &PlayerController::SpeedUp);
    c.Method("SpeedRecover", &PlayerController::SpeedRecover);
    c.Method("SetLifeSteal", &PlayerController::SetLifeSteal);
    c.Method("SetVanish", &PlayerController::SetVanish);
    c.Method("SetAllDirections", &PlayerController::SetAllDirections);
    c.Method("Die", &PlayerController::Die);
    // StartRoutine and StopRoutine ask for these routines by the same strings, so a change must be
    // made in both places.
    c.Routine("BlinkCoroutine", &PlayerController::BlinkCoroutine);
    c.Routine("MeleeRecoilCR", &PlayerController::MeleeRecoilCR);
}
