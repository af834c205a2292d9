/*
 * Gives components short routes to their scene and engine, and forwards routines, delayed calls
 * and messages to them. Nearly everything passes through scene(), so the component must already be
 * on an object in a scene. Routine names are resolved here through info_, while delayed calls are
 * passed on by name.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

// Only the Lifetime base and the enabled flag come from the source; other Component members start
// at their defaults, so a copy isn't tied to the original's object.
Component::Component(const Component& other) : Lifetime(other), enabled_(other.enabled_) {}

Component::~Component() = default;

const ClassInfoBase& Component::Info() const {
    return ClassOf<Component>();
}

Scene& Component::scene() const {
    return *object_->scene();
}
Engine& Component::engine() const {
    return scene().engine();
}
const GameTime& Component::time() const {
    return engine().time();
}
Random& Component::random() const {
    return engine().random();
}
SettingsStore& Component::settings() const {
    return engine().settings();
}

bool Component::StartRoutine(Msg name, const Value& arg) {
    const RoutineEntry* e = info_ ? info_->FindRoutine(name.id()) : nullptr;
    if (!e) {
        // The key joins class and routine name, so many instances of one class missing the same
        // routine share a single warning.
        WarnOnce(
            "routine:" + (info_ ? info_->name() : std::string()) + name.name(),
            "no routine \"" + name.name() + "\" on " + (info_ ? info_->name() : std::string("component")));
        return false;
    }
    Routine r = e->start(this, arg, *e);
    // RoutineThunk1 returns an empty Routine when the argument doesn't convert, and that must not
    // reach the scheduler.
    if (!r.valid()) return false;
    scene().routines().Start(std::move(r), this, name.id());
    return true;
}

// Unlike StartRoutine, this doesn't register the routine with the scene; the caller receives it
// inside the returned RunRoutines.
RunRoutines Component::RunRoutine(Msg name, const Value& arg) {
    const RoutineEntry* e = info_ ? info_->FindRoutine(name.id()) : nullptr;
    if (!e) {
        WarnOnce(
            "routine:" + (info_ ? info_->name() : std::string()) + name.name(),
            "no routine \"" + name.name() + "\" on " + (info_ ? info_->name() : std::string("component")));
        return {};
    }
    std::vector<Routine> one;
    one.push_back(e->start(this, arg, *e));
    return RunRoutines(std::move(one), {name.id()});
}

void Component::StartRoutine(Routine routine) {
    // Registered under id 0 because there is no name to stop or query it by.
    scene().routines().Start(std::move(routine), this, 0);
}

void Component::StopRoutine(Msg name) {
    scene().routines().Stop(this, name.id());
}

void Component::StopAllRoutines() {
    scene().routines().Stop(this, 0);
}

bool Component::IsRoutineRunning(Msg name) const {
    return scene().routines().IsRunning(this, name.id());
}

void Component::Invoke(Msg method, float seconds) {
    scene().Invoke(this, method, seconds);
}

void Component::CancelInvoke(Msg method) {
    scene().CancelInvoke(this, method.id());
}

void Component::CancelInvoke() {
    scene().CancelInvoke(this, 0);
}

bool Component::IsInvoking(Msg method) const {
    return scene().IsInvoking(this, method.id());
}

int Component::SendMessage(GameObject* target, Msg message, const Value& value) const {
    // The :: is required, since the member of the same name would otherwise hide the free
    // function. object_ goes along as the last argument.
    return ::SendMessage(target, message, value, object_);
}
