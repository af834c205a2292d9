/*
 * Gives the boss routines stateless steps that tolerate missing parts: a null object or absent
 * component makes a call do nothing or return null. Routines can therefore chain them, passing the
 * result of Copy straight to Tint or RocketOf without a check.
 */
#include "bosses/BossSteps.h"

#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace bosssteps {

GameObject* Copy(ShooterBullet& self, const Ref<GameObject>& tpl, Vec3 position, float rotationZ) {
    if (!tpl) return nullptr;
    return self.scene().Instantiate(*tpl, position, rotationZ);
}

RocketController* RocketOf(GameObject* copy) {
    return copy ? copy->GetComponent<RocketController>() : nullptr;
}

void PlayFromStart(GameObject* target, const std::string& state) {
    auto* anim = target ? target->GetComponent<Animator>() : nullptr;
    if (anim && !state.empty()) anim->Play(state, -1, 0);
}

void SetAnimationSpeed(GameObject* target, float speed) {
    if (auto* anim = target ? target->GetComponent<Animator>() : nullptr) anim->speed = speed;
}

void StopChildEffects(GameObject* copy) {
    if (!copy) return;
    for (GameObject* child : copy->children()) {
        // The search starts at the children, so a particle system on the copy itself keeps
        // playing.
        for (ParticleSystem* ps : child->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop();
    }
}

void Tint(GameObject* copy, Color color) {
    if (!copy) return;
    auto* sprite = copy->GetComponent<SpriteRenderer>();
    if (!sprite) sprite = copy->GetComponentInChildren<SpriteRenderer>(true);
    if (sprite) sprite->color = color;
}

void TurnTo(GameObject* target, float degrees) {
    if (!target) return;
    // With a body, the angle is given to the body alone; the object's own rotation is set only
    // when there is none.
    if (auto* body = target->GetComponent<Rigidbody2D>()) {
        body->SetRotation(degrees);
    } else {
        target->SetRotation(degrees);
    }
}

void StepToward(ShooterBullet& self, Vec3 spot, float share) {
    const Vec3 at = self.gameObject()->position();
    // The step is a share of the remaining distance, so it shrinks: 100 units away at 0.05 moves
    // 5, then 4.75. The next call starts from the object's position, which is why it is written
    // along with the body's.
    const Vec3 next = at + (spot - at) * share;
    if (self.rb) self.rb->SetPosition(next.xy());
    self.gameObject()->SetPosition(next);
}

}  // namespace bosssteps
