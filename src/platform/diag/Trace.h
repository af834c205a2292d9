#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/CoreObserver.h"
#include "platform/core/EngineSystem.h"

class Engine;
class GameObject;

/// Writes what the game does to a JSON Lines file, one event per line in the order they happen, each
/// with the frame number and the game time: named messages (sender, target, name, value, receivers),
/// delayed calls scheduled, cancelled and run, routines started by name, stopped and ended, copies of
/// templates and objects, destroy requests and scene loads. A message comes before what its receivers did
/// (its line is completed with the receiver count once it was delivered). The first line is a "start"
/// event, the last an "end" event with the reason the run stopped ("exit", or the error); a message still
/// being delivered when the process died is written with "received": null.
///
/// Lines are kept in memory during a frame and written at its end, at exit and, with CatchCrashes, when
/// the process dies of a fatal signal or std::terminate. What a scene does while it is torn down (on a
/// scene change or at exit) is left out. A trace observes its own engine only (the newest trace of an
/// engine replaces the one before); each engine in the process may have its own.
class Trace : public EngineSystem, public CoreObserver {
public:
    /// Opens `path` (replacing it) and starts observing; null with `error` naming the file when it cannot.
    /// Add the returned system to `engine`; it stops observing when destroyed.
    static std::unique_ptr<Trace> Open(Engine& engine, const std::string& path, std::string& error);
    /// Writes the "end" event (reason "exit" unless End was called), flushes and closes the file.
    ~Trace() override;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// Writes the lines kept so far to the file.
    void Flush();
    /// Writes the "end" event with `reason` and stops observing; later events are not written.
    void End(const std::string& reason);
    /// Lines written or kept so far, the start line included.
    size_t lineCount() const { return lines_; }

    /// Flushes every trace still observing with an "end" event when the process dies of SIGSEGV, SIGABRT,
    /// SIGFPE, SIGILL or SIGBUS, or through std::terminate; the previous handlers run afterwards.
    static void CatchCrashes();
    /// Traces in the process still observing their engines (those a crash would flush).
    static size_t observingCount();

    /// Traces a new scene again (one made where a dropped scene was).
    void OnSceneCreated(Scene& scene) override;
    /// Leaves out what the scene does while it is torn down.
    void OnSceneDestroying(Scene& scene) override;
    /// Writes the frame's lines.
    void EndFrame(Engine& engine) override;

private:
    Trace(Engine& engine, std::FILE* file, std::string path);
    void WriteFailed();
    nlohmann::ordered_json Event(const char* kind) const;
    void Add(nlohmann::ordered_json line);
    void Write(const nlohmann::ordered_json& line);
    void OpenMessage(const CoreEvent& e);
    void CloseMessage(const GameObject* sender, const GameObject* target, const std::string& name,
                      const nlohmann::ordered_json& value, int received);
    void WriteOpenLines();
    bool Muted(const Scene* scene) const { return ended_ || (scene && scene == dying_); }
    void OnCore(const CoreEvent& e) override;
    void OnMessage(const GameObject* sender, const GameObject* target, Msg message, const Value& value,
                   int received) override;
    static void CrashFlush(const char* reason);

    Engine& engine_;
    std::FILE* file_;
    std::string path_;
    bool failed_ = false;  // a write failed (said once; the run then fails)
    std::string pending_;  // finished lines not yet written to the file
    std::vector<nlohmann::ordered_json>
        open_;  // lines from the first message still being delivered on (null: left out)
    std::vector<size_t> openMessages_;  // where in open_ the messages being delivered sit, outermost first
    size_t lines_ = 0;
    const Scene* dying_ = nullptr;
    bool ended_ = false;
    Trace* next_ = nullptr;  // the next older trace still observing

    friend struct TraceHooks;
};
