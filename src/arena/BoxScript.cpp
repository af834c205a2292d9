/*
 * Switches a box between whole and broken and rolls for what it leaves behind. Hits arrive through
 * the trigger or SendCollision and meet in Break, which hides the box, spawns the copies and
 * schedules AutoDestruction; Recover undoes the hiding. Break and Recover both ask whole() first,
 * so a repeated hit or recovery does nothing.
 */
#include "arena/BoxScript.h"

#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kRemoveAfter = 5;  // seconds from the break
}

void BoxScript::Describe(ClassInfo<BoxScript>& c) {
    c.Field("effect", &BoxScript::effect);
    c.Field("temporal", &BoxScript::temporal);
    c.Field("coin", &BoxScript::coin);
    c.Field("vorn", &BoxScript::vorn);
    c.Field("isLVL6", &BoxScript::isLVL6);
    c.Method("SendCollision", &BoxScript::SendCollision);
    c.Method("Recover", &BoxScript::Recover);
    c.Method("AutoDestruction", &BoxScript::AutoDestruction);
}

void BoxScript::OnTriggerEnter2D(Collider2D& other) {
    if (other.tag() == "MeleeWeapon") Break();
}

void BoxScript::SendCollision() {
    Break();
}

bool BoxScript::whole() const {
    const Collider2D* collider = GetComponent<Collider2D>();
    return collider ? collider->enabled() : !broken_;
}

void BoxScript::Break() {
    static const Msg kAutoDestruction("AutoDestruction");
    // The collider goes off at the next physics step; hits arriving before then find the box broken.
    if (!whole()) return;
    SetWhole(false);
    SpawnHere(effect);
    if (random().Range(0, 4) == 1) SpawnHere(coin);
    // The coin and Vorn rolls are independent, so a box can leave both: 1/5 * 1/20 is 1 in 100, or
    // 1 in 600 in the ring.
    const int vornRoll = isLVL6 ? random().Range(0, 119) : random().Range(0, 19);
    if (vornRoll == 1) SpawnHere(vorn);
    Invoke(kAutoDestruction, kRemoveAfter);
}

void BoxScript::AutoDestruction() {
    // Break schedules this call for ring boxes too; returning here keeps them for Recover.
    if (isLVL6) return;
    if (temporal) scene().Destroy(temporal.get());
    scene().Destroy(gameObject());
}

void BoxScript::Recover() {
    if (whole()) return;
    SetWhole(true);
    SpawnHere(effect);
}

void BoxScript::SetWhole(bool on) {
    broken_ = !on;
    // Only the collider and sprite are switched; the object stays, so the scheduled call and
    // Recover still have a box to act on.
    if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(on);
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(on);
}

void BoxScript::SpawnHere(const Ref<GameObject>& tpl) {
    if (tpl) scene().Instantiate(*tpl, gameObject()->position(), 0);
}
