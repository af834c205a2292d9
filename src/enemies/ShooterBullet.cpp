/*
 * Runs an armed or melee enemy frame by frame: it holds the gun in place, walks or chases, turns
 * the gun to the player, and counts frames through five aim stages up to a shot. The fighter kinds
 * gathered in Start adapt this cycle: they fill traits_, which switches the steps of Update, and
 * get hooks for aim stages, shots, burst ends, contacts and lost health. Aiming, bursts and the
 * choice of the gun's side share the counter cont, which Fire sets back. The named routines and
 * messages are looked up among the kinds when called.
 */
#include "enemies/ShooterBullet.h"

#include <cmath>
#include <utility>

#include "enemies/EnemyBullet.h"
#include "enemies/FighterKinds.h"
#include "enemies/RocketController.h"
#include "enemies/shotgun3Script.h"
#include "enemies/shotgun5Script.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kSightLength = 300;
constexpr int kSightMask = ~(1 << 2);  // enemies' sight rays see every layer but 2
constexpr int kFlipAfter = 30;         // the gun's side is judged only once aiming is near
constexpr int kWalkEvery = 60;
constexpr int kStuckFrames = 6;
constexpr float kStuckDistance = 6;
const Vec3 kP90AimLine{-0.5f, -0.16f, 0};

// The unit vector for an angle in degrees: 0 gives (1, 0) and 90 gives (0, 1).
Vec2 UnitAt(float degrees) {
    const float r = degrees / kRadToDeg;
    return {std::cos(r), std::sin(r)};
}

// An angle brought into -180..180, so that a pivot turned past a full circle still judges its side.
float NormalizedAngle(float a) {
    // fmod keeps the sign and leaves less than a full circle, so one correction is enough: 450
    // gives 90, 270 gives -90 and -200 gives 160.
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

// Gives a turn a new size while keeping its sense: -90 with size 180 becomes -180. Zero stays
// zero.
int SignedTurn(int angle, int size) {
    return angle > 0 ? size : angle < 0 ? -size : 0;
}
}  // namespace

// One instance per index gives each routine name a member function that the class description can
// bind. The body is looked up at the call, so the kinds may add their routines after this class
// has been registered. A name without a body warns and yields an empty Routine.
template <size_t I>
Routine ShooterBullet::NamedRoutine() {
    const char* name = kShooterRoutineNames[I];
    FighterKinds::RoutineFn fn = FighterKinds::Of(engine()).FindRoutine(name);
    if (!fn) {
        WarnOnce(std::string("shooter-routine:") + name,
                 std::string("no body for the routine \"") + name + "\" of ShooterBullet");
        return Routine();
    }
    return fn(*this);
}

// The message counterpart of NamedRoutine, except that a name without a body is silently ignored.
template <size_t I>
void ShooterBullet::NamedMessage() {
    if (FighterKinds::MessageFn fn = FighterKinds::Of(engine()).FindMessage(kShooterMessageNames[I]))
        fn(*this);
}

template <size_t... I>
void ShooterBullet::DescribeParts(ClassInfo<ShooterBullet>& c, std::index_sequence<I...>) {
    (c.Routine(kShooterRoutineNames[I], &ShooterBullet::NamedRoutine<I>), ...);
}

template <size_t... I>
void ShooterBullet::DescribeMessages(ClassInfo<ShooterBullet>& c, std::index_sequence<I...>) {
    (c.Method(kShooterMessageNames[I], &ShooterBullet::NamedMessage<I>), ...);
}

