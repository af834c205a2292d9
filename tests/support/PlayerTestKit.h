#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/CoreObserver.h"
#include "platform/input/Input.h"
#include "platform/render/AnimationLibrary.h"

/// One named message seen by PlayerMessageLog.
struct SentMessage {
    std::string target;   ///< the target's name ("" for a missing target)
    std::string message;  ///< the message name
    std::string value;    ///< the value as ValueToString writes it ("" for none)
    int received = 0;     ///< components that answered it
};

/// Records every named message sent through an engine, as that engine's observer, while attached.
class PlayerMessageLog : public CoreObserver {
public:
    PlayerMessageLog() = default;
    /// Attached to `engine` from the start.
    explicit PlayerMessageLog(Engine& engine) { Attach(engine); }
    /// Detaches (the engine must still live if it is attached).
    ~PlayerMessageLog() override { Detach(); }
    PlayerMessageLog(const PlayerMessageLog&) = delete;
    PlayerMessageLog& operator=(const PlayerMessageLog&) = delete;

    /// Every message so far, in order.
    const std::vector<SentMessage>& all() const { return messages_; }
    /// How many times `message` went to an object named `target`.
    int Count(std::string_view target, std::string_view message) const;
    /// The values of every `message` sent to `target`, in order.
    std::vector<std::string> Values(std::string_view target, std::string_view message) const;
    /// The names of the messages sent to `target`, in order.
    std::vector<std::string> To(std::string_view target) const;
    /// Forgets what was recorded.
    void Clear() { messages_.clear(); }
    /// Starts recording the messages sent through `engine`, as its observer.
    void Attach(Engine& engine);
    /// Stops recording; what was recorded stays.
    void Detach();

    void OnCore(const CoreEvent&) override {}
    void OnMessage(const GameObject* sender, const GameObject* target, Msg message, const Value& value,
                   int received) override;

private:
    Engine* engine_ = nullptr;
    std::vector<SentMessage> messages_;
};

/// Keeps a log attached to an engine for a scope: detaches it before the engine goes when declared after
/// the engine, while what was recorded stays for the caller.
class AttachedLog {
public:
    AttachedLog(PlayerMessageLog& log, Engine& engine) : log_(log) { log_.Attach(engine); }
    ~AttachedLog() { log_.Detach(); }
    AttachedLog(const AttachedLog&) = delete;
    AttachedLog& operator=(const AttachedLog&) = delete;

private:
    PlayerMessageLog& log_;
};

/// The engine-wide services the game's tests lean on: an input state and an animation library whose states
/// are built in code. Installs them on construction, removes them on destruction.
class PlayerServices {
public:
    explicit PlayerServices(Engine& engine);
    ~PlayerServices();
    PlayerServices(const PlayerServices&) = delete;
    PlayerServices& operator=(const PlayerServices&) = delete;

    Input& input() { return input_; }
    AnimationLibrary& animations() { return *animations_; }
    /// Adds a state of `length` seconds (with an optional scale track) to the controller "test".
    void AddState(const std::string& name, float length = 1, bool loop = false,
                  std::vector<AnimationKey<Vec2>> scale = {});

private:
    Engine& engine_;
    Input input_;
    std::unique_ptr<AnimationLibrary> animations_;
};
