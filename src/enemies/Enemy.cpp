/*
 * Gives enemies their shared life cycle: set-up, hits, death with its drops, and walking. Hits
 * from GetDamage and GetCritic meet in Hit, which lowers health, calls Die at zero and starts a
 * colour flash through timed calls. Behaviour that differs between enemies is handed to the
 * FighterKind objects that match this one, at set-up, on a hit and at death, where one kind may
 * take over entirely. Movement starts in WalkFunction, which picks a routine that pushes the body
 * frame by frame. The flags killCounterFlag and dropFlag keep a death from being counted or paid
 * twice.
 */
#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>

#include "arena/KillCounter.h"
#include "enemies/FighterKinds.h"
#include "platform/core/Core.h"
#include "platform/core/FloatText.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "player/PlayerController.h"
#include "progress/GameKeys.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr int kCoinsOnDeath = 5;
constexpr float kRedAfter = 0.015f;     // white first, then red...
constexpr float kReturnAfter = 0.035f;  // ...then the start colour, 0.05 s after the hit
constexpr float kMarkerTime = 0.02f;

}  // namespace

void Enemy::Describe(ClassInfo<Enemy>& c) {
    c.Field("health", &Enemy::health).Range(range::kHealth);
    c.Field("healthMax", &Enemy::healthMax).Range(range::kHealth);
    c.Field("configAccomodate", &Enemy::configAccomodate);
    c.Field("player", &Enemy::player);
    c.Field("playerTransform", &Enemy::playerTransform);
    c.Field("rb", &Enemy::rb);
    c.Field("color", &Enemy::color);
    c.Field("explosion", &Enemy::explosion);
    c.Field("audioManager", &Enemy::audioManager);
    c.Field("sr", &Enemy::sr);
    c.Field("target", &Enemy::target);
    c.Field("targetSR", &Enemy::targetSR);
    c.Field("accomodateFlag", &Enemy::accomodateFlag);
    c.Field("accomodateCont", &Enemy::accomodateCont).Range(range::kFrames);
    c.Field("floatingText", &Enemy::floatingText);
    c.Field("vornPrefab", &Enemy::vornPrefab);
    c.Field("coinPrefab", &Enemy::coinPrefab);
    c.Field("pixelExplosion", &Enemy::pixelExplosion);
    c.Field("isWalker", &Enemy::isWalker);
    c.Field("isWalkerFar", &Enemy::isWalkerFar);
    c.Field("isWalkerClose", &Enemy::isWalkerClose);
    c.Field("moveSpeed", &Enemy::moveSpeed).Range(range::kSpeed);
    c.Field("canBounce", &Enemy::canBounce);
    c.Field("bounceTimer", &Enemy::bounceTimer).Range(range::kFrames);
    c.Field("OnlyDash", &Enemy::OnlyDash);
    c.Field("dashSpeed", &Enemy::dashSpeed).Range(range::kForce);
    c.Field("isBoss", &Enemy::isBoss);
    c.Field("BossSmall", &Enemy::BossSmall);
    c.Field("BossBig", &Enemy::BossBig);
    c.Field("isBoss3", &Enemy::isBoss3);
    c.Field("boss3Splash", &Enemy::boss3Splash);
    c.Field("BOSS3MAX", &Enemy::BOSS3MAX);
    c.Field("parrySmall", &Enemy::parrySmall);
    c.Field("isTheBoss3Max", &Enemy::isTheBoss3Max);
    c.Field("isHealer", &Enemy::isHealer);
    c.Field("enemyVorn", &Enemy::enemyVorn);
    c.Field("isBoss5", &Enemy::isBoss5);
    c.Field("isBoss7", &Enemy::isBoss7);
    c.Field("YANOQUIEROPROGRAMAR", &Enemy::YANOQUIEROPROGRAMAR);
    c.Field("Boss8final", &Enemy::Boss8final);

    c.Method("GetDamage", &Enemy::GetDamage);
    c.Method("GetCritic", &Enemy::GetCritic);
    c.Method("Die", &Enemy::Die);
    c.Method("Targeted", &Enemy::Targeted);
    c.Method("TargetOff", &Enemy::TargetOff);
    c.Method("RedColor", &Enemy::RedColor);
    c.Method("Accomodate", &Enemy::Accomodate);
    c.Method("WalkFunction", &Enemy::WalkFunction);
    c.Method("WalkToPlayer", &Enemy::WalkToPlayer);
    c.Method("WalkToRandomPlace", &Enemy::WalkToRandomPlace);
    c.Routine("WalkCoroutine", &Enemy::WalkCoroutine);
    c.Routine("WalkRandomCoroutine", &Enemy::WalkRandomCoroutine);
    c.Routine("DashCoroutine", &Enemy::DashCoroutine);
    // Expands to one registration for each entry of kEnemyRoutineNames, so a name added to that
    // list is registered without a change here.
    DescribeRoutines(c, std::make_index_sequence<kEnemyRoutineNames.size()>());
    c.Method("ReturnColor", &Enemy::ReturnColor);
}