// The gun, its aim line and its shots.
void ShooterBullet::DescribeGun(ClassInfo<ShooterBullet>& c) {
    c.Field("camera", &ShooterBullet::camera);
    // The range matches the four cases of ConfigureShot.
    c.Field("ammoType", &ShooterBullet::ammoType).Range(0, 3);
    c.Field("wallDetected", &ShooterBullet::wallDetected);
    c.Field("bulletPrefab", &ShooterBullet::bulletPrefab);
    c.Field("aimLine", &ShooterBullet::aimLine);
    c.Field("aimLineRb", &ShooterBullet::aimLineRb);
    c.Field("firePoint", &ShooterBullet::firePoint);
    c.Field("pistol", &ShooterBullet::pistol);
    c.Field("pistolContainerRb", &ShooterBullet::pistolContainerRb);
    c.Field("aimLineSpr", &ShooterBullet::aimLineSpr);
    c.Field("line1", &ShooterBullet::line1).Asset("sprite");
    c.Field("line2", &ShooterBullet::line2).Asset("sprite");
    c.Field("line3", &ShooterBullet::line3).Asset("sprite");
    c.Field("line4", &ShooterBullet::line4).Asset("sprite");
    c.Field("line5", &ShooterBullet::line5).Asset("sprite");
    c.Field("pistolContainer", &ShooterBullet::pistolContainer);
    c.Field("damage", &ShooterBullet::damage).Range(range::kHealth);
    c.Field("startAimInt", &ShooterBullet::startAimInt).Range(0, 2000000000);
    c.Field("aimSpeed", &ShooterBullet::aimSpeed).Range(range::kCount);
    c.Field("recoilName", &ShooterBullet::recoilName).Asset("state");
    c.Field("cont", &ShooterBullet::cont).Range(range::kFrames);
    c.Field("flipR", &ShooterBullet::flipR);
    c.Field("machinegunCont", &ShooterBullet::machinegunCont).Range(range::kFrames);
    c.Field("machinegunCant", &ShooterBullet::machinegunCant).Range(range::kCount);
    c.Field("isP90", &ShooterBullet::isP90);
    c.Field("machineDispersion", &ShooterBullet::machineDispersion).Range(range::kAngle);
    c.Field("walkCont", &ShooterBullet::walkCont).Range(range::kFrames);
}

// Blades, spears and the body's shapes.
void ShooterBullet::DescribeMelee(ClassInfo<ShooterBullet>& c) {
    c.Field("isMelee", &ShooterBullet::isMelee);
    c.Field("meleeRS", &ShooterBullet::meleeRS).Range(range::kTurnSpeed);
    c.Field("meleeS", &ShooterBullet::meleeS).Range(range::kSpeed);
    c.Field("canFlip", &ShooterBullet::canFlip);
    c.Field("isAxe", &ShooterBullet::isAxe);
    c.Field("isSpear", &ShooterBullet::isSpear);
    c.Field("spearEffect", &ShooterBullet::spearEffect);
    c.Field("weapon", &ShooterBullet::weapon);
    c.Field("spearPrefab", &ShooterBullet::spearPrefab);
    c.Field("BZ", &ShooterBullet::BZ);
    // 0 means no shape and 1 to 4 choose sprite1 to sprite4; see SelectShape.
    c.Field("spriteShape", &ShooterBullet::spriteShape).Range(0, 4);
    c.Field("sprite1", &ShooterBullet::sprite1).Asset("sprite");
    c.Field("sprite2", &ShooterBullet::sprite2).Asset("sprite");
    c.Field("sprite3", &ShooterBullet::sprite3).Asset("sprite");
    c.Field("sprite4", &ShooterBullet::sprite4).Asset("sprite");
}

// What the bosses and their kinds add.
void ShooterBullet::DescribeBosses(ClassInfo<ShooterBullet>& c) {
    c.Field("isDiana", &ShooterBullet::isDiana);
    c.Field("temporalCount", &ShooterBullet::temporalCount).Range(range::kFrames);
    c.Field("temPos", &ShooterBullet::temPos).Range(range::kCoordinate);
    c.Field("aditionalAngle", &ShooterBullet::aditionalAngle).Range(range::kAngle);
    c.Field("aditionalCont", &ShooterBullet::aditionalCont).Range(range::kFrames);
    c.Field("needFlipInWall", &ShooterBullet::needFlipInWall);
    c.Field("hasAcurracy", &ShooterBullet::hasAcurracy);
    c.Field("isBoss2", &ShooterBullet::isBoss2);
    c.Field("boss2Cont", &ShooterBullet::boss2Cont).Range(range::kFrames);
    c.Field("boss2PS", &ShooterBullet::boss2PS);
    c.Field("aimAllways", &ShooterBullet::aimAllways);
    c.Field("isBoss3Max", &ShooterBullet::isBoss3Max);
    c.Field("Boss3movement", &ShooterBullet::Boss3movement).Range(range::kOffset);
    c.Field("boss4Cont", &ShooterBullet::boss4Cont).Range(range::kFrames);
    c.Field("rocketVorn", &ShooterBullet::rocketVorn);
    c.Field("rocket6", &ShooterBullet::rocket6);
    c.Field("spawnHealer", &ShooterBullet::spawnHealer);
    c.Field("BOSS5LAG", &ShooterBullet::BOSS5LAG).Range(range::kDuration);
    c.Field("boss5AtackSpeed", &ShooterBullet::boss5AtackSpeed).Range(range::kDuration);
    c.Field("isBoss6", &ShooterBullet::isBoss6);
    c.Field("boss2ParcheSonido", &ShooterBullet::boss2ParcheSonido).Range(range::kFrames);
    c.Field("spearSoundCont", &ShooterBullet::spearSoundCont).Range(range::kFrames);
    c.Field("isBoss8", &ShooterBullet::isBoss8);
    c.Field("spike1", &ShooterBullet::spike1);
    c.Field("spike2", &ShooterBullet::spike2);
    c.Field("spike3", &ShooterBullet::spike3);
    c.Field("iluminatiShotgun", &ShooterBullet::iluminatiShotgun);
    c.Field("boss8Dash", &ShooterBullet::boss8Dash);
}

