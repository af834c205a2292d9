#pragma once
#include <string>

#include "platform/core/Component.h"

struct AnimationState;

/// Plays named animation states from assets/animations on its object: sprite frames (on the object's
/// SpriteRenderer), scale, colour, local position and rotation tracks. Advances in scaled game time.
class Animator : public Component {
    SF_COMPONENT(Animator, Component)
public:
    std::string controller;                   ///< the animation file's name (a set of states)
    std::string defaultState;                 ///< state played at start ("" plays nothing)
    static constexpr float kMaxSpeed = 1e4f;  ///< fastest playback data may give, either way
    float speed = 1;                          ///< playback speed; 0 holds the current pose

    /// Plays a state from a normalised start time 0..1 (1 = its end). Unknown states warn once and do
    /// nothing.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    /// The state playing on the first layer, or "".
    const std::string& currentState() const { return state_; }
    /// True when the first layer plays that state.
    bool IsInState(const std::string& state) const { return state_ == state; }
    /// Normalised time of the current state (may exceed 1 for looping states).
    float normalizedTime() const;

    void Start() override;
    void Update() override;
    static void Describe(ClassInfo<Animator>& c);

private:
    void Apply();
    std::string state_;
    const AnimationState* clip_ = nullptr;
    float time_ = 0;
};
