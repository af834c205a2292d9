/*
 * Turns engine callbacks into JSON lines and carries them through two buffers to a file. An event
 * outside a message delivery goes straight into the text in pending_; during one it waits in open_
 * until the outermost message closes, because a message's line comes before its receivers' lines
 * but needs their count. Flush moves pending_ to the file at the end of a frame. End adds the last
 * line, stops observing and unlinks the trace from g_open, the list the crash handlers walk.
 */
#include "platform/diag/Trace.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/CoreObserver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/FieldJson.h"

namespace {
using ojson = nlohmann::ordered_json;

// Every trace still observing, newest first, so that a crash flushes them all.
Trace* g_open = nullptr;

ojson ObjectRef(const GameObject* o) {
    return o ? ojson(ObjectRefText(o)) : ojson(nullptr);
}

ojson Vec2Json(Vec2 v) {
    return ojson::array({ojson(FloatToJson(v.x)), ojson(FloatToJson(v.y))});
}

// The case numbers are the positions of the types in Value and must change together with it:
// std::get throws std::bad_variant_access when the type asked for is not the one held. Position 0,
// like any position not listed, becomes null.
ojson ValueJson(const Value& v) {
    switch (v.index()) {
        case 1:
            return std::get<bool>(v);
        case 2:
            return std::get<int>(v);
        case 3:
            return ojson(FloatToJson(std::get<float>(v)));
        case 4:
            return std::get<std::string>(v);
        case 5:
            return Vec2Json(std::get<Vec2>(v));
        case 6: {
            const Vec3 p = std::get<Vec3>(v);
            return ojson::array({ojson(FloatToJson(p.x)), ojson(FloatToJson(p.y)), ojson(FloatToJson(p.z))});
        }
        case 7:
            return ObjectRef(std::get<GameObject*>(v));
        default:
            return nullptr;
    }
}

const Scene* SceneOf(const Component* c) {
    return c && c->gameObject() ? c->gameObject()->scene() : nullptr;
}

const char* CoreKindName(CoreEventKind kind) {
    switch (kind) {
        case CoreEventKind::MessageSending:
            return "message";
        case CoreEventKind::InvokeScheduled:
            return "invokeScheduled";
        case CoreEventKind::InvokeCancelled:
            return "invokeCancelled";
        case CoreEventKind::InvokeRun:
            return "invokeRun";
        case CoreEventKind::RoutineStarted:
            return "routineStarted";
        case CoreEventKind::RoutineStopped:
            return "routineStopped";
        case CoreEventKind::RoutineEnded:
            return "routineEnded";
        case CoreEventKind::Instantiated:
            return "instantiate";
        case CoreEventKind::Destroyed:
            return "destroy";
        case CoreEventKind::SceneLoaded:
            return "sceneLoad";
    }
    return "?";
}

// The handlers that ran before CatchCrashes, called after the trace is saved.
struct sigaction g_previous[32];
std::terminate_handler g_previousTerminate = nullptr;
// A signal added here also needs its own name in TraceHooks::Signal, which reports whatever is not
// one of the first four as SIGBUS, and a number below 32 to fit g_previous.
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
}  // namespace

// Static entry points for the process's crash handlers.
struct TraceHooks {
    static void Signal(int sig) {
        Trace::CrashFlush(sig == SIGSEGV   ? "signal SIGSEGV"
                          : sig == SIGABRT ? "signal SIGABRT"
                          : sig == SIGFPE  ? "signal SIGFPE"
                          : sig == SIGILL  ? "signal SIGILL"
                                           : "signal SIGBUS");
        // The previous handler goes back before the signal is raised again, or this function would
        // run a second time. The signal is blocked while its handler runs, so the raised one is
        // delivered once this returns.
        sigaction(sig, &g_previous[sig], nullptr);
        raise(sig);
    }
    // The usual previous handler aborts, which raises SIGABRT and enters Signal; the list is empty
    // by then, so the end line keeps the reason "std::terminate". std::abort covers a missing
    // handler or one that returns.
    static void Terminate() {
        Trace::CrashFlush("std::terminate");
        if (g_previousTerminate) g_previousTerminate();
        std::abort();
    }
};

