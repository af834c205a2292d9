#pragma once
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/FieldRange.h"
#include "platform/core/Math.h"
#include "platform/core/Msg.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

class Component;
class GameObject;
class ClassInfoBase;

/// The kinds of data a described field can hold.
enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, Object, Component, List };

/// The type of a described field, enough for the loader and the state dump to read and write it.
struct FieldType {
    FieldKind kind = FieldKind::Int;  ///< what the field holds
    std::string asset;                ///< for strings naming an asset: "sprite", "clip", "state", "scene"...
    const ClassInfoBase* (*refClass)() = nullptr;        ///< for Component refs: the class referred to
    Component* (*findOn)(GameObject*) = nullptr;         ///< for Component refs: finds it on an object
    void (*setRef)(void* field, Component*) = nullptr;   ///< for Component refs: writes the handle
    Component* (*getRef)(const void* field) = nullptr;   ///< for Component refs: reads the handle
    std::shared_ptr<FieldType> element;                  ///< for lists: the element type
    size_t (*listSize)(const void* list) = nullptr;      ///< for lists: element count
    void (*listResize)(void* list, size_t n) = nullptr;  ///< for lists: resize
    void* (*listAt)(void* list, size_t i) = nullptr;     ///< for lists: element address
    double minValue =
        -HUGE_VAL;               ///< for numbers and vectors: the least value data may give (each coordinate)
    double maxValue = HUGE_VAL;  ///< for numbers and vectors: the greatest value data may give
};

/// One field that scene data may set.
struct FieldInfo {
    std::string name;                          ///< the field's name in data
    FieldType type;                            ///< what it holds
    std::function<void*(Component*)> address;  ///< the field inside a component of the class
};

/// A method reachable by named message or delayed call.
struct MessageHandler {
    using Thunk = bool (*)(Component*, const Value&, const MessageHandler&);
    Thunk invoke = nullptr;  ///< calls the method; false when the value cannot convert
    alignas(std::max_align_t) unsigned char fn[32] = {};  ///< the member function pointer, stored raw
    bool takesValue = false;                              ///< whether the method has a parameter
};

/// A routine startable by name, with an optional argument.
struct RoutineEntry {
    using Thunk = Routine (*)(Component*, const Value&, const RoutineEntry&);
    Thunk start = nullptr;
    alignas(std::max_align_t) unsigned char fn[32] = {};
};

/// What the engine knows about one component class: its name, base, fields, messages and routines.
class ClassInfoBase {
public:
    explicit ClassInfoBase(std::string name) : name_(std::move(name)) {}
    virtual ~ClassInfoBase() = default;
    /// The class name used in data ("Enemy", "Rigidbody2D").
    const std::string& name() const { return name_; }
    /// The base class's info, or null for Component.
    const ClassInfoBase* base() const { return base_; }
    /// True when this class is `other` or derives from it.
    bool IsA(const ClassInfoBase* other) const;
    /// The described fields, base fields first.
    const std::vector<FieldInfo>& fields() const { return fields_; }
    /// The field of that name, or null.
    const FieldInfo* FindField(std::string_view name) const;
    /// The message handler for an interned name, or null.
    const MessageHandler* FindHandler(uint32_t id) const {
        return id < handlers_.size() && handlers_[id].invoke ? &handlers_[id] : nullptr;
    }
    /// The routine for an interned name, or null.
    const RoutineEntry* FindRoutine(uint32_t id) const {
        return id < routines_.size() && routines_[id].start ? &routines_[id] : nullptr;
    }
    /// Makes a new component of this class with its defaults (null for abstract classes).
    std::unique_ptr<Component> Create() const;
    /// Copies a component of this class, fields included (null when the class cannot be copied).
    std::unique_ptr<Component> Clone(const Component& c) const;
    /// Whether the class has its own frame update.
    bool hasUpdate() const { return hasUpdate_; }
    /// Whether the class has its own physics-step update.
    bool hasFixedUpdate() const { return hasFixedUpdate_; }
    /// Names of the methods reachable by message (for diagnostics).
    std::vector<std::string> MethodNames() const;

protected:
    void AddField(FieldInfo f);
    void AddHandler(uint32_t id, const MessageHandler& h);
    void AddRoutine(uint32_t id, const RoutineEntry& r);

