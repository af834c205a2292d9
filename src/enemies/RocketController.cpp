/*
 * Flies a rocket that homes, then goes straight, and ends in one explosion. Start launches it and
 * sets the fuse; Update counts frames and either steers or holds the heading; trigger contacts,
 * the fuse or another rocket's message lead to Exploit. Exploit hides the rocket and leaves its
 * removal to AutoDestruction. Parried changes the target, speed and turn rate in place, so the
 * same Update and Steer then carry the rocket back.
 */
#include "enemies/RocketController.h"

#include <cmath>

#include "arena/BoxScript.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr int kBaseHoming = 250;
constexpr float kFuse = 8;
constexpr float kSpentLife = 5;
constexpr float kParriedSpeed = 50;
constexpr float kParriedTurnRate = 800;
const Msg kExploit("Exploit");

// The unit vector the object points along: a rotation of 0 gives (1, 0) and 90 gives (0, 1).
Vec2 XAxis(const GameObject& o) {
    const float r = o.rotation() / kRadToDeg;
    return {std::cos(r), std::sin(r)};
}
}  // namespace

void RocketController::Describe(ClassInfo<RocketController>& c) {
    c.Field("isParried", &RocketController::isParried);
    c.Field("damage", &RocketController::damage).Range(range::kHealth);
    c.Field("speed", &RocketController::speed).Range(range::kSpeed);
    c.Field("rb", &RocketController::rb);
    c.Field("cont", &RocketController::cont).Range(range::kFrames);
    c.Field("player", &RocketController::player);
    c.Field("playerTransform", &RocketController::playerTransform);
    c.Field("rotateSpeed", &RocketController::rotateSpeed).Range(range::kTurnSpeed);
    c.Field("explosion", &RocketController::explosion);
    c.Field("shooter", &RocketController::shooter);
    c.Field("aux", &RocketController::aux).Range(range::kFrames);
    c.Field("rocketDust", &RocketController::rocketDust);
    c.Field("invulnerable", &RocketController::invulnerable);
    c.Field("rocketCollisionBetween", &RocketController::rocketCollisionBetween);
    c.Field("vorn", &RocketController::vorn);
    c.Field("isElement", &RocketController::isElement);
    c.Field("animationName", &RocketController::animationName).Asset("state");
    c.Field("MakeEmane", &RocketController::MakeEmane);
    c.Method("Parried", &RocketController::Parried);
    c.Method("Exploit", &RocketController::Exploit);
    c.Method("AutoDestruction", &RocketController::AutoDestruction);
    c.Method("ActiveCollider", &RocketController::ActiveCollider);
}

void RocketController::Start() {
    static const Msg kShootEmane("ShootEmane");
    if (MakeEmane) SendMessage(scene().Find("AudioManager"), kShootEmane);
    if (isElement && vorn) {
        if (auto* anim = vorn->GetComponent<Animator>()) anim->Play(animationName);
    }
    player = scene().Find("Player");
    playerTransform = player;
    rb = GetComponent<Rigidbody2D>();
    if (rb) rb->SetVelocity(XAxis(*gameObject()) * speed);
    // The fuse explodes a rocket that has hit nothing for 8 seconds; Parried cancels it.
    Invoke(kExploit, kFuse);
}

void RocketController::Update() {
    ++cont;
    if (!rb) return;
    // cont is raised before this test, so from 0 and with aux 0 the rocket steers while cont is 1
    // to 249 and flies straight from 250 on.
    if (cont < aux + kBaseHoming) {
        Steer();
        return;
    }
    // Without this reset the last turn given by Steer could go on bending the straight flight.
    rb->SetAngularVelocity(0);
    rb->SetVelocity(XAxis(*gameObject()) * speed);
}

void RocketController::Steer() {
    // A target that is gone leaves the rocket on its last heading.
    if (!playerTransform) return;
    const Vec2 d = (playerTransform->position().xy() - rb->position()).Normalized();
    const Vec2 x = XAxis(*gameObject());
    // The cross product of heading and target direction is the sine of the angle between them, and
    // its sign picks the shorter way round. With rotateSpeed 200, a target 30 degrees to the left
    // gives 200 * 0.5 = 100 degrees per second; one dead ahead or exactly behind gives 0.
    rb->SetAngularVelocity(rotateSpeed * (x.x * d.y - x.y * d.x));
    rb->SetVelocity(x * speed);
}