void ShooterBullet::Describe(ClassInfo<ShooterBullet>& c) {
    DescribeGun(c);
    DescribeMelee(c);
    DescribeBosses(c);

    c.Method("AutoAim", &ShooterBullet::AutoAim);
    c.Method("Rotate", &ShooterBullet::Rotate);
    c.Method("WalkMelee", &ShooterBullet::WalkMelee);
    c.Method("SetCanFlip", &ShooterBullet::SetCanFlip);
    c.Method("BecomeInvisible", &ShooterBullet::BecomeInvisible);
    c.Method("SetSpriteShape", &ShooterBullet::SetSpriteShape);
    c.Method("UpgradeShape", &ShooterBullet::UpgradeShape);
    // The sequences take their length from the name tables, so a name added there is described
    // without a change here.
    DescribeParts(c, std::make_index_sequence<kShooterRoutineNames.size()>());
    DescribeMessages(c, std::make_index_sequence<kShooterMessageNames.size()>());
}

// The order matters to the kinds. Begin runs before the shape is applied and before rb, player and
// BZ are looked up; Arm runs after those but before GetStarted; Shape and Start come last, when
// the gun's parts have been looked up as well.
void ShooterBullet::Start() {
    kinds_ = FighterKinds::Of(engine()).KindsOf(*this);
    audioManager = scene().Find("AudioManager");
    for (FighterKind* k : kinds_) k->Begin(*this);
    camera = scene().Find("Main Camera");
    SelectShape();
    rb = GetComponent<Rigidbody2D>();
    player = scene().Find("Player");
    playerTransform = player;
    BZ = scene().Find("BattleZone");
    for (FighterKind* k : kinds_) k->Arm(*this);
    GetStarted();
    // These stay null when the object or the component is absent; Rotate and PivotRotation then
    // fall back on the transform.
    aimLineRb = aimLine ? aimLine->GetComponent<Rigidbody2D>() : nullptr;
    pistolContainerRb = pistolContainer ? pistolContainer->GetComponent<Rigidbody2D>() : nullptr;
    aimLineSpr = aimLine ? aimLine->GetComponent<SpriteRenderer>() : nullptr;
    // The traits start from their defaults and pass through the kinds in order, so a later kind
    // can override an earlier one. The Start hooks below see the finished result.
    traits_ = FighterTraits{};
    for (FighterKind* k : kinds_) k->Shape(*this, traits_);
    for (FighterKind* k : kinds_) k->Start(*this);
}

void ShooterBullet::Update() {
    // This comes before the health test, so the gun stays at the body even when no health is left.
    if (traits_.holdsGun) KeepPistol();
    if (health <= 0) {
        if (aimLineSpr) aimLineSpr->SetEnabled(false);
        // The hook runs on each update while health is at or below zero, so a kind has to cope
        // with repeated calls.
        for (FighterKind* k : kinds_) k->HealthGone(*this);
        return;
    }
    if (needFlipInWall) TurnWhenStuck();
    GameObject* thePlayer = PlayerObject();
    // Walking about takes precedence: a fighter with both traits does not chase.
    if (traits_.walksAbout) {
        Accomodate();
        Walk();
    } else if (traits_.chases) {
        WalkMelee();
    }
    // Aiming comes before the count because AutoAim refreshes wallDetected, which the next test
    // reads.
    if (traits_.turnsGun) AutoAim(thePlayer);
    const bool paused = time().timeScale == 0;
    // A wall holds the count just below startAimInt. With startAimInt 100, a blocked fighter at 40
    // stays at 40, but one that has reached 100 goes on to its shot even if the player takes
    // cover. A pause stops the count in both cases.
    if ((!wallDetected || cont >= startAimInt) && traits_.countsAim && !paused) ++cont;
    if (!traits_.firesGun) return;
    AimAndFire();
}

