/*
 * Plays the game's one-shot sounds on request and can slide the pitch down to silence. The sound
 * handlers pass a clip to Once, which pans it by the position of the message's sender. Coin,
 * collision and shot sounds each set a flag for a moment, so bursts do not pile up. Everything
 * plays through the single source that Start caches; without it the handlers make no sound.
 */
#include "audio/AudioManagerController.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIRect.h"
#include "progress/GameKeys.h"

namespace {
// Allows one sound of a throttled kind per 0.15 s, so six or seven a second.
constexpr float kThrottle = 0.15f;
// 200 steps of 0.005 take 1 off the pitch, and 200 waits of 0.01 s spread that over about 2 s.
constexpr int kSlideSteps = 200;
constexpr float kSlideStep = 0.005f;
constexpr float kSlideWait = 0.01f;
}  // namespace

void AudioManagerController::Describe(ClassInfo<AudioManagerController>& c) {
    using A = AudioManagerController;
    c.Field("flag1", &A::flag1);
    c.Field("flag2", &A::flag2);
    c.Field("flag3", &A::flag3);
    const std::pair<const char*, std::string A::*> clips[] = {
        {"hurt1", &A::hurt1},
        {"die1", &A::die1},
        {"die2", &A::die2},
        {"dash", &A::dash},
        {"healt", &A::healt},
        {"parry", &A::parry},
        {"parryShield", &A::parryShield},
        {"cargarbolas", &A::cargarbolas},
        {"asteroid", &A::asteroid},
        {"bolasShot", &A::bolasShot},
        {"playerRip", &A::playerRip},
        {"playerHurt", &A::playerHurt},
        {"shootCollision1", &A::shootCollision1},
        {"shootCollision2", &A::shootCollision2},
        {"shootEmane1", &A::shootEmane1},
        {"shootEmane2", &A::shootEmane2},
        {"shootEmane3", &A::shootEmane3},
        {"shootEmane4", &A::shootEmane4},
        {"shootEmane5", &A::shootEmane5},
        {"powerUP", &A::powerUP},
        {"CoinSound1", &A::CoinSound1},
        {"CoinSound2", &A::CoinSound2},
        {"CoinSound3", &A::CoinSound3},
        {"CoinGrab1", &A::CoinGrab1},
        {"CoinGrab2", &A::CoinGrab2},
        {"BOSSRIP", &A::BOSSRIP},
        {"die", &A::die},
        {"abilityReady", &A::abilityReady},
    };
    for (const auto& [name, field] : clips) c.Field(name, field).Asset("clip");
    c.Method("Hurt1", &A::Hurt1);
    c.Method("Die1", &A::Die1);
    c.Method("dashh", &A::dashh);
    c.Method("healtt", &A::healtt);
    c.Method("parryy", &A::parryy);
    c.Method("parryShieldd", &A::parryShieldd);
    c.Method("cargarBolas", &A::cargarBolas);
    c.Method("asteroidd", &A::asteroidd);
    c.Method("bolasshot", &A::bolasshot);
    c.Method("PlayerRIP", &A::PlayerRIP);
    c.Method("PlayerHurt", &A::PlayerHurt);
    c.Method("PowerUP", &A::PowerUP);
    c.Method("AbilityReady", &A::AbilityReady);
    c.Method("BossRIP", &A::BossRIP);
    c.Method("anotherEXPLOSION", &A::anotherEXPLOSION);
    c.Method("ShootCollision", &A::ShootCollision);
    c.Method("ShootEmane", &A::ShootEmane);
    c.Method("CoinSound", &A::CoinSound);
    c.Method("CalmDown", &A::CalmDown);
    c.Method("SetVolume", &A::SetVolume);
    c.Method("RecoverFlag1", &A::RecoverFlag1);
    c.Method("RecoverFlag2", &A::RecoverFlag2);
    c.Method("RecoverFlag3", &A::RecoverFlag3);
    c.Routine("CalmDownCorroutine", &A::CalmDownCorroutine);
}

void AudioManagerController::Start() {
    source = GetComponent<AudioSource>();
    // Sound switched off mutes the source rather than skipping the plays; a later SetVolume
    // replaces this 0.
    if (source && settings().GetInt(GameKeys::kSound) == 0) source->volume = 0;
}

// An unset clip is skipped silently, so a sound can be left out in the data.
void AudioManagerController::Once(const std::string& clip) {
    if (source && !clip.empty()) source->PlayOneShot(clip, 1, PanOf(MessageSender()));
}

