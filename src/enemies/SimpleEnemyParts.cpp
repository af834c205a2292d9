/*
 * Gives simple enemies their shared steering, marker, hit and death steps as free functions that
 * hold no state between calls. The caller passes in its own body, counter and references, and
 * empty marker, explosion and sprite references are skipped. Flash relies on the calling component
 * to answer "ReturnColor", since nothing here restores the colour.
 */
#include "enemies/SimpleEnemyParts.h"

#include "platform/core/Core.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace simple_enemy {

namespace {
constexpr float kFlashTime = 0.05f;
constexpr float kExplosionLife = 1;
}  // namespace

void SteerInto(Rigidbody2D& body, Vec2 target, float rotateSpeed, float speed) {
    const Vec2 d = (target - body.position()).Normalized();
    const Vec2 up = Rotate({0, 1}, body.rotation());
    // The cross product of two unit vectors gives the signed sine. At rotation 0, up is (0, 1); a
    // target straight to the right gives d = (1, 0) and sine = -1, a full-rate clockwise turn,
    // while one straight ahead gives 0.
    const float sine = up.x * d.y - up.y * d.x;
    body.SetAngularVelocity(rotateSpeed * sine);
    body.SetVelocity(up * speed);
}

void StickArrow(GameObject& enemy, GameObject* other) {
    if (other && other->tag == "Arrow") other->SetParent(&enemy);
}

void TickMarker(int& targetedCont, const Ref<GameObject>& marker) {
    // Counts even without a marker. A count of 1 drops to 0 here and hides the sprite in the same
    // call.
    --targetedCont;
    if (!marker) return;
    if (auto* sprite = marker->GetComponent<SpriteRenderer>()) sprite->SetEnabled(targetedCont > 0);
}

void Die(Component& self, const Ref<GameObject>& explosion, const Ref<GameObject>& audioManager) {
    static const Msg kDieSound("Die1");
    GameObject* me = self.gameObject();
    if (me->destroyPending()) return;  // already dead this frame: one explosion, one sound
    Scene& scene = self.scene();
    if (explosion) scene.Destroy(scene.Instantiate(*explosion, me->position(), 0), kExplosionLife);
    self.SendMessage(audioManager, kDieSound);
    scene.Destroy(me);
}

Color RandomColor(Random& random) {
    const float r = random.Range(0.0f, 1.0f);
    const float g = random.Range(0.0f, 1.0f);
    const float b = random.Range(0.0f, 1.0f);
    return {r, g, b, 1};
}

void HurtSound(const Component& self, const Ref<GameObject>& audioManager) {
    static const Msg kHurt("Hurt1");
    self.SendMessage(audioManager, kHurt);
}

void Flash(Component& self, SpriteRenderer* sr) {
    static const Msg kReturnColor("ReturnColor");
    // TakeHit comes here after a lethal hit too, so the sprite may already be gone.
    if (sr) sr->color = Color(1, 0, 0, 1);
    self.Invoke(kReturnColor, kFlashTime);
}

}  // namespace simple_enemy
