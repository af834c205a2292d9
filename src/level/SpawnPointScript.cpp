/*
 * Runs a spawn point as a frame-counted sequence: blink, effect, spawn, self-removal. The enemy
 * variant waits for setActive, reached by touch, message or bornActive, while the explosion
 * variant counts from its first update whether active or not. Both share timer, Blink and
 * RemoveSprite, and rely on the sprite and colour taken in Start. Most steps are matched by
 * equality, so timer must advance by exactly one a frame or a step is skipped.
 */
#include "level/SpawnPointScript.h"

#include "arena/explosionScript.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/SpriteRenderer.h"

namespace {
const Msg kSetSpriteShape("SetSpriteShape");
const Msg kShakeMessage("ShakeMessage");
const Msg kActiveBar("ActiveBar");
const Msg kAsteroid("asteroidd");
constexpr Color kRed{1, 0, 0, 1};

// Pairs with IsRestoreFrame to give ten tinted frames, then ten restored ones. The timer is
// incremented before the test, so frame 0 is seen only if it started below 0.
bool IsBlinkFrame(int t) {
    return t == 0 || t == 20 || t == 40 || t == 60;
}
bool IsRestoreFrame(int t) {
    return t == 10 || t == 30 || t == 50 || t == 70;
}
}  // namespace

void SpawnPointScript::Describe(ClassInfo<SpawnPointScript>& c) {
    c.Field("spawneableEnemy", &SpawnPointScript::spawneableEnemy);
    c.Field("spriteShape", &SpawnPointScript::spriteShape).Range(0, 4);
    c.Field("timer", &SpawnPointScript::timer).Range(range::kFrames);
    c.Field("SR", &SpawnPointScript::SR);
    c.Field("color", &SpawnPointScript::color);
    c.Field("effect", &SpawnPointScript::effect);
    c.Field("effect2", &SpawnPointScript::effect2);
    c.Field("active", &SpawnPointScript::active);
    c.Field("camera", &SpawnPointScript::camera);
    c.Field("isBoss", &SpawnPointScript::isBoss);
    c.Field("bornActive", &SpawnPointScript::bornActive);
    c.Field("isExplosion", &SpawnPointScript::isExplosion);
    c.Field("circle", &SpawnPointScript::circle);
    c.Field("temporal", &SpawnPointScript::temporal);
    c.Field("isHealer", &SpawnPointScript::isHealer);
    c.Field("enemy1", &SpawnPointScript::enemy1);
    c.Field("enemy2", &SpawnPointScript::enemy2);
    c.Field("enemy3", &SpawnPointScript::enemy3);
    c.Field("enemy4", &SpawnPointScript::enemy4);
    c.Field("enemy5", &SpawnPointScript::enemy5);
    c.Field("enemy6", &SpawnPointScript::enemy6);
    c.Field("enemy7", &SpawnPointScript::enemy7);
    c.Field("isWater", &SpawnPointScript::isWater);
    c.Field("secundaryColor", &SpawnPointScript::secundaryColor);
    c.Method("setActive", &SpawnPointScript::setActive);
    c.Routine("CameraWidening", &SpawnPointScript::CameraWidening);
}

void SpawnPointScript::Start() {
    secundaryColor = isWater ? Color{0, 0, 1, 1} : Color{0, 1, 0, 1};
    // The head start skips the early blinks and brings the blast closer: from 0, frame 81 comes
    // after 42 updates instead of 81.
    if (isWater) timer += 39;
    camera = scene().Find("Main Camera");
    SR = GetComponent<SpriteRenderer>();
    if (SR) {
        // Has to be read before the first Blink, since restore frames go back to this colour.
        color = SR->color;
        // An enemy point hides until it is activated; an explosion point warns from its first frame, so
        // its blinking must be seen.
        SR->SetEnabled(isExplosion);
    }
    // Has to follow the hiding above, which would otherwise undo the sprite being shown.
    if (bornActive) setActive();
}

void SpawnPointScript::setActive() {
    if (isBoss) {
        // Closes the wall that PortalManager opens at the seventh kill; the camera widens only if
        // the wall is found.
        if (GameObject* wall = scene().Find("pared de jefe")) {
            if (auto* sprite = wall->GetComponent<SpriteRenderer>()) sprite->SetEnabled(true);
            if (auto* box = wall->GetComponent<BoxCollider2D>()) box->SetEnabled(true);
            StartRoutine("CameraWidening");
        }
    }
    active = true;
    if (SR) SR->SetEnabled(true);
}