float AudioManagerController::PanOf(const GameObject* sender) {
    // A missing sender or one on the interface has no world position to pan by, so it plays in the
    // centre. The scene check also covers the scene() call below.
    if (!sender || sender->GetComponent<UIRect>() || !gameObject() || !gameObject()->scene()) return 0;
    // The camera is kept between calls and looked up again once it is gone or inactive.
    if (!camera_ || !camera_->gameObject() || !camera_->gameObject()->activeInHierarchy())
        camera_ = Camera::main(scene());
    if (!camera_) return 0;
    const float x = camera_->WorldToViewportPoint(sender->position()).x;
    // x runs from 0 to 1 across the view: 0.75 gives 0.5, while 1.4 gives 1.8, cut to 1. x == x is
    // false for NaN, which clamp would let through.
    return x == x ? std::clamp(2 * x - 1, -1.0f, 1.0f) : 0.0f;
}

void AudioManagerController::Hurt1() {
    Once(hurt1);
}
void AudioManagerController::Die1() {
    Once(variants_.Range(0, 1) == 0 ? die1 : die2);
}
void AudioManagerController::dashh() {
    Once(dash);
}
void AudioManagerController::healtt() {
    Once(healt);
}
void AudioManagerController::parryy() {
    Once(parry);
}
void AudioManagerController::parryShieldd() {
    Once(parryShield);
}
void AudioManagerController::cargarBolas() {
    Once(cargarbolas);
}
void AudioManagerController::asteroidd() {
    Once(asteroid);
}
void AudioManagerController::bolasshot() {
    Once(bolasShot);
}
void AudioManagerController::PlayerRIP() {
    Once(playerRip);
}
void AudioManagerController::PlayerHurt() {
    Once(playerHurt);
}
void AudioManagerController::PowerUP() {
    Once(powerUP);
}
void AudioManagerController::AbilityReady() {
    Once(abilityReady);
}
void AudioManagerController::BossRIP() {
    Once(BOSSRIP);
}
// Plays die, a separate field from the die1 and die2 that Die1 chooses between.
void AudioManagerController::anotherEXPLOSION() {
    Once(die);
}
void AudioManagerController::CoinSound() {
    if (flag3) return;
    Once(variants_.Range(0, 1) == 1 ? CoinGrab2 : CoinGrab1);
    // Requests made while flag3 is set are dropped, not queued; if RecoverFlag3 never ran, the
    // coin sound would stay mute.
    flag3 = true;
    Invoke("RecoverFlag3", kThrottle);
}

void AudioManagerController::ShootCollision() {
    if (flag2) return;
    LogLine("sonido de colision");
    Once(variants_.Range(0, 1) == 0 ? shootCollision1 : shootCollision2);
    // flag2 belongs to collisions alone, so a busy stretch of shots or coins does not silence
    // them.
    flag2 = true;
    Invoke("RecoverFlag2", kThrottle);
}

void AudioManagerController::ShootEmane() {
    if (flag1) return;
    const std::string* shots[] = {&shootEmane1, &shootEmane2, &shootEmane3, &shootEmane4, &shootEmane5};
    // Range includes both ends, so 0 to 4 covers the five entries; a sixth clip needs the bound
    // raised too.
    Once(*shots[variants_.Range(0, 4)]);
    flag1 = true;
    Invoke("RecoverFlag1", kThrottle);
}

void AudioManagerController::RecoverFlag1() {
    flag1 = false;
}
void AudioManagerController::RecoverFlag2() {
    flag2 = false;
}
void AudioManagerController::RecoverFlag3() {
    flag3 = false;
}

void AudioManagerController::SetVolume(float i) {
    if (source) source->volume = i;
}

void AudioManagerController::CalmDown() {
    StartRoutine("CalmDownCorroutine");
}

// Each step starts from the current pitch, so two slides running together from 1 reach 0 in about
// 1 s instead of 2. The source is tested on every step because it may go away between waits.
// Nothing here brings the pitch back up.
Routine AudioManagerController::CalmDownCorroutine() {
    for (int step = 0; step < kSlideSteps; ++step) {
        // Two slides may run together; the pitch stops at silence rather than going below it.
        if (source) source->pitch = std::max(0.0f, source->pitch - kSlideStep);
        co_await Wait(kSlideWait);
    }
}
