#include "bosses/Boss7ContainerScript.h"

#include <algorithm>
#include <cmath>

#include "arena/KillCounter.h"
#include "bosses/BallsContainerScript.h"
#include "enemies/Enemy.h"
#include "enemies/RocketController.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerController.h"

namespace {

constexpr float kStartHealth = 4000;
constexpr float kStartSpin = 2;
constexpr float kFollowShare = 0.06f;
constexpr int kFallenKillCount = 1000;  // past any kill target: the next counted kill opens the exit
constexpr float kFallenSpin = 1;
const Vec2 kAttackShake{15, 25};

// The attacks by draw; 1 and 5 are both the columns.
const Msg kAttacks[6] = {Msg("Scatter"), Msg("Columns"), Msg("Axes"),
                         Msg("Wind"),    Msg("Spray"),   Msg("Columns")};
constexpr int kSprayDraw = 4;

// An angle brought into (-180, 180], so a turn back to none takes the short way.
float Wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

Vec3 Toward(Vec3 from, Vec3 to, float share) {
    return from + (to - from) * share;
}

}  // namespace

void Boss7ContainerScript::Describe(ClassInfo<Boss7ContainerScript>& c) {
    c.Field("player", &Boss7ContainerScript::player);
    c.Field("FIRE", &Boss7ContainerScript::FIRE);
    c.Field("WATER", &Boss7ContainerScript::WATER);
    c.Field("EARTH", &Boss7ContainerScript::EARTH);
    c.Field("WIND", &Boss7ContainerScript::WIND);
    c.Field("health", &Boss7ContainerScript::health).Range(range::kHealth);
    c.Field("fireball", &Boss7ContainerScript::fireball);
    c.Field("earthball", &Boss7ContainerScript::earthball);
    c.Field("waterball", &Boss7ContainerScript::waterball);
    c.Field("windball", &Boss7ContainerScript::windball);
    c.Field("ballContainer", &Boss7ContainerScript::ballContainer);
    c.Field("AxePrefab", &Boss7ContainerScript::AxePrefab);
    c.Field("windEffect", &Boss7ContainerScript::windEffect);
    c.Field("waterExplosion", &Boss7ContainerScript::waterExplosion);
    c.Method("GetDamage", &Boss7ContainerScript::GetDamage);
    c.Routine("Corrutina", &Boss7ContainerScript::Corrutina);
    c.Routine("ChangeRotate", &Boss7ContainerScript::ChangeRotate);
    c.Routine("SelectAtacks", &Boss7ContainerScript::SelectAtacks);
    c.Routine("Scatter", &Boss7ContainerScript::Scatter);
    c.Routine("Columns", &Boss7ContainerScript::Columns);
    c.Routine("Axes", &Boss7ContainerScript::Axes);
    c.Routine("Wind", &Boss7ContainerScript::Wind);
    c.Routine("Spray", &Boss7ContainerScript::Spray);
}

void Boss7ContainerScript::Start() {
    if (!player) player = scene().Find("Player");
    fireStartPos = FIRE ? FIRE->localPosition() : Vec3{};
    waterStartPos = WATER ? WATER->localPosition() : Vec3{};
    earthStartPos = EARTH ? EARTH->localPosition() : Vec3{};
    windStartPos = WIND ? WIND->localPosition() : Vec3{};
    rotateSpeed = kStartSpin;
    health = kStartHealth;
    // No spawn point makes this boss, so it raises its own bar, full, as it arrives.
    SendMessage(scene().Find("BossHealthContainer"), "ActiveBar", WholePart(health));
    StartRoutine("Corrutina");
    StartRoutine("SelectAtacks");
    StartRoutine("ChangeRotate");
}

Vec3 Boss7ContainerScript::StartPositionOf(const GameObject* orb) const {
    if (!orb) return {};
    if (orb == FIRE.get()) return fireStartPos;
    if (orb == WATER.get()) return waterStartPos;
    if (orb == EARTH.get()) return earthStartPos;
    if (orb == WIND.get()) return windStartPos;
    return {};
}

// ---- Following and spinning ----------------------------------------------------------------------

void Boss7ContainerScript::Follow(float share) {
    if (!player) return;
    gameObject()->SetPosition(Toward(gameObject()->position(), player->position(), share));
}

Routine Boss7ContainerScript::Corrutina() {
    for (;;) {
        co_await NextFixedStep();
        Follow(kFollowShare);
        gameObject()->SetLocalRotation(Wrapped(gameObject()->localRotation() + rotateSpeed));
    }
}

Routine Boss7ContainerScript::ChangeRotate() {
    for (;;) {
        co_await Wait(15);
        for (int i = 0; i < 40; ++i) {
            rotateSpeed += static_cast<float>(sign) * 0.1f;
            co_await Wait(0.2f);
        }
        sign = -sign;
    }
}