void Enemy::Start() {
    if (OnlyDash) dashSpeed *= 7;
    GetStarted();
    // Taken after GetStarted, so a change a kind makes to health in its Ready step counts towards
    // the maximum.
    healthMax = health;
}

// Restarts the count in Accomodate, so a touched body may tumble freely for a while before it is
// turned upright.
void Enemy::OnCollisionEnter2D(const Collision2D&) {
    accomodateCont = 0;
    accomodateFlag = true;
}

void Enemy::GetStarted() {
    rb = GetComponent<Rigidbody2D>();
    audioManager = scene().Find("AudioManager");
    player = scene().Find("Player");
    playerTransform = player;
    sr = GetComponent<SpriteRenderer>();
    if (sr) color = sr->color;
    targetSR = target ? target->GetComponent<SpriteRenderer>() : nullptr;
    // Runs last, so that the kinds find the references above already filled in.
    for (FighterKind* k : FighterKinds::Of(engine()).KindsOf(*this)) k->Ready(*this);
}

// Each instance stands for one name and looks its body up only when the routine starts. A name
// without a body gives a warning and an empty Routine.
template <size_t I>
Routine Enemy::NamedRoutine() {
    const char* name = kEnemyRoutineNames[I];
    FighterKinds::EnemyRoutineFn fn = FighterKinds::Of(engine()).FindEnemyRoutine(name);
    if (!fn) {
        WarnOnce(std::string("enemy-routine:") + name,
                 std::string("no body for the routine \"") + name + "\" of Enemy");
        return Routine();
    }
    return fn(*this);
}

template <size_t... I>
void Enemy::DescribeRoutines(ClassInfo<Enemy>& c, std::index_sequence<I...>) {
    (c.Routine(kEnemyRoutineNames[I], &Enemy::NamedRoutine<I>), ...);
}

void Enemy::GetDamage(float damage) {
    Hit(damage, false);
}

void Enemy::GetCritic(float damage) {
    Hit(damage, true);
}

void Enemy::Hit(float damage, bool critical) {
    static const Msg kHurt("Hurt1");
    static const Msg kRedColor("RedColor");

    ShowFloatingNumber(damage, critical);
    health -= damage;
    if (health <= 0) {
        // The lines below still use this object's members, so the Destroy in Die must leave it
        // valid until this call returns. Later hits come here again, since health stays at or
        // below zero, and Die turns them away.
        Die(kCoinsOnDeath);
    } else {
        SendMessage(scene().Find("AudioManager"), kHurt);
    }
    // The flash and the kinds' hit steps run on the fatal hit too.
    if (sr) sr->color = kWhite;
    Invoke(kRedColor, kRedAfter);
    for (FighterKind* k : FighterKinds::Of(engine()).KindsOf(*this)) k->Hit(*this, damage);
}