bool RocketController::exploded() const {
    auto* sprite = GetComponent<SpriteRenderer>();
    auto* poly = GetComponent<PolygonCollider2D>();
    const bool spriteOff = !sprite || !sprite->enabled();
    const bool colliderOff = !poly || !poly->enabled();
    // Both must be off: a visible rocket whose collider still waits for ActiveCollider counts as
    // live. A missing component counts as off.
    return spriteOff && colliderOff;
}

void RocketController::Exploit() {
    static const Msg kShootCollision("ShootCollision");
    static const Msg kShake("ShakeMessage");
    static const Msg kAutoDestruction("AutoDestruction");
    // Contacts, messages and the fuse can ask for the explosion more than once; this test keeps
    // the sound, effect and shake from repeating.
    if (exploded()) return;
    if (!isElement || random().Range(0, 1) == 0) SendMessage(scene().Find("AudioManager"), kShootCollision);
    if (explosion) scene().Instantiate(*explosion, gameObject()->position(), 0);
    // Switching off the sprite and the collider is also what makes exploded() true, so both belong
    // before the delayed removal.
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
    if (auto* poly = GetComponent<PolygonCollider2D>()) poly->SetEnabled(false);
    if (rocketDust) {
        if (auto* dust = rocketDust->GetComponentInChildren<ParticleSystem>(true)) dust->Stop();
    }
    SendMessage(scene().Find("Main Camera"), kShake, Vec2(15, 5));
    if (vorn) scene().Destroy(vorn.get());
    Invoke(kAutoDestruction, kSpentLife);
}

void RocketController::AutoDestruction() {
    scene().Destroy(gameObject());
}

void RocketController::ActiveCollider() {
    if (auto* poly = GetComponent<PolygonCollider2D>()) poly->SetEnabled(true);
}

void RocketController::OnTriggerEnter2D(Collider2D& other) {
    static const Msg kSendCollision("SendCollision");
    static const Msg kGetCritic("GetCritic");
    GameObject* o = other.gameObject();
    if (!o) return;
    if (o->tag == "Player") HitPlayer(o);
    if (o->tag == "Wall" && !invulnerable) {
        if (o && o->GetComponent<BoxScript>()) SendMessage(o, kSendCollision);
        Exploit();
    }
    if (o->tag == "Rocket") {
        auto* rival = o->GetComponent<RocketController>();
        // The flag on either rocket is enough to let the pair pass through each other. Otherwise
        // both explode, and a second request from the other rocket's own contact ends at the
        // exploded() test.
        if (!rocketCollisionBetween && !(rival && rival->rocketCollisionBetween)) {
            SendMessage(o, kExploit);
            Exploit();
            LogLine("colision de misiles rompe");
        }
    }
    // Before a parry an enemy contact does nothing, so a rocket can leave its shooter without
    // exploding on it.
    if (o->tag == "Enemy" && isParried) {
        SendMessage(o, kGetCritic, damage * 2);
        Exploit();
    }
}

void RocketController::HitPlayer(GameObject* other) {
    static const Msg kGetDamage("GetDamage");
    // A parried rocket, a raised shield or a vanished player lets the contact pass without damage
    // or explosion.
    if (isParried || scene().Find("Parry Shield(Clone)")) return;
    auto* pc = other->GetComponent<PlayerController>();
    if (pc && pc->vanishMode) return;
    gameObject()->SetParent(nullptr);
    invulnerable = false;
    if (pc) SendMessage(other, kGetDamage, damage);
    Exploit();
}

void RocketController::Parried() {
    static const Msg kParry("parryy");
    if (isParried) return;
    // Walls stop mattering from here on, and HitPlayer ignores the player once isParried is set.
    invulnerable = true;
    SendMessage(scene().Find("AudioManager"), kParry);
    gameObject()->SetParent(nullptr);
    speed = kParriedSpeed;
    isParried = true;
    rotateSpeed = kParriedTurnRate;
    // The way back has no time limit: without this the fuse from Start could explode the rocket
    // before it reaches the shooter.
    CancelInvoke(kExploit);
    // Turned around, heading back along the line it came on.
    gameObject()->SetRotation(gameObject()->rotation() + 180);
    if (rb) {
        rb->SetRotation(gameObject()->rotation());
        rb->SetVelocity(XAxis(*gameObject()) * speed);
    }
    if (shooter) {
        // cont is left alone, so the rocket homes on the shooter just for what remains of its
        // homing frames.
        player = shooter;
        playerTransform = shooter;
    } else {
        // With no shooter to home on, the count jumps ahead: with aux 0 the next update makes it
        // 251 and the rocket flies straight.
        cont = kBaseHoming;
    }
}