// With startAimInt 100 and aimSpeed 10, the lines appear at 100, 110, 120, 130 and 140 and the
// shot falls at 150. The tests are for equality, so the count has to pass through these values one
// by one.
void ShooterBullet::AimAndFire() {
    const int s = startAimInt;
    const int a = aimSpeed;
    if (cont == s) {
        ShowAimLine(line1, 1);
    } else if (cont == s + a) {
        ShowAimLine(line2, 2);
    } else if (cont == s + 2 * a) {
        ShowAimLine(line3, 3);
    } else if (cont == s + 3 * a) {
        ShowAimLine(line4, 4);
    } else if (cont == s + 4 * a) {
        ShowAimLine(line5, 5);
    }
    // This stands apart from the chain above so that with aimSpeed 0 the first stage and the shot
    // can share one update.
    if (cont == s + 5 * a) Fire();
}

void ShooterBullet::ShowAimLine(const std::string& sprite, int stage) {
    if (aimLineSpr) {
        aimLineSpr->sprite = sprite;
        aimLineSpr->SetEnabled(true);
    }
    // The kinds hear of the stage even when there is no aim line to show.
    for (FighterKind* k : kinds_) k->AimStage(*this, stage);
}

void ShooterBullet::Fire() {
    if (Animator* anim = pistol ? pistol->GetComponent<Animator>() : nullptr) anim->Play(recoilName, -1, 0);
    if (aimLineSpr) aimLineSpr->SetEnabled(false);
    // The random start varies the pause between shots. With the shot at 150, a start of -30 leaves
    // 180 counted frames and a start of 9 leaves 141.
    cont = random().Range(-30, 9);
    Shoot();
    // Zero marks a single-shot gun; a burst gun counts its shots from 1.
    if (machinegunCont == 0) return;
    // During a burst the gun follows the player even behind a wall, as AutoAim skips its wall
    // test.
    aimAllways = true;
    if (machinegunCont < machinegunCant) {
        ++machinegunCont;
        // The count resumes just past the fifth stage, so no aim line shows between burst shots.
        // With startAimInt 100 and aimSpeed 10 it becomes 141 and the next shot comes 9 counted
        // frames later. This replaces the random start set above.
        cont = startAimInt + 4 * aimSpeed + 1;
        return;
    }
    aimAllways = false;
    // Back to 1 and not 0, which would turn the gun into a single-shot one. With machinegunCant 5
    // the burst ends at its fifth shot, and the random start set above then serves as the rest.
    machinegunCont = 1;
    ++boss2Cont;
    for (FighterKind* k : kinds_) k->BurstEnd(*this);
}

// Gives the shot's deviation in degrees. Burst guns stray by up to 6 either way; other guns shoot
// straight unless the roll comes up 2, which allows up to 15, and hasAcurracy rules that out.
float ShooterBullet::RollSpread() {
    if (machinegunCont != 0) return random().Range(-6.0f, 6.0f);
    const bool wild = random().Range(0, 3) == 2 && !hasAcurracy;
    return wild ? random().Range(-15.0f, 15.0f) : 0.0f;
}

void ShooterBullet::Shoot() {
    machineDispersion = RollSpread();
    // Counted before the checks below, so it also rises when no shot can be created.
    ++boss2ParcheSonido;
    if (!bulletPrefab || !firePoint) return;
    const float gunRotation = pistol ? pistol->rotation() : 0;
    GameObject* copy = scene().Instantiate(*bulletPrefab, firePoint->position(), gunRotation);
    if (!copy) return;
    copy->SetRotation(copy->rotation() + machineDispersion);
    ConfigureShot(copy);
    ShooterShot shot{copy, machineDispersion};
    // The kinds get the shot after its damage and shooter are set, so a hook can still change
    // them.
    for (FighterKind* k : kinds_) k->Shot(*this, shot);
}