std::unique_ptr<Trace> Trace::Open(Engine& engine, const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": cannot write the trace: " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<Trace>(new Trace(engine, file, path));
}

Trace::Trace(Engine& engine, std::FILE* file, std::string path)
    : engine_(engine), file_(file), path_(std::move(path)) {
    // The start line is added before the engine knows this observer, so no event can come ahead of
    // it.
    ojson start = Event("start");
    start["format"] = "squarefall-trace";
    start["version"] = 1;
    Add(std::move(start));
    next_ = g_open;
    g_open = this;
    engine_.SetObserver(this);
}

Trace::~Trace() {
    // Does nothing when an earlier End already gave a reason. The end line is still in memory
    // here, so Flush must follow, and fclose can report a write that failed late.
    End("exit");
    Flush();
    if (std::fclose(file_) != 0) WriteFailed();
}

void Trace::WriteFailed() {
    if (failed_) return;
    failed_ = true;
    OutputFailed(path_ + ": cannot write the trace: " + std::strerror(errno));
}

// Reads the clock at the call, so a message carries the frame and time of its sending, not of its
// completion.
ojson Trace::Event(const char* kind) const {
    ojson line = ojson::object();
    line["frame"] = engine_.time().frameCount;
    line["time"] = engine_.time().time;
    line["event"] = kind;
    return line;
}

void Trace::Write(const ojson& line) {
    // An indent of -1 puts the object on one line, with line breaks inside strings escaped; the
    // replace handler substitutes invalid UTF-8 where dump would otherwise throw.
    pending_ += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    pending_ += '\n';
}

// Message A, a copy made by its receiver and a nested message B give open_ = [A, copy, B] and
// openMessages_ = [0, 2]. Closing B completes entry 2, closing A completes entry 0, and then all
// three are written in that order.
void Trace::Add(ojson line) {
    if (ended_) return;
    ++lines_;
    if (openMessages_.empty()) {
        Write(line);
    } else {
        open_.push_back(std::move(line));
    }
}

void Trace::OpenMessage(const CoreEvent& e) {
    ojson line;  // null: the message is left out
    if (!Muted(e.object ? e.object->scene() : nullptr)) {
        line = Event("message");
        // Null only holds the place: ordered_json keeps keys in insertion order, and CloseMessage
        // fills in the value.
        line["sender"] = nullptr;
        line["target"] = ObjectRef(e.object);
        line["name"] = Msg::NameOf(e.name);
        line["value"] = nullptr;
        line["received"] = nullptr;
    }
    // Pushed even when the line is null, so that each close pops the entry of its own message.
    openMessages_.push_back(open_.size());
    open_.push_back(std::move(line));
}

void Trace::CloseMessage(const GameObject* sender, const GameObject* target, const std::string& name,
                         const ojson& value, int received) {
    if (openMessages_.empty()) {
        // Delivered without being announced (the trace began during its delivery).
        const GameObject* where = target ? target : sender;
        if (Muted(where ? where->scene() : nullptr)) return;
        ojson line = Event("message");
        line["sender"] = ObjectRef(sender);
        line["target"] = ObjectRef(target);
        line["name"] = name;
        line["value"] = value;
        line["received"] = received;
        Add(std::move(line));
        return;
    }
    ojson& line = open_[openMessages_.back()];
    openMessages_.pop_back();
    // Muting was settled when the message opened, so a scene torn down during the delivery does
    // not lose the line.
    if (!line.is_null()) {
        line["sender"] = ObjectRef(sender);
        line["value"] = value;
        line["received"] = received;
        ++lines_;
    }
    if (openMessages_.empty()) WriteOpenLines();
}