    std::string name_;
    const ClassInfoBase* base_ = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<MessageHandler> handlers_;
    std::vector<RoutineEntry> routines_;
    std::unique_ptr<Component> (*create_)() = nullptr;
    std::unique_ptr<Component> (*clone_)(const Component&) = nullptr;
    bool hasUpdate_ = false;
    bool hasFixedUpdate_ = false;

    template <class T>
    friend const ClassInfoBase& ClassOf();
};

template <class T>
class ClassInfo;

template <class T>
const ClassInfoBase& ClassOf();

namespace detail {

template <class F>
struct FieldTraits;

template <class F>
void FillListOps(FieldType& t) {
    t.kind = FieldKind::List;
    t.element = std::make_shared<FieldType>(FieldTraits<F>::Type());
    t.listSize = [](const void* l) { return static_cast<const std::vector<F>*>(l)->size(); };
    t.listResize = [](void* l, size_t n) { static_cast<std::vector<F>*>(l)->resize(n); };
    t.listAt = [](void* l, size_t i) -> void* { return &(*static_cast<std::vector<F>*>(l))[i]; };
}

#define SF_SIMPLE_FIELD(Cpp, Kind) \
    template <>                    \
    struct FieldTraits<Cpp> {      \
        static FieldType Type() {  \
            FieldType t;           \
            t.kind = Kind;         \
            return t;              \
        }                          \
    };
SF_SIMPLE_FIELD(bool, FieldKind::Bool)
SF_SIMPLE_FIELD(int, FieldKind::Int)
SF_SIMPLE_FIELD(float, FieldKind::Float)
SF_SIMPLE_FIELD(std::string, FieldKind::String)
SF_SIMPLE_FIELD(Vec2, FieldKind::Vec2)
SF_SIMPLE_FIELD(Vec3, FieldKind::Vec3)
SF_SIMPLE_FIELD(Color, FieldKind::Color)
SF_SIMPLE_FIELD(Ref<GameObject>, FieldKind::Object)
#undef SF_SIMPLE_FIELD

template <class C>
Component* FindComponentOn(GameObject* o);

template <class C>
struct FieldTraits<Ref<C>> {
    static FieldType Type() {
        FieldType t;
        t.kind = FieldKind::Component;
        t.refClass = []() -> const ClassInfoBase* { return &ClassOf<C>(); };
        t.findOn = &FindComponentOn<C>;
        t.setRef = [](void* f, Component* c) { *static_cast<Ref<C>*>(f) = Ref<C>(dynamic_cast<C*>(c)); };
        t.getRef = [](const void* f) -> Component* { return static_cast<const Ref<C>*>(f)->get(); };
        return t;
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static FieldType Type() {
        FieldType t;
        FillListOps<E>(t);
        return t;
    }
};

template <class P>
using Param = std::remove_cvref_t<P>;

template <class T, class R>
bool Thunk0(Component* c, const Value&, const MessageHandler& h) {
    R (T::*fn)();
    std::memcpy(&fn, h.fn, sizeof fn);
    (static_cast<T*>(c)->*fn)();
    return true;
}

template <class T, class R, class P>
bool Thunk1(Component* c, const Value& v, const MessageHandler& h) {
    R (T::*fn)(P);
    std::memcpy(&fn, h.fn, sizeof fn);
    Param<P> arg;
    if (!ConvertValue<Param<P>>(v, arg)) return false;
    (static_cast<T*>(c)->*fn)(arg);
    return true;
}

template <class T>
Routine RoutineThunk0(Component* c, const Value&, const RoutineEntry& e) {
    Routine (T::*fn)();
    std::memcpy(&fn, e.fn, sizeof fn);
    return (static_cast<T*>(c)->*fn)();
}

template <class T, class P>
Routine RoutineThunk1(Component* c, const Value& v, const RoutineEntry& e) {
    Routine (T::*fn)(P);
    std::memcpy(&fn, e.fn, sizeof fn);
    Param<P> arg;
    if (!ConvertValue<Param<P>>(v, arg)) return Routine();
    return (static_cast<T*>(c)->*fn)(arg);
}

}  // namespace detail

/// Chainable options of a described field.
class FieldBuilder {
public:
    explicit FieldBuilder(FieldInfo* f) : f_(f) {}
    /// Marks a string field as naming an asset of that kind ("sprite", "clip", "state").
    FieldBuilder& Asset(std::string kind) {
        FieldType* t = &f_->type;
        while (t->kind == FieldKind::List) t = t->element.get();
        t->asset = std::move(kind);
        return *this;
    }
    /// Bounds what data may give a number or vector field (every coordinate, every list element): values
    /// the engine cannot use safely (a collider of radius 1e20, a cap of 2e9 particles) are refused.
    FieldBuilder& Range(double min, double max) {
        FieldType* t = &f_->type;
        while (t->kind == FieldKind::List) t = t->element.get();
        t->minValue = min;
        t->maxValue = max;
        return *this;
    }
    /// The same with one of the named ranges (range::kDuration, range::kSpeed...).
    FieldBuilder& Range(FieldRange r) { return Range(r.min, r.max); }

private:
    FieldInfo* f_;
};

template <class T>
class ClassInfo;

/// The description of Component itself: the root of every class's table.
template <>
class ClassInfo<Component> : public ClassInfoBase {
public:
    using ClassInfoBase::ClassInfoBase;

protected:
    // Placeholders so that every derived description can bring the overloads of its bases into scope.
    void Field() = delete;
    void Method() = delete;
    void Routine() = delete;
};

/// The description of class T, filled by T::Describe. Derived classes inherit the base's entries
/// and may override them by describing the same name again.
template <class T>
class ClassInfo : public ClassInfo<typename T::Base> {
public:
    using ClassInfo<typename T::Base>::ClassInfo;
    using ClassInfo<typename T::Base>::Field;
    using ClassInfo<typename T::Base>::Method;
    using ClassInfo<typename T::Base>::Routine;