void ShooterBullet::ConfigureShot(GameObject* copy) {
    // The damage is squared: a fighter with damage 3 fires shots of 9. Because SelectShape
    // multiplies damage beforehand, doubling it there makes the shots four times as strong.
    const float shotDamage = damage * damage;
    switch (ammoType) {
        case 0:
            if (auto* b = copy->GetComponent<EnemyBullet>()) SetClamped(*b, &EnemyBullet::damage, shotDamage);
            break;
        case 1:
            // A prefab without the component that ammoType calls for keeps its own damage, here
            // and in the other cases.
            if (auto* r = copy->GetComponent<RocketController>()) {
                SetClamped(*r, &RocketController::damage, shotDamage);
                // Parried needs this reference to send the rocket back to the fighter that fired
                // it.
                r->shooter = gameObject();
            }
            break;
        case 2:
            if (auto* s = copy->GetComponent<shotgun3Script>())
                SetClamped(*s, &shotgun3Script::damage, shotDamage);
            break;
        case 3:
            if (auto* s = copy->GetComponent<shotgun5Script>())
                SetClamped(*s, &shotgun5Script::damage, shotDamage);
            break;
        default:
            break;
    }
}

void ShooterBullet::KeepPistol() {
    if (pistolContainer) pistolContainer->SetLocalPosition({0, 0, 0});
    if (aimLine) aimLine->SetLocalPosition(isP90 ? kP90AimLine : Vec3{0, 0, 0});
    if (!canFlip || !traits_.flipsGun || !pistolContainer) return;
    // Up to count 30 the gun keeps its former side. After that a pivot at 120 degrees flips it,
    // while one at 270 counts as -90 and does not.
    if (cont > kFlipAfter) flipR = std::fabs(NormalizedAngle(PivotRotation())) > 90;
    Vec3 scale = pistolContainer->localScale();
    // The sign of the y scale records the side shown, so the scale is written just when the side
    // changes. Mirroring y keeps the gun upright while it points left.
    if (!flipR && scale.y < 0) {
        scale.y = 0.4f;
        pistolContainer->SetLocalScale(scale);
    } else if (flipR && scale.y > 0) {
        scale.y = -0.4f;
        pistolContainer->SetLocalScale(scale);
    }
}

void ShooterBullet::Walk() {
    ++walkCont;
    if (walkCont > kWalkEvery && time().timeScale != 0) {
        // The new start lies between -59 and 50, so the next walk comes after 120 updates at the
        // latest and 11 at the earliest.
        walkCont = -random().Range(-50, 59);
        WalkFunction();
    }
}

void ShooterBullet::TurnWhenStuck() {
    const Vec3 here = gameObject()->position();
    const bool still = std::fabs(here.x - temPos.x) < 0.01f && std::fabs(here.y - temPos.y) < 0.01f;
    temPos = here;
    // Frames of a stopped clock do not count as being stuck. Movement does not clear the count, so
    // still frames add up until a turn is made.
    if (still && time().deltaTime != 0) ++temporalCount;
    GameObject* thePlayer = PlayerObject();
    if (temporalCount < kStuckFrames || !thePlayer) return;
    const Vec3 p = thePlayer->position();
    // Within 6 units of the player on both axes standing still is accepted; the count is kept, so
    // the turn follows once the distance grows.
    if (std::fabs(p.x - here.x) <= kStuckDistance && std::fabs(p.y - here.y) <= kStuckDistance) return;
    temporalCount = 0;
    if (rb) rb->SetRotation(rb->rotation() + static_cast<float>(aditionalAngle));
    ++aditionalCont;
    // Starting from an angle of 90 and a count of 0, the turns are 90, 90 and 180, a full circle
    // in three tries; the sign then reverses and the next three go the other way round.
    if (aditionalCont == 2) {
        aditionalAngle = SignedTurn(aditionalAngle, 180);
    } else if (aditionalCont == 3) {
        aditionalAngle = aditionalAngle > 0 ? -90 : aditionalAngle < 0 ? 90 : 0;
        aditionalCont = 0;
    }
}

void ShooterBullet::AutoAim(GameObject* objetive) {
    if (!objetive) return;
    const Vec2 from = rb ? rb->position() : gameObject()->position().xy();
    const Vec3 to = objetive->position();
    const float angle = std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg;
    // The sight test has to precede the condition below, which reads its result. With the view
    // blocked, the gun keeps its last angle unless aimAllways is set.
    DetectWall(UnitAt(angle));
    if (!wallDetected || aimAllways) Rotate(angle);
}

