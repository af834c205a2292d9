/*
 * Draws one of three tracks for the level, keeps it sounding and mixes a second player over it
 * during boss fights. Start silences the main player and plays the first clip; after that Update
 * restarts whatever has stopped and hands over to FollowBossFight, which copies the main player's
 * volume, pitch and mute to the layer while the layer is mixed in. The three routines touch the
 * main player only, and the layer follows them through that copy.
 */
#include "audio/musicScript.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/SettingsStore.h"
#include "progress/GameKeys.h"

namespace {
constexpr float kStepWait = 0.01f;
constexpr float kFadeInStep = 0.005f;
constexpr float kFadeInTarget = 0.4f;
constexpr int kFadeInSteps = 200;
constexpr float kSlideStep = 0.005f;
constexpr int kSlideSteps = 200;
constexpr float kFadeOutStep = 0.002f;
constexpr int kFadeOutSteps = 500;
}  // namespace

void musicScript::Describe(ClassInfo<musicScript>& c) {
    c.Field("xxintro", &musicScript::xxintro).Asset("clip");
    c.Field("xx", &musicScript::xx).Asset("clip");
    c.Field("biscuitsLoop", &musicScript::biscuitsLoop).Asset("clip");
    c.Field("thermalLoop", &musicScript::thermalLoop).Asset("clip");
    c.Field("xxBoss", &musicScript::xxBoss).Asset("clip");
    c.Field("biscuitsBoss", &musicScript::biscuitsBoss).Asset("clip");
    c.Field("thermalBoss", &musicScript::thermalBoss).Asset("clip");
    c.Field("randomMusic", &musicScript::randomMusic).Range(0, 2);
    c.Field("bossRiseSeconds", &musicScript::bossRiseSeconds).Range(range::kDuration);
    c.Field("bossSettleSeconds", &musicScript::bossSettleSeconds).Range(range::kDuration);
    c.Method("CalmDown", &musicScript::CalmDown);
    c.Method("Degrade", &musicScript::Degrade);
    // StartRoutine is given these names as strings, so a routine renamed here must be renamed at
    // its call too.
    c.Routine("UpgradeVolumen", &musicScript::UpgradeVolumen);
    c.Routine("CalmDownCorroutine", &musicScript::CalmDownCorroutine);
    c.Routine("DegradeVolumen", &musicScript::DegradeVolumen);
}

void musicScript::Start() {
    randomMusic = random().Range(0, 2);
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) return;
    audioSource->volume = 0;
    // With music switched off the track still plays, at volume 0, so the music button can bring it
    // back by volume alone.
    if (settings().GetInt(GameKeys::kMusic) != 0) StartRoutine("UpgradeVolumen");
    if (randomMusic == 0)
        PlayClip(xxintro, false);
    else
        PlayClip(RepeatedClip(), true);
}

void musicScript::Update() {
    // The restart comes before FollowBossFight, which compares the main player's current clip with
    // the repeated one.
    if (audioSource && !audioSource->isPlaying()) PlayClip(RepeatedClip(), true);
    FollowBossFight();
}

// The layer eases toward full while a fight is on and back to nothing after; it sounds only over the
// repeated clip (the opening has no layer) and is stopped once it has settled.
void musicScript::FollowBossFight() {
    if (!audioSource || LayerClip().empty()) return;
    const bool fight = watch_.Current(scene()) != nullptr;
    const float dt = time().unscaledDeltaTime;
    const float seconds = fight ? bossRiseSeconds : bossSettleSeconds;
    // At a rise time of 2 s, a frame of 0.02 s adds 0.01, so the layer is full after 100 frames; a
    // time of 0 jumps there in one frame. Unscaled time keeps the pace when the game's time scale
    // changes.
    const float step = seconds > 0 ? dt / seconds : 1.0f;
    bossMix_ = std::clamp(bossMix_ + (fight ? step : -step), 0.0f, 1.0f);
    if (bossMix_ <= 0) {
        if (layer_ && layer_->isPlaying()) layer_->Stop();
        return;
    }
    if (!layer_) layer_ = gameObject()->AddComponent<AudioSource>();
    layer_->volume = audioSource->volume * bossMix_;
    layer_->pitch = audioSource->pitch;
    layer_->mute = audioSource->mute;
    // During the opening the clip differs from the repeated one, so bossMix_ goes on rising
    // unheard and the layer enters at the level reached by then.
    const bool overLoop = audioSource->clip == RepeatedClip() && audioSource->isPlaying();
    if (overLoop && !layer_->isPlaying()) {
        layer_->clip = LayerClip();
        layer_->PlayInStepWith(*audioSource);
    } else if (!overLoop && layer_->isPlaying()) {
        layer_->Stop();
    }
}

// Must pick by the same track numbers as RepeatedClip, or a layer would sound over another track's
// loop.
const std::string& musicScript::LayerClip() const {
    if (randomMusic == 2) return thermalBoss;
    if (randomMusic == 1) return biscuitsBoss;
    return xxBoss;
}

const std::string& musicScript::RepeatedClip() const {
    if (randomMusic == 2) return thermalLoop;
    if (randomMusic == 1) return biscuitsLoop;
    return xx;
}

// A repeated clip loops inside the mixer, so its seam is sample-exact; the frame update still
// restarts whatever has stopped (the opening, or a clip stopped from outside).
void musicScript::PlayClip(const std::string& clip, bool repeat) {
    if (clip.empty()) return;
    audioSource->clip = clip;
    audioSource->loop = repeat;
    audioSource->Play();
    if (layer_) layer_->Stop();  // a restarted track takes its layer up again in step, next frame
}

void musicScript::CalmDown() {
    StartRoutine("CalmDownCorroutine");
}
void musicScript::Degrade() {
    StartRoutine("DegradeVolumen");
}

// From silence, steps of 0.005 reach 0.4 after about 80 raises. The volume is tested after each
// wait, so a level of 0.4 or more set from elsewhere also ends the fade.
Routine musicScript::UpgradeVolumen() {
    for (int raises = 0; raises < kFadeInSteps;) {
        if (audioSource) audioSource->volume += kFadeInStep;
        ++raises;
        co_await Wait(kStepWait);
        if (!audioSource || audioSource->volume >= kFadeInTarget) break;
    }
}

// 200 steps of 0.005 add up to 1, enough to bring a pitch of 1 down to 0.
Routine musicScript::CalmDownCorroutine() {
    for (int step = 0; step < kSlideSteps; ++step) {
        if (audioSource) audioSource->pitch = std::max(0.0f, audioSource->pitch - kSlideStep);
        co_await Wait(kStepWait);
    }
}

// From 0.4 the volume reaches 0 after about 200 of the 500 steps; the clamp holds it there for the
// rest.
Routine musicScript::DegradeVolumen() {
    for (int step = 0; step < kFadeOutSteps; ++step) {
        if (audioSource) audioSource->volume = std::max(0.0f, audioSource->volume - kFadeOutStep);
        co_await Wait(kStepWait);
    }
}