void Enemy::ShowFloatingNumber(float damage, bool critical) {
    GameObject* number = Spawn(floatingText, gameObject()->position());
    if (!number) return;
    WorldText* text = number->GetComponentInChildren<WorldText>(true);
    if (!text) return;
    text->sortingLayerName = "Numbers";
    text->sortingOrder = random().Range(1, 9);
    text->text = DamageText(damage);
    if (critical) {
        text->text += "!";
        text->color = kRed;
    }
}

void Enemy::RedColor() {
    static const Msg kReturnColor("ReturnColor");
    if (sr) sr->color = kRed;
    Invoke(kReturnColor, kReturnAfter);
}

void Enemy::ReturnColor() {
    // The colour was saved at set-up, so hits that overlap cannot store white or red as the colour
    // to return to.
    if (sr) sr->color = color;
}

void Enemy::Die(int coins) {
    static const Msg kDieSound("Die1");
    static const Msg kShake("ShakeMessage");

    // Lets one death through, however many hits or "Die" messages follow.
    if (killCounterFlag) return;
    if (KillCounter* counter = KillCounter::Of(scene())) counter->AddKillCounter();
    killCounterFlag = true;
    const FighterKinds& kinds = FighterKinds::Of(engine());
    // A kind that owns the death replaces everything below: sound, coins, effects and the removal
    // of the object are left to it.
    if (FighterKind* owner = kinds.DeathKindOf(*this)) {
        owner->Death(*this);
        return;
    }
    const Vec3 here = gameObject()->position();
    SendMessage(scene().Find("AudioManager"), kDieSound);
    for (FighterKind* k : kinds.KindsOf(*this)) k->PlainDeath(*this);
    // DropCoins sets the flag, so coins already paid, for example from a kind's step above, are
    // not paid again.
    if (!dropFlag) DropCoins(coins);
    SendMessage(scene().Find("Main Camera"), kShake, Vec2(15, 5));
    // The effects are objects of their own with their own lifetimes, so they outlast the enemy
    // removed below.
    if (GameObject* fx = Spawn(explosion, here)) scene().Destroy(fx, 1);
    if (GameObject* fx = Spawn(pixelExplosion, here)) scene().Destroy(fx, 7);
    GameObject* thePlayer = PlayerObject();
    auto* controller = thePlayer ? thePlayer->GetComponent<PlayerController>() : nullptr;
    if (controller && controller->lifeStealMode) Spawn(vornPrefab, here);
    scene().Destroy(gameObject());
}

// Sets dropFlag without testing it, so a death sequence can call this repeatedly; only Die checks
// the flag. Coins land up to 2 units away on each axis, and only a kind that owns the death is
// told of them.
void Enemy::DropCoins(int k) {
    dropFlag = true;
    FighterKind* owner = FighterKinds::Of(engine()).DeathKindOf(*this);
    for (int i = 0; i < k; ++i) {
        const float x = random().Range(-2.0f, 2.0f);
        const float y = random().Range(-2.0f, 2.0f);
        GameObject* coin = Spawn(coinPrefab, gameObject()->position() + Vec3(x, y, 0));
        if (coin && owner) owner->CoinDropped(*this, *coin);
    }
}

bool Enemy::BigDrop() {
    // Only levels 1..7 are compared by scene name; the last level's boss always pays the big drop.
    const int level = GameKeys::LevelOfScene(scene().name());
    if (level == 0 || level == GameKeys::kLevelCount) return true;
    return settings().GetInt(GameKeys::Kill(level)) != 1;
}

void Enemy::HealUpToFull(float amount) {
    // The inner min stops at healthMax: 95 + 10 with a maximum of 100 gives 100. The outer max
    // keeps a heal from lowering health: 120 with the same maximum stays 120.
    health = std::max(health, std::min(health + amount, healthMax));
}

void Enemy::Targeted() {
    static const Msg kTargetOff("TargetOff");
    if (targetSR) targetSR->SetEnabled(true);
    // Drops the pending switch-off, so repeated calls keep the marker lit until 0.02 s after the
    // last one.
    CancelInvoke(kTargetOff);
    Invoke(kTargetOff, kMarkerTime);
}

void Enemy::TargetOff() {
    if (targetSR) targetSR->SetEnabled(false);
}

