/*
 * Records the named messages passing through an engine and supplies the input and animation
 * services that player code looks up there. Both classes lend the engine a pointer to something
 * they own and take it back on destruction, so the engine must outlive them.
 */
#include "support/PlayerTestKit.h"

void PlayerMessageLog::Attach(Engine& engine) {
    // Lets go of any earlier engine first, so one log never observes two. Messages already
    // recorded are kept.
    Detach();
    engine_ = &engine;
    engine_->SetObserver(this);
}

void PlayerMessageLog::Detach() {
    // Clears the observer only if it is still this log, so one that has since taken its place
    // stays attached.
    if (engine_ && engine_->observer() == this) engine_->SetObserver(nullptr);
    engine_ = nullptr;
}

void PlayerMessageLog::OnMessage(const GameObject*, const GameObject* target, Msg message, const Value& value,
                                 int received) {
    messages_.push_back(
        {target ? target->name : std::string(), message.name(), ValueToString(value), received});
}

int PlayerMessageLog::Count(std::string_view target, std::string_view message) const {
    int n = 0;
    for (const auto& m : messages_) n += (m.target == target && m.message == message) ? 1 : 0;
    return n;
}

std::vector<std::string> PlayerMessageLog::Values(std::string_view target, std::string_view message) const {
    std::vector<std::string> out;
    for (const auto& m : messages_) {
        if (m.target == target && m.message == message) out.push_back(m.value);
    }
    return out;
}

std::vector<std::string> PlayerMessageLog::To(std::string_view target) const {
    std::vector<std::string> out;
    for (const auto& m : messages_) {
        if (m.target == target) out.push_back(m.message);
    }
    return out;
}

PlayerServices::PlayerServices(Engine& engine)
    : engine_(engine), animations_(std::make_unique<AnimationLibrary>()) {
    engine_.SetService<Input>(&input_);
    engine_.SetService<AnimationLibrary>(animations_.get());
}

PlayerServices::~PlayerServices() {
    // Runs before the members are destroyed, so the engine never holds a dangling service.
    engine_.SetService<Input>(nullptr);
    engine_.SetService<AnimationLibrary>(nullptr);
}

void PlayerServices::AddState(const std::string& name, float length, bool loop,
                              std::vector<AnimationKey<Vec2>> scale) {
    AnimationState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    s.scale = std::move(scale);
    animations_->Add("test", std::move(s));
}