void Trace::WriteOpenLines() {
    for (const ojson& line : open_) {
        if (!line.is_null()) Write(line);
    }
    open_.clear();
    openMessages_.clear();
}

void Trace::Flush() {
    if (pending_.empty()) return;
    const bool written = std::fwrite(pending_.data(), 1, pending_.size(), file_) == pending_.size();
    if (!written || std::fflush(file_) != 0) WriteFailed();
    pending_.clear();
}

void Trace::End(const std::string& reason) {
    if (ended_) return;
    WriteOpenLines();  // messages still being delivered keep "received": null
    ojson end = Event("end");
    end["reason"] = reason;
    // Add ignores lines once ended_ is set, so the flag comes after it. WriteOpenLines has emptied
    // openMessages_, which lets this line go straight into pending_.
    Add(std::move(end));
    ended_ = true;
    // A newer trace may have taken over this engine, and it must keep observing.
    if (engine_.observer() == this) engine_.SetObserver(nullptr);
    for (Trace** link = &g_open; *link; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
}

void Trace::OnMessage(const GameObject* sender, const GameObject* target, Msg message, const Value& value,
                      int received) {
    if (ended_) return;
    CloseMessage(sender, target, message.name(), ValueJson(value), received);
}

void Trace::OnCore(const CoreEvent& e) {
    if (ended_) return;
    if (e.kind == CoreEventKind::MessageSending) {
        OpenMessage(e);
        return;
    }
    if (e.kind == CoreEventKind::SceneLoaded) {
        ojson line = Event(CoreKindName(e.kind));
        line["scene"] = e.scene ? ojson(e.scene->name()) : ojson(nullptr);
        line["ok"] = e.ok;
        if (!e.ok && e.text) line["error"] = *e.text;
        Add(std::move(line));
        return;
    }
    if (e.kind == CoreEventKind::Instantiated || e.kind == CoreEventKind::Destroyed) {
        if (!e.object || Muted(e.object->scene())) return;
        ojson line = Event(CoreKindName(e.kind));
        line["object"] = ObjectRef(e.object);
        if (e.kind == CoreEventKind::Instantiated) {
            line["original"] = ObjectRef(e.original);
            const Vec3 p = e.object->position();
            line["position"] =
                ojson::array({ojson(FloatToJson(p.x)), ojson(FloatToJson(p.y)), ojson(FloatToJson(p.z))});
        } else {
            line["delay"] = e.seconds;
        }
        Add(std::move(line));
        return;
    }
    if (Muted(SceneOf(e.component))) return;
    ojson line = Event(CoreKindName(e.kind));
    line["object"] = ObjectRef(e.component ? e.component->gameObject() : nullptr);
    const ClassInfoBase* info = e.component ? e.component->classInfo() : nullptr;
    line["component"] = info ? ojson(info->name()) : ojson(nullptr);
    line["name"] = Msg::NameOf(e.name);
    if (e.kind == CoreEventKind::InvokeScheduled) line["delay"] = e.seconds;
    Add(std::move(line));
}

void Trace::OnSceneCreated(Scene& scene) {
    if (&scene == dying_) dying_ = nullptr;  // a new scene where a dropped one was
}

void Trace::OnSceneDestroying(Scene& scene) {
    // Only the address is kept and compared. It stays set after the scene is gone, until a new
    // scene appears at that address or another scene starts to go.
    dying_ = &scene;
}

void Trace::EndFrame(Engine&) {
    Flush();
}

void Trace::CrashFlush(const char* reason) {
    while (Trace* t = g_open) {
        t->End(reason);  // takes it off the list
        t->Flush();
    }
}

size_t Trace::observingCount() {
    size_t n = 0;
    for (const Trace* t = g_open; t; t = t->next_) ++n;
    return n;
}

void Trace::CatchCrashes() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int sig : kCrashSignals) {
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = &TraceHooks::Signal;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, &g_previous[sig]);
    }
    g_previousTerminate = std::set_terminate(&TraceHooks::Terminate);
}