Routine SpawnPointScript::CameraWidening() {
    // A hundred steps of 0.03 add up to 3 units over at least a second, within the limits
    // SetClamped applies. The camera is looked up at each step, so a missing one only skips that
    // step.
    for (int i = 0; i < 100; ++i) {
        GameObject* rig = scene().Find("CM vcam1");
        if (auto* follow = rig ? rig->GetComponent<FollowCamera>() : nullptr)
            SetClamped(*follow, &FollowCamera::orthographicSize, follow->orthographicSize + 0.03f);
        co_await Wait(0.01f);
    }
}

void SpawnPointScript::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject()->tag == "Player") setActive();
}

void SpawnPointScript::Update() {
    if (isExplosion) {
        ExplosionFrame();
    } else {
        EnemyFrame();
    }
}

void SpawnPointScript::Blink(Color on) {
    if (SR) SR->color = on;
}

void SpawnPointScript::RemoveSprite() {
    // Only the component goes, because the object must live on to reach its spawn frame. Clearing
    // SR makes later Blink calls do nothing.
    if (SR) scene().Destroy(SR.get());
    SR = nullptr;
}

void SpawnPointScript::EnemyFrame() {
    if (circle) circle->SetActive(false);
    if (!active) return;
    ++timer;
    if (IsBlinkFrame(timer)) Blink(kRed);
    if (IsRestoreFrame(timer)) Blink(color);
    if (timer == 80) {
        if (effect) scene().Instantiate(*effect, gameObject()->position(), 0);
        RemoveSprite();
    }
    // The enemy appears five frames after the effect, and the point itself stays until frame 100.
    if (timer == 85) MakeEnemy();
    if (timer == 100) scene().Destroy(gameObject());
}

void SpawnPointScript::MakeEnemy() {
    const Vec3 at = gameObject()->position();
    if (isHealer) {
        const Ref<GameObject>* candidates[] = {&enemy1, &enemy2, &enemy3, &enemy4, &enemy5, &enemy6, &enemy7};
        // The bounds 0 and 6 are the first and last index of candidates. Drawing an unset slot
        // ends the spawn with no enemy, and a healer point never gets to the boss steps below.
        GameObject* chosen = candidates[random().Range(0, 6)]->get();
        if (!chosen) return;
        GameObject* made = scene().Instantiate(*chosen, at, 0);
        SendMessage(made, kSetSpriteShape, 3);
        if (auto* enemy = made->GetComponent<Enemy>()) enemy->isHealer = true;
        return;
    }
    // An empty template skips the copy only; a boss point still shakes and raises its bar.
    GameObject* made = spawneableEnemy ? scene().Instantiate(*spawneableEnemy, at, 0) : nullptr;
    if (made) SendMessage(made, kSetSpriteShape, spriteShape);
    if (!isBoss) return;
    SendMessage(camera, kShakeMessage, Vec2{50, 15});
    auto* enemy = made ? made->GetComponent<Enemy>() : nullptr;
    // The bar is sent the new enemy's health, or 0 when no copy was made or it has no Enemy
    // component.
    SendMessage(scene().Find("BossHealthContainer"), kActiveBar, enemy ? enemy->health : 0.0f);
}

void SpawnPointScript::ExplosionFrame() {
    if (circle) circle->SetActive(true);
    ++timer;
    if (IsBlinkFrame(timer)) Blink(secundaryColor);
    if (IsRestoreFrame(timer)) Blink(color);
    if (timer == 80) {
        if (effect2) scene().Instantiate(*effect2, gameObject()->position(), 0);
        RemoveSprite();
    }
    if (timer == 81) MakeExplosion();
    // Sixteen frames, 85 through 100, take 0.16 off the circle's alpha in all.
    if (timer >= 85 && circle) {
        if (auto* sprite = circle->GetComponent<SpriteRenderer>()) sprite->color.a -= 0.01f;
    }
    if (timer == 100) {
        // Nineteen frames after the blast was made, its collider is switched off so it stops
        // touching anything; the blast object is not destroyed here.
        if (temporal) {
            if (auto* col = temporal->GetComponent<CircleCollider2D>()) col->SetEnabled(false);
        }
        scene().Destroy(gameObject());
    }
}

void SpawnPointScript::MakeExplosion() {
    // An empty template skips the blast only; the sound and the shake still announce the frame.
    if (spawneableEnemy) {
        // Kept in temporal so that frame 100 can find the blast again.
        temporal = scene().Instantiate(*spawneableEnemy, gameObject()->position(), 0);
        auto* blast = temporal ? temporal->GetComponent<explosionScript>() : nullptr;
        // Uses the same condition that gave the warning blink its green in Start, so blast and
        // warning agree.
        if (blast && !isWater) blast->isGreen = true;
    }
    SendMessage(scene().Find("AudioManager"), kAsteroid);
    SendMessage(camera, kShakeMessage, Vec2{13, 13});
}