// ---- The attack cycle ----------------------------------------------------------------------------

// Each attack is its own routine, started by its name (the fall stops it by that name); the cycle goes
// on at the first physics step after it has ended.
Routine Boss7ContainerScript::SelectAtacks() {
    co_await Wait(4);
    for (;;) {
        co_await Wait(0.1f);
        randomcito = random().Range(0, 5);
        const Msg attack = kAttacks[randomcito];
        StartRoutine(attack);
        co_await WaitForRoutine(attack);
        // The spray keeps its own 3 s of rest.
        if (randomcito != kSprayDraw) co_await Wait(3);
    }
}

// FIRE, WATER, WIND, EARTH by a draw of 0 to 3.
GameObject* Boss7ContainerScript::OrbFor(int pick) const {
    const Ref<GameObject>* orbs[4] = {&FIRE, &WATER, &WIND, &EARTH};
    return pick >= 0 && pick < 4 ? orbs[pick]->get() : nullptr;
}

GameObject* Boss7ContainerScript::BallOf(const GameObject* orb) const {
    if (!orb) return nullptr;
    if (orb == FIRE.get()) return fireball.get();
    if (orb == WATER.get()) return waterball.get();
    if (orb == EARTH.get()) return earthball.get();
    if (orb == WIND.get()) return windball.get();
    return nullptr;
}

// One free ball of the orb's element, in a random direction; every ball names FIRE as its shooter.
GameObject* Boss7ContainerScript::Throw(GameObject* orb, float speed, float damage) {
    GameObject* ball = BallOf(orb);
    const float turn = static_cast<float>(random().Range(0, 359));
    if (!ball) return nullptr;
    GameObject* copy = scene().Instantiate(*ball, orb->position(), turn);
    if (auto* rocket = copy->GetComponent<RocketController>()) {
        rocket->speed = speed;
        rocket->damage = damage;
        rocket->shooter = FIRE;
        rocket->rocketCollisionBetween = false;
    }
    return copy;
}

Routine Boss7ContainerScript::Scatter() {
    SendMessage(scene().Find("Main Camera"), "ShakeMessage", kAttackShake);
    co_await Wait(1);
    for (int shot = 0; shot < random().Range(10, 15); ++shot) {
        GameObject* orb = OrbFor(random().Range(0, 3));
        Throw(orb, static_cast<float>(random().Range(8, 9)), 30);
        co_await Wait(0.5f);
    }
}

Routine Boss7ContainerScript::Spray() {
    SendMessage(scene().Find("Main Camera"), "ShakeMessage", kAttackShake);
    co_await Wait(1);
    GameObject* orb = OrbFor(random().Range(0, 3));
    for (int shot = 0; shot < 2 * random().Range(5, 7); ++shot) {
        Throw(orb, static_cast<float>(random().Range(20, 24)), 50);
        co_await Wait(0.7f);
    }
    co_await Wait(3);
}

// ---- Columns -------------------------------------------------------------------------------------

// One step of lining up: the turns fade out and the orbs glide to their places along the top.
void Boss7ContainerScript::LineUpStep() {
    GameObject* self = gameObject();
    self->SetLocalRotation(Wrapped(self->localRotation()) * 0.9f);
    const std::pair<const Ref<GameObject>*, Vec3> places[4] = {{&WIND, boss7::kWindRow},
                                                               {&FIRE, boss7::kFireRow},
                                                               {&EARTH, boss7::kEarthRow},
                                                               {&WATER, boss7::kWaterRow}};
    for (const auto& [orbRef, place] : places) {
        GameObject* orb = orbRef->get();
        if (!orb) continue;
        orb->SetRotation(Wrapped(orb->rotation()) * 0.9f);
        orb->SetPosition(Toward(orb->position(), place, 0.05f));
    }
}

// One step of the way back: the orbs return to their places around the container, which closes in on
// the player.
void Boss7ContainerScript::ReturnStep() {
    for (GameObject* orb : {FIRE.get(), WATER.get(), EARTH.get(), WIND.get()}) {
        if (orb) orb->SetLocalPosition(Toward(orb->localPosition(), StartPositionOf(orb), 0.06f));
    }
    Follow(0.1f);
}

void Boss7ContainerScript::SendColumn(GameObject* orb) {
    if (!orb || !ballContainer) return;
    GameObject* copy = scene().Instantiate(*ballContainer, orb->position(), 0);
    if (auto* column = copy->GetComponentInChildren<BallsContainerScript>(true)) {
        column->ball = BallOf(orb);
        column->myShooter = orb;
    }
}

