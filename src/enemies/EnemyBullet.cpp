/*
 * Flies a straight shot that strikes once and can be parried back at enemies. Start launches it
 * along its own x axis; trigger contacts then go by tag to HitPlayer, HitWall or HitEnemy, which
 * share the hitted flag so that the first strike blocks the rest. isParried decides whom it may
 * hurt: the player before a parry, enemies after it. A strike hides the bullet through Spend, and
 * a set deathPosition makes Update hold it in place until its timed destruction.
 */
#include "enemies/EnemyBullet.h"

#include <cmath>

#include "arena/BoxScript.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kLifetime = 7;
constexpr float kLastResort = 30;
constexpr Color kParriedColor{1, 0, 0, 1};
const Msg kShootEmane("ShootEmane");
const Msg kShootCollision("ShootCollision");
const Msg kSetRotation("SetRotation");

// Turns the object's rotation in degrees into a unit vector: 0 gives (1, 0) and 90 gives about (0,
// 1).
Vec2 XAxis(const GameObject& o) {
    const float r = o.rotation() / kRadToDeg;
    return {std::cos(r), std::sin(r)};
}
}  // namespace

void EnemyBullet::Describe(ClassInfo<EnemyBullet>& c) {
    c.Field("damage", &EnemyBullet::damage).Range(range::kHealth);
    c.Field("speed", &EnemyBullet::speed).Range(range::kSpeed);
    c.Field("rb", &EnemyBullet::rb);
    c.Field("cont", &EnemyBullet::cont).Range(range::kFrames);
    c.Field("player", &EnemyBullet::player);
    c.Field("deathPosition", &EnemyBullet::deathPosition).Range(range::kCoordinate);
    c.Field("explosion", &EnemyBullet::explosion);
    c.Field("startExplosion", &EnemyBullet::startExplosion);
    c.Field("isParried", &EnemyBullet::isParried);
    c.Field("hitted", &EnemyBullet::hitted);
    c.Field("camera", &EnemyBullet::camera);
    c.Field("MakeEmane", &EnemyBullet::MakeEmane);
    c.Field("yaHiceEmane", &EnemyBullet::yaHiceEmane);
    c.Field("sniperBoss", &EnemyBullet::sniperBoss);
    c.Field("SniperBossBullet", &EnemyBullet::SniperBossBullet);
    c.Method("Parried", &EnemyBullet::Parried);
    c.Method("ParryFinal", &EnemyBullet::ParryFinal);
    c.Routine("CorrutinaAutoDestruccion", &EnemyBullet::CorrutinaAutoDestruccion);
}

void EnemyBullet::Start() {
    StartRoutine("CorrutinaAutoDestruccion");
    // Backs up the 7 s routine started above, should that not run to its end.
    scene().Destroy(gameObject(), kLastResort);
    camera = scene().Find("Main Camera");
    player = scene().Find("Player");
    rb = GetComponent<Rigidbody2D>();
    if (rb) rb->SetVelocity(XAxis(*gameObject()) * speed);
    if (startExplosion) {
        GameObject* fx = scene().Instantiate(*startExplosion, gameObject()->position(), 0);
        SendMessage(fx, kSetRotation, gameObject()->rotation());
    }
}

Routine EnemyBullet::CorrutinaAutoDestruccion() {
    // Counts from Start whether or not the bullet strikes: one spent after 2 s stays hidden for 5
    // s more.
    co_await Wait(kLifetime);
    scene().Destroy(gameObject());
}

void EnemyBullet::Update() {
    if (MakeEmane && !yaHiceEmane) {
        SendMessage(scene().Find("AudioManager"), kShootEmane);
        yaHiceEmane = true;
    }
    ++cont;
    // Spend leaves the velocity alone, so the body would drift on unless its position were written
    // back every frame.
    if (deathPosition != Vec3{}) gameObject()->SetPosition(deathPosition);
}

