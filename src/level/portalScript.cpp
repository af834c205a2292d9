/*
 * Pulls the player towards the portal every frame and runs the timed chain that ends a level. A
 * win begins in Update once the player's scale reaches zero, a loss begins in PDF, and both meet
 * in TransAnim, which starts the transition and schedules the removal of the controls and then the
 * final screen. The flags starflag and PlayerDie keep Update from starting the win twice or after
 * a loss.
 */
#include "level/portalScript.h"

#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Objects of the in-level HUD removed when the end-of-level screen comes up.
const char* const kLevelControls[] = {"Floating JoystickL", "Fixed JoystickR", "FireRateButton",
                                      "RollButton",         "VanishButton",    "AllDirectionsButton",
                                      "ParryButton",        "PauseButton",     "Health bar BG",
                                      "LifeStealButton",    "hubby",           "BossHealthContainer",
                                      "LevelProgress",      "ScreenFlash",     "BossPointer",
                                      "PortalPointer",      "ControlsHint"};
}  // namespace

void portalScript::Describe(ClassInfo<portalScript>& c) {
    c.Field("player", &portalScript::player);
    c.Field("cont", &portalScript::cont).Range(range::kFrames);
    c.Field("starflag", &portalScript::starflag);
    c.Field("starPrefab", &portalScript::starPrefab);
    c.Field("FinalHUD", &portalScript::FinalHUD);
    c.Field("PlayerDie", &portalScript::PlayerDie);
    c.Field("portalEffect", &portalScript::portalEffect);
    // Invoke starts TransAnim, DestroyButtons and ActiveFinishLVLHUD by these strings, so a rename
    // has to change both places.
    c.Method("TransAnim", &portalScript::TransAnim);
    c.Method("DestroyButtons", &portalScript::DestroyButtons);
    c.Method("ActiveFinishLVLHUD", &portalScript::ActiveFinishLVLHUD);
    c.Method("PDF", &portalScript::PDF);
}

void portalScript::Start() {
    FinalHUD = scene().Find("FinalHUD");
    player = scene().Find("Player");
    SendMessage(scene().Find("Main Camera"), "ShakeMessage", Vec2{1e9f, 2.5f});
}

void portalScript::Update() {
    if (PlayerDie || time().timeScale == 0 || !player) return;
    Pull();
    const Vec3 s = player->localScale();
    // The scale stays at zero on later frames too, so without starflag each of them would spawn
    // another star and queue another transition.
    if (s.x == 0 && s.y == 0 && !starflag) StartWinSequence();
}

void portalScript::Pull() {
    const Vec3 from = player->position(), to = gameObject()->position();
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The force below is divided by the distance, so this cut-off also keeps it from growing
    // without limit or dividing by zero at the centre.
    if (d <= 0.5f) return;
    const float a = AngleDeg(dy, dx) * kDeg2Rad;
    if (auto* body = player->GetComponent<Rigidbody2D>()) {
        // The pull weakens with distance: 6500 at 10 units, 650 at 100.
        body->AddForce(Vec2{std::cos(a), std::sin(a)} * (65000.0f / d));
    }
}

void portalScript::StartWinSequence() {
    starflag = true;
    if (starPrefab) {
        GameObject* star = scene().Instantiate(*starPrefab, player->position(), 0);
        if (auto* sprite = star->GetComponent<SpriteRenderer>()) sprite->SetEnabled(true);
        if (auto* anim = star->GetComponent<Animator>()) anim->Play("StarPUFF");
    }
    // Counted from here, the transition starts at 1.5 s, the controls go at 3.9 s and the final
    // screen appears at 4 s.
    Invoke("TransAnim", 1.5f);
    SendMessage(scene().Find("MusicManager"), "Degrade");
}

void portalScript::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject()->tag == "Player") SendMessage(other.gameObject(), "EndLevelAnimation");
}

void portalScript::TransAnim() {
    SendMessage(scene().Find("transitionController"), "ActiveAnim", 1);
    // The controls go 0.1 s before the final screen comes up, so the two do not overlap.
    Invoke("DestroyButtons", 2.4f);
    Invoke("ActiveFinishLVLHUD", 2.5f);
}

void portalScript::DestroyButtons() {
    if (GameObject* t = scene().Find("Transition")) {
        if (auto* sprite = t->GetComponent<SpriteRenderer>()) sprite->sortingOrder = 10;
    }
    for (const char* name : kLevelControls) scene().Destroy(scene().Find(name));
}

void portalScript::ActiveFinishLVLHUD() {
    SendMessage(scene().Find("FinalHUD"), "ActiveAllChildrens");
}

void portalScript::PDF() {
    scene().Destroy(portalEffect.get());
    // Stops Update from pulling the player or starting a win while the loss plays out; the final
    // screen follows 4.5 s from here.
    PlayerDie = true;
    Invoke("TransAnim", 2);
    SendMessage(scene().Find("FinalHUD"), "LoseRandomTitle");
}