std::string Enemy::DamageText(float damage) {
    return FloatTextDigits(damage, 7);
}

GameObject* Enemy::PlayerObject() const {
    // Searches the scene when the stored reference is empty, so a player missing at set-up can
    // still be found later.
    return player ? player.get() : scene().Find("Player");
}

GameObject* Enemy::Spawn(const Ref<GameObject>& tpl, Vec3 position, float rotationZ) {
    // An unset template yields null, which makes the effect optional; callers test the result
    // before using it.
    if (!tpl) return nullptr;
    return scene().Instantiate(*tpl, position, rotationZ);
}

// --- Movement ---

namespace {
constexpr int kSightMask = ~(1 << 2);  // enemies' sight rays see every layer but 2
constexpr float kCleanWayLength = 40000;
constexpr float kFreePlaceLength = 4;
constexpr int kFreePlaceTries = 100;
constexpr int kFreeContacts = 20;
constexpr float kUprightTurn = 150;
constexpr float kUprightSnap = 5;
constexpr float kWalkSpin = 400;

bool HasTag(const RaycastHit2D& hit, std::string_view tag) {
    return hit.gameObject && hit.gameObject->tag == tag;
}
}  // namespace

// Brings the body back upright once more than 20 calls have passed since the last collision. At 30
// degrees it turns at -150 degrees per second; at 3 degrees it stops and snaps to 0. The angle is
// wrapped by one turn per call, so 800 becomes 440 now and 80 on the next call.
void Enemy::Accomodate() {
    if (!configAccomodate || !rb) return;
    ++accomodateCont;
    float r = rb->rotation();
    if (r > 360) r -= 360;
    if (r < -360) r += 360;
    if (r != rb->rotation()) rb->SetRotation(r);
    if (accomodateCont <= kFreeContacts) return;
    rb->SetAngularVelocity(r > kUprightSnap ? -kUprightTurn : r < -kUprightSnap ? kUprightTurn : 0);
    if (r > -kUprightSnap && r < kUprightSnap) rb->SetRotation(0);
}

void Enemy::WalkFunction() {
    if (!isWalker) return;
    const bool clean = DetectCleanWay();
    int roll = random().Range(0, 29);
    // A dash-only enemy skips the draw, though with a clear way the close and far walkers below
    // may still return first.
    if (OnlyDash) roll = 29;
    if (clean) {
        if (isWalkerClose && random().Range(0, 1) == 0) return WalkToPlayer(false);
        if (isWalkerFar && random().Range(0, 1) == 0) return WalkToPlayer(true);
    } else {
        // Shifts the draw past both player walks, as neither makes sense without a clear line. A 3
        // becomes 17, a walk to a random place; a 6 becomes 20, which no branch takes, so the
        // enemy stands still.
        roll += 14;
    }
    if (roll < 8) {
        WalkToPlayer(true);
    } else if (roll < 13) {
        WalkToPlayer(false);
    } else if (roll < 20) {
        WalkToRandomPlace();
    } else if (roll > 20) {
        StartRoutine("DashCoroutine");
    }
}

Vec2 Enemy::BodyPosition() const {
    return rb ? rb->position() : gameObject()->position().xy();
}

Vec2 Enemy::DirectionToPlayer() const {
    GameObject* p = PlayerObject();
    if (!p) return {};
    const Vec2 from = BodyPosition();
    const Vec3 to = p->position();
    // Going through the angle gives a unit vector without dividing by a length: if both stand on
    // the same spot the result is (1, 0). Without a player the result is the zero vector.
    const float a = std::atan2(to.y - from.y, to.x - from.x);
    return {std::cos(a), std::sin(a)};
}

bool Enemy::DetectCleanWay() {
    if (!PlayerObject()) return false;
    // The first wall or player along the ray decides and other tags are passed over, so the hits
    // must come ordered from near to far. A ray that meets neither counts as blocked.
    for (const RaycastHit2D& hit :
         Physics2D::RaycastAll(scene(), BodyPosition(), DirectionToPlayer(), kCleanWayLength, kSightMask)) {
        if (HasTag(hit, "Wall")) return false;
        if (HasTag(hit, "Player")) return true;
    }
    return false;
}