void ShooterBullet::DetectWall(Vec2 direction) {
    const Vec2 from = gameObject()->position().xy();
    // The first wall or player in the list decides and other tags are passed over, so this needs
    // the hits ordered from near to far. If neither is found, wallDetected keeps its former value.
    for (const RaycastHit2D& hit :
         Physics2D::RaycastAll(scene(), from, direction, kSightLength, kSightMask)) {
        if (!hit.gameObject) continue;
        if (hit.gameObject->tag == "Wall") {
            wallDetected = true;
            return;
        }
        if (hit.gameObject->tag == "Player") {
            wallDetected = false;
            return;
        }
    }
}

void ShooterBullet::Rotate(float rotation) {
    if (!traits_.holdsGun) return;
    // A pivot or aim line without a body of its own turns by its transform.
    if (aimLineRb) {
        aimLineRb->SetRotation(rotation);
    } else if (aimLine) {
        aimLine->SetRotation(rotation);
    }
    if (pistolContainerRb) {
        pistolContainerRb->SetRotation(rotation);
    } else if (pistolContainer) {
        pistolContainer->SetRotation(rotation);
    }
}

// Looks at the body first, as Rotate does, so it reads back the angle that Rotate has written.
float ShooterBullet::PivotRotation() const {
    if (pistolContainerRb) return pistolContainerRb->rotation();
    return pistolContainer ? pistolContainer->rotation() : 0;
}

void ShooterBullet::WalkMelee() {
    GameObject* thePlayer = PlayerObject();
    if (!rb || !thePlayer) return;
    const Vec2 d = (thePlayer->position().xy() - rb->position()).Normalized();
    const Vec2 facing = UnitAt(rb->rotation());
    // The bracket is the sine of the angle from the heading to the player: at 90 degrees the
    // fighter turns at full meleeRS, at 30 degrees at half. Since it moves along its heading and
    // not straight at the player, it approaches in a curve.
    rb->SetAngularVelocity((facing.x * d.y - facing.y * d.x) * meleeRS);
    rb->SetVelocity(facing * meleeS);
}

void ShooterBullet::SetCanFlip(bool value) {
    canFlip = value;
}

void ShooterBullet::BecomeInvisible(bool value) {
    const bool shown = !value;
    if (GameObject* hat = scene().Find("BossHat")) {
        if (auto* hatSr = hat->GetComponent<SpriteRenderer>()) hatSr->SetEnabled(shown);
    }
    if (target) target->SetActive(shown);
    if (weapon) {
        if (auto* weaponSr = weapon->GetComponent<SpriteRenderer>()) weaponSr->SetEnabled(shown);
    }
    // The spear fighter's first vanish runs inside Start, before the base has found its own sprite.
    if (auto* body = sr ? sr.get() : GetComponent<SpriteRenderer>()) body->SetEnabled(shown);
    // The box collider goes off together with the sprite, so a vanished fighter cannot be touched
    // through it.
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(shown);
}

// Just stores the number. It takes effect when SelectShape next runs, and UpgradeShape adds one
// first, so storing 1 and then upgrading applies shape 2.
void ShooterBullet::SetSpriteShape(int a) {
    spriteShape = a;
}

void ShooterBullet::UpgradeShape() {
    ++spriteShape;
    SelectShape();
}

void ShooterBullet::SelectShape() {
    // Leaving here for shape 0 also keeps the multiplications below from wiping out damage and
    // health.
    if (spriteShape == 0) return;
    const std::string* looks[] = {&sprite1, &sprite2, &sprite3, &sprite4};
    auto* ownSr = sr ? sr.get() : GetComponent<SpriteRenderer>();
    if (spriteShape >= 1 && spriteShape <= 4 && ownSr) ownSr->sprite = *looks[spriteShape - 1];
    // The factors build up over upgrades: damage 10 at shape 2 becomes 20, and an upgrade to shape
    // 3 makes it 60. Beyond 4 the sprite stays as it is, but the factors still apply.
    damage *= static_cast<float>(spriteShape);
    health *= static_cast<float>(spriteShape);
    if (spriteShape >= 3 && target) {
        Vec3 s = target->localScale();
        target->SetLocalScale({s.x * 1.6f, s.y * 1.6f, s.z * 1.6f});
    }
}

void ShooterBullet::OnTriggerEnter2D(Collider2D& other) {
    for (FighterKind* k : kinds_) k->Trigger(*this, other);
}

void ShooterBullet::OnCollisionEnter2D(const Collision2D& collision) {
    // The base handles the contact first, so the kinds see the state it leaves behind.
    Enemy::OnCollisionEnter2D(collision);
    for (FighterKind* k : kinds_) k->Contact(*this, collision);
}