void EnemyBullet::OnTriggerEnter2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    if (!o) return;
    if (o->tag == "Player") HitPlayer(o);
    if (o->tag == "Wall") HitWall(o);
    if (o->tag == "Enemy") HitEnemy(o);
}

void EnemyBullet::HitPlayer(GameObject* other) {
    static const Msg kGetDamage("GetDamage");
    auto* pc = other->GetComponent<PlayerController>();
    // A vanished player lets the bullet pass without using it up, because this returns before
    // hitted is set.
    if ((pc && pc->vanishMode) || isParried || hitted) return;
    hitted = true;
    // A blinking player is still sent GetDamage and still uses up the bullet; only the effect and
    // the sound are left out.
    if (!pc || !pc->blinking) {
        ImpactEffect();
        if (MakeEmane) SendMessage(scene().Find("AudioManager"), kShootCollision);
    }
    SendMessage(other, kGetDamage, damage);
    // Left unpinned, a sniper boss's bullet keeps moving, though Spend hides it all the same.
    if (!sniperBoss) deathPosition = gameObject()->position();
    Spend();
}

void EnemyBullet::HitWall(GameObject* other) {
    static const Msg kSendCollision("SendCollision");
    if (hitted) return;
    if (MakeEmane) SendMessage(scene().Find("AudioManager"), kShootCollision);
    hitted = true;
    deathPosition = gameObject()->position();
    Spend();
    ImpactEffect();
    if (other && other->GetComponent<BoxScript>()) SendMessage(other, kSendCollision);
}

void EnemyBullet::HitEnemy(GameObject* other) {
    static const Msg kGetCritic("GetCritic");
    static const Msg kShake("ShakeMessage");
    if (!isParried || hitted) return;
    if (MakeEmane) SendMessage(scene().Find("AudioManager"), kShootCollision);
    hitted = true;
    deathPosition = gameObject()->position();
    Spend();
    SendMessage(other, kGetCritic, damage * 2);
    SendMessage(camera, kShake, Vec2(10, 2));
}

// Disables the parts instead of destroying the object, which a pending ParryFinal still needs.
void EnemyBullet::Spend() {
    if (auto* poly = GetComponent<PolygonCollider2D>()) poly->SetEnabled(false);
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
}

void EnemyBullet::ImpactEffect() {
    if (!explosion) return;
    GameObject* fx = scene().Instantiate(*explosion, gameObject()->position(), 0);
    SendMessage(fx, kSetRotation, gameObject()->rotation());
}

void EnemyBullet::Parried() {
    static const Msg kParry("parryy");
    static const Msg kParryFinal("ParryFinal");
    if (isParried) return;
    isParried = true;
    Vec3 scale = gameObject()->localScale();
    scale.x = -scale.x;
    gameObject()->SetLocalScale(scale);
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color = kParriedColor;
    // The rotation stays as it was; only the velocity and the mirrored x scale turn the bullet
    // round.
    if (rb) rb->SetVelocity(rb->velocity() * -1.0f);
    if (MakeEmane) SendMessage(scene().Find("AudioManager"), kParry);
    if (!sniperBoss) return;
    deathPosition = gameObject()->position();
    Spend();
    // The pin set above holds the bullet where it was parried, so the copy appears there 0.1 s
    // later.
    Invoke(kParryFinal, 0.1f);
}

void EnemyBullet::ParryFinal() {
    if (!SniperBossBullet) return;
    GameObject* copy =
        scene().Instantiate(*SniperBossBullet, gameObject()->position(), gameObject()->rotation());
    if (!copy) return;
    copy->SetLocalScale(gameObject()->localScale());
    if (auto* bullet = copy->GetComponent<EnemyBullet>()) {
        // The damage is copied undoubled, since HitEnemy doubles it: 3 here strikes as 6. Setting
        // the flag directly skips Parried, which would mirror the copied scale a second time.
        bullet->damage = damage;
        bullet->isParried = true;
    }
}