void Enemy::WalkToPlayer(bool inverse) {
    StartRoutine("WalkCoroutine", inverse);
}

// Tries up to 100 random directions and takes the first with no wall within 4 units; if none is
// free, no walk starts. The direction is not normalised, so its length scales the walking speed:
// (2, 0) covers twice the ground of (1, 0).
void Enemy::WalkToRandomPlace() {
    for (int i = 0; i < kFreePlaceTries; ++i) {
        const float x = random().Range(-1.0f, 2.0f);
        const Vec2 direction{x, random().Range(-1.0f, 2.0f)};
        bool free = true;
        for (const RaycastHit2D& hit :
             Physics2D::RaycastAll(scene(), BodyPosition(), direction, kFreePlaceLength, kSightMask)) {
            if (HasTag(hit, "Wall")) free = false;
        }
        if (free) {
            StartRoutine("WalkRandomCoroutine", direction);
            return;
        }
    }
}

int Enemy::WalkSteps(bool& doubled) {
    int steps = random().Range(50, 99);
    // A count divisible by 4 becomes a quick walk over the same distance: 80 steps turn into 40 at
    // double speed. That doubles the shared moveSpeed, so the caller must halve it again after its
    // last step.
    doubled = steps % 4 == 0;
    if (doubled) {
        steps /= 2;
        moveSpeed *= 2;
    }
    return steps;
}

Routine Enemy::WalkCoroutine(bool inverse) {
    bool doubled = false;
    const int steps = WalkSteps(doubled);
    for (int i = 0; i < steps; ++i) {
        // Worked out anew on each step, so the walk follows a moving player.
        Vec2 d = DirectionToPlayer();
        if (inverse) d = d * -1.0f;
        // Bouncing is allowed only near the end of the walk: with 50 steps, from i = 38 on.
        if (steps * 3 / 4 < i) canBounce = true;
        if (rb) rb->MovePosition(rb->position() + d / 5 * moveSpeed);
        ++bounceTimer;
        co_await NextFrame();  // one walk step a frame
    }
    canBounce = false;
    if (doubled) moveSpeed *= 0.5f;
}

Routine Enemy::WalkRandomCoroutine(Vec2 direction) {
    currentWalkDirection = direction;
    canBounce = true;
    bool doubled = false;
    const int steps = WalkSteps(doubled);
    for (int i = 0; i < steps; ++i) {
        // Only walks with a step count divisible by 3 spin. With 51 steps the body is set to 400
        // for the first 25. With 54, an even count, the sign is flipped as well: -400 through the
        // first half, then alternating from step to step.
        if (steps % 3 == 0 && rb) {
            if (i < steps / 2) rb->SetAngularVelocity(kWalkSpin);
            if (steps % 2 == 0) rb->SetAngularVelocity(-rb->angularVelocity());
        }
        // Reads the field and not the parameter, so a new currentWalkDirection set during the walk
        // counts from the next step.
        if (rb) rb->MovePosition(rb->position() + currentWalkDirection / 5 * moveSpeed);
        ++bounceTimer;
        co_await NextFrame();  // one walk step a frame
    }
    canBounce = false;
    if (doubled) moveSpeed *= 0.5f;
}

Routine Enemy::DashCoroutine() {
    static const Msg kDash("dashh");
    int pushes = random().Range(1, 7);
    if (OnlyDash) pushes = random().Range(2, 2);
    for (int i = 0; i < pushes; ++i) {
        // The wait comes before the push, so a dash begins with a one-second pause.
        co_await Wait(1);
        if (OnlyDash) SendMessage(scene().Find("AudioManager"), kDash);
        // Both components are drawn at random, so direction and strength vary and the push is not
        // aimed at the player.
        const float fx = random().Range(-dashSpeed, dashSpeed);
        const float fy = random().Range(-dashSpeed, dashSpeed);
        if (rb) rb->AddForce({fx, fy});
    }
}
