#include "bosses/BallsContainerScript.h"

#include "enemies/RocketController.h"

namespace {
constexpr float kSpinPerStep = 6;
constexpr float kBallDamage = 50;
constexpr int kSoundAtMove = 5;  // the sixth move of the sweep is heard
}  // namespace

void BallsContainerScript::Describe(ClassInfo<BallsContainerScript>& c) {
    c.Field("ball", &BallsContainerScript::ball);
    c.Field("Ydistance", &BallsContainerScript::Ydistance).Range(range::kOffset);
    c.Field("waitTime", &BallsContainerScript::waitTime).Range(range::kDuration);
    c.Field("myShooter", &BallsContainerScript::myShooter);
    c.Routine("MainCoroutine", &BallsContainerScript::MainCoroutine);
    c.Routine("Spin", &BallsContainerScript::Spin);
}

void BallsContainerScript::Start() {
    SendMessage(scene().Find("AudioManager"), "cargarBolas");
    StartRoutine("MainCoroutine");
    StartRoutine("Spin");
}

Routine BallsContainerScript::Spin() {
    for (;;) {
        co_await NextFixedStep();
        gameObject()->SetLocalRotation(gameObject()->localRotation() + kSpinPerStep);
    }
}

// A ball below the centre, carried by the column: it neither flies nor steers, walls do not stop it,
// and the column's other balls do not set it off.
void BallsContainerScript::AddBall() {
    if (!ball) return;
    const Vec3 at = gameObject()->position() - Vec3{0, Ydistance, 0};
    GameObject* copy = scene().Instantiate(*ball, at, 0, gameObject());
    if (auto* rocket = copy->GetComponent<RocketController>()) {
        rocket->shooter = myShooter;
        rocket->invulnerable = true;
        rocket->damage = kBallDamage;
        rocket->rocketCollisionBetween = true;
        rocket->speed = 0;
        rocket->rotateSpeed = 0;
    }
}

Routine BallsContainerScript::MainCoroutine() {
    for (int i = 0; i < kBalls; ++i) {
        AddBall();
        co_await Wait(waitTime / 1.55f);
    }
    for (int i = 0; i < kSweepSteps; ++i) {
        const Vec3 at = gameObject()->position();
        gameObject()->SetPosition({at.x, at.y - kSweepStep, at.z});
        if (i == kSoundAtMove) SendMessage(scene().Find("AudioManager"), "bolasshot");
        co_await NextFixedStep();
    }
}
