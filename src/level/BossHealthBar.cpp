/*
 * Mirrors a boss's health onto a slider once a frame. Start finds the boss by name, messages set
 * the slider's range, and Update then copies the current health across and picks the caption.
 * BossHealth uses boss without testing it, so both of its callers test it first.
 */
#include "level/BossHealthBar.h"

#include "enemies/Enemy.h"
#include "enemies/SharedHealth.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIText.h"

void BossHealthBar::Describe(ClassInfo<BossHealthBar>& c) {
    c.Field("isLVL7", &BossHealthBar::isLVL7);
    c.Field("slider", &BossHealthBar::slider);
    c.Field("boss", &BossHealthBar::boss);
    c.Field("BossName", &BossHealthBar::BossName);
    c.Field("label", &BossHealthBar::label);
    c.Field("nextFormText", &BossHealthBar::nextFormText);
    c.Method("GetStarted", &BossHealthBar::GetStarted);
    c.Method("SetMaxHealth", &BossHealthBar::SetMaxHealth);
    c.Method("SetHealth", &BossHealthBar::SetHealth);
}

void BossHealthBar::Start() {
    boss = scene().Find(BossName);
}

void BossHealthBar::GetStarted(int maxHealth) {
    if (!slider) return;
    slider->maxValue = static_cast<float>(maxHealth);
    slider->value = static_cast<float>(maxHealth);
}

void BossHealthBar::SetMaxHealth(int health) {
    GetStarted(health);
    LogLine("vida del quinto jefe: " + std::to_string(health));
}

void BossHealthBar::SetHealth(int health) {
    if (slider) slider->value = static_cast<float>(health);
}

// The seventh boss keeps its health on its container, shared by its orbs.
float BossHealthBar::BossHealth() const {
    if (!isLVL7) {
        auto* enemy = boss->GetComponent<Enemy>();
        return enemy ? enemy->health : 0;
    }
    const auto* shared = boss->GetComponent<SharedHealth>();
    return shared ? shared->sharedHealth() : 0;
}

void BossHealthBar::Update() {
    // Returning here also keeps BossHealth from running without a boss.
    if (!boss) {
        scene().Destroy(gameObject());
        return;
    }
    const float health = BossHealth();
    // Clamps only what is drawn: a health of -15 shows as 0, while the caption test below still
    // gets the raw value.
    if (slider) slider->value = health < 0 ? 0 : health;
    Caption(health <= 0);
}

// Between a boss's fall and its next form the empty bar says what comes instead of reading as a fight.
void BossHealthBar::Caption(bool fallen) {
    if (!label || nextFormText.empty()) return;
    // The scene's caption is saved once, before the first overwrite; saving it on a later frame
    // could take nextFormText for the original.
    if (!captionKept_) {
        caption_ = label->text;
        captionKept_ = true;
    }
    label->text = fallen ? nextFormText : caption_;
}

bool BossHealthBar::FightOn() const {
    const GameObject* self = gameObject();
    // The order matters: boss has to be tested before BossHealth uses it.
    return self && self->activeInHierarchy() && boss && BossHealth() > 0;
}