    /// Describes a data field under its name in data.
    template <class F>
    FieldBuilder Field(const char* name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.type = detail::FieldTraits<F>::Type();
        f.address = [member](Component* c) -> void* { return &(static_cast<T*>(c)->*member); };
        this->AddField(std::move(f));
        return FieldBuilder(const_cast<FieldInfo*>(this->FindField(name)));
    }

    /// Makes a method without parameters reachable by message and delayed call.
    template <class R>
    void Method(const char* name, R (T::*fn)()) {
        MessageHandler h;
        static_assert(sizeof fn <= sizeof h.fn);
        std::memcpy(h.fn, &fn, sizeof fn);
        h.invoke = &detail::Thunk0<T, R>;
        this->AddHandler(Msg(name).id(), h);
    }

    /// Makes a method with one parameter reachable by message.
    template <class R, class P>
    void Method(const char* name, R (T::*fn)(P)) {
        MessageHandler h;
        static_assert(sizeof fn <= sizeof h.fn);
        std::memcpy(h.fn, &fn, sizeof fn);
        h.invoke = &detail::Thunk1<T, R, P>;
        h.takesValue = true;
        this->AddHandler(Msg(name).id(), h);
    }

    /// Makes a routine startable by name.
    void Routine(const char* name, ::Routine (T::*fn)()) {
        RoutineEntry e;
        std::memcpy(e.fn, &fn, sizeof fn);
        e.start = &detail::RoutineThunk0<T>;
        this->AddRoutine(Msg(name).id(), e);
    }

    /// Makes a routine with one argument startable by name.
    template <class P>
    void Routine(const char* name, ::Routine (T::*fn)(P)) {
        RoutineEntry e;
        std::memcpy(e.fn, &fn, sizeof fn);
        e.start = &detail::RoutineThunk1<T, P>;
        this->AddRoutine(Msg(name).id(), e);
    }
};

/// Declares a component class to the engine: put it first in the class body.
#define SF_COMPONENT(Class, BaseClass)                \
public:                                               \
    using Base = BaseClass;                           \
    static constexpr const char* kClassName = #Class; \
    const ClassInfoBase& Info() const override {      \
        return ClassOf<Class>();                      \
    }                                                 \
                                                      \
private:
