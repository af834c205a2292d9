/*
 * Shows health as a row of up to six orbs, each animated by its own Animator. Start removes the
 * orbs above the stored maximum and hands that maximum to ChangeAnimations, which can be called
 * again whenever the health to show changes. Both go through OrbAnimator, so an unset or removed
 * orb is skipped.
 */
#include "menu/HubbyScript.h"

#include <array>

#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Animator.h"
#include "progress/GameKeys.h"

namespace {
constexpr float kOrbSpeed = 0.4f;

// An orb removed at start is gone for the display even before the end of the frame takes it away.
Animator* OrbAnimator(GameObject* orb) {
    if (!orb || orb->destroyPending()) return nullptr;
    return orb->GetComponent<Animator>();
}
}  // namespace

void HubbyScript::Start() {
    const int m = GameKeys::StoredMaxHealth(settings());
    // A maximum of 4 removes the sixth and fifth orbs and keeps four. The first two orbs stay
    // whatever the stored value is.
    if (m <= 5) scene().Destroy(vorn6.get());
    if (m <= 4) scene().Destroy(vorn5.get());
    if (m <= 3) scene().Destroy(vorn4.get());
    if (m <= 2) scene().Destroy(vorn3.get());
    ChangeAnimations(m);
    for (GameObject* orb : {vorn1.get(), vorn2.get(), vorn3.get(), vorn4.get(), vorn5.get(), vorn6.get()}) {
        if (Animator* anim = OrbAnimator(orb)) anim->speed = kOrbSpeed;
    }
}

void HubbyScript::ChangeAnimations(int h) {
    struct Row {
        GameObject* orb;
        bool lit;
        float startTime;
        bool alwaysPaced;  // the first two orbs always get the bounce speed
    };
    // With h = 3 the orbs 6, 5 and 4 turn black and 3, 2 and 1 bounce. Zero or less blacks out all
    // of them, and values above 6 look like 6.
    const std::array<Row, 6> rows = {{{vorn6.get(), h > 5, 0.25f, false},
                                      {vorn5.get(), h > 4, 0.3f, false},
                                      {vorn4.get(), h > 3, 0.35f, false},
                                      {vorn3.get(), h > 2, 0.4f, false},
                                      {vorn2.get(), h >= 2, 0.45f, true},
                                      {vorn1.get(), h >= 1, 0.5f, true}}};
    for (const Row& row : rows) {
        Animator* anim = OrbAnimator(row.orb);
        if (!anim) continue;
        anim->Play(row.lit ? "VornBounce" : "vornblack", -1, row.startTime);
    }
    for (const Row& row : rows) {
        Animator* anim = OrbAnimator(row.orb);
        // A black orb among the third to sixth keeps the speed it already had.
        if (anim && (row.lit || row.alwaysPaced)) anim->speed = kOrbSpeed;
    }
}

void HubbyScript::Describe(ClassInfo<HubbyScript>& c) {
    c.Field("vorn1", &HubbyScript::vorn1);
    c.Field("vorn2", &HubbyScript::vorn2);
    c.Field("vorn3", &HubbyScript::vorn3);
    c.Field("vorn4", &HubbyScript::vorn4);
    c.Field("vorn5", &HubbyScript::vorn5);
    c.Field("vorn6", &HubbyScript::vorn6);
    c.Method("ChangeAnimations", &HubbyScript::ChangeAnimations);
}