Routine Boss7ContainerScript::Columns() {
    StopRoutine("ChangeRotate");
    StopRoutine("Corrutina");
    for (int i = 0; i < 100; ++i) {
        LineUpStep();
        co_await NextFixedStep();
    }
    for (int volley = 0; volley < random().Range(4, 5); ++volley) {
        // One of WIND, FIRE and EARTH sits the volley out; WATER always sends its column.
        const int out = random().Range(0, 2);
        if (out != 0) SendColumn(WIND.get());
        if (out != 1) SendColumn(FIRE.get());
        if (out != 2) SendColumn(EARTH.get());
        SendColumn(WATER.get());
        co_await Wait(2);
    }
    for (int i = 0; i < 90; ++i) {
        ReturnStep();
        co_await NextFixedStep();
    }
    StartRoutine("ChangeRotate");
    StartRoutine("Corrutina");
}

// ---- Axes and wind -------------------------------------------------------------------------------

Routine Boss7ContainerScript::Axes() {
    for (GameObject* orb : {EARTH.get(), FIRE.get()}) {
        if (orb && AxePrefab) scene().Instantiate(*AxePrefab, orb->position(), 0);
    }
    SendMessage(scene().Find("AudioManager"), "dashh");
    co_await Wait(6);
}

PlayerController* Boss7ContainerScript::Player() const {
    return player ? player->GetComponent<PlayerController>() : nullptr;
}

ParticleSystem* Boss7ContainerScript::WindParticles() const {
    return windEffect ? windEffect->GetComponentInChildren<ParticleSystem>(true) : nullptr;
}

// Every fourth or fifth explosion falls on the player; the others anywhere within 30 units of it.
void Boss7ContainerScript::DropWaterExplosion(int& c) {
    ++c;
    const int o = random().Range(7, 9);
    Vec3 at = player ? player->position() : gameObject()->position();
    if (c < o) {
        const float dx = random().Range(-30.0f, 30.0f);
        const float dy = random().Range(-30.0f, 30.0f);
        at = at + Vec3{dx, dy, 0};
        ++c;
    } else {
        c = 0;
    }
    if (waterExplosion) scene().Instantiate(*waterExplosion, at, 0);
}

Routine Boss7ContainerScript::Wind() {
    const boss7::WindSetup& wind = boss7::kWinds[random().Range(0, 3)];
    if (windEffect) {
        windEffect->SetPosition(wind.position);
        windEffect->SetRotation(wind.rotation);
    }
    if (ParticleSystem* particles = WindParticles()) particles->Play();
    if (PlayerController* pc = Player()) pc->slowed = wind.push;
    windBlowing_ = true;
    int c = 0;
    for (int blast = 0; blast < random().Range(50, 79); ++blast) {
        DropWaterExplosion(c);
        co_await Wait(random().Range(0.1f, 0.3f));
    }
    if (ParticleSystem* particles = WindParticles()) particles->Stop();
    co_await Wait(0.5f);
    EndWind();
}

void Boss7ContainerScript::EndWind() {
    if (!windBlowing_) return;
    windBlowing_ = false;
    if (ParticleSystem* particles = WindParticles()) particles->Stop();
    if (PlayerController* pc = Player()) pc->slowed = {0, 0};
}

// ---- Shared health -------------------------------------------------------------------------------

void Boss7ContainerScript::GetDamage(float i) {
    health -= i;
    if (health > 0) return;
    Fall();
}

void Boss7ContainerScript::Fall() {
    // Never lowered: a later hit on the fallen boss repeats the fall but leaves the kills that followed
    // the first one counted.
    if (KillCounter* counter = KillCounter::Of(scene())) counter->RaiseTo(kFallenKillCount);
    if (GameObject* bar = scene().Find("BossHealthContainer")) scene().Destroy(bar);
    ClearField();
    StopRoutine("SelectAtacks");
    StopRoutine("ChangeRotate");
    for (const Msg& attack : kAttacks) StopRoutine(attack);
    // A wind cut short by the fall stops pushing the player.
    EndWind();
    rotateSpeed = rotateSpeed >= 0 ? kFallenSpin : -kFallenSpin;
    // The fallen container keeps following the player, also when it fell while its orbs were lined up.
    if (!IsRoutineRunning("Corrutina")) StartRoutine("Corrutina");
    KillOrbs();
}

void Boss7ContainerScript::ClearField() {
    for (GameObject* enemy : scene().FindAllWithTag("Enemy")) SendMessage(enemy, "Die", 2);
}

void Boss7ContainerScript::KillOrbs() {
    for (GameObject* orb : {FIRE.get(), WATER.get(), WIND.get(), EARTH.get()}) {
        if (!orb) continue;
        if (auto* enemy = orb->GetComponent<Enemy>()) enemy->health = 0;
        SendMessage(orb, "Die", 5);
    }
}
