/*
 * Finds components by class name and reads, writes or calls their members by name through the
 * class description. The field setters share one typed lookup, which yields null for a null
 * component, an unknown field or a field of another kind; they turn that into false and write
 * nothing.
 */
#include "platform/core/NamedComponents.h"

#include "platform/core/GameObject.h"

namespace {
// T must be the C++ type that belongs to kind: the kind check is what makes the cast of the
// field's address valid, and the compiler cannot check the pairing.
template <class T>
T* FieldOf(Component* c, std::string_view field, FieldKind kind) {
    if (!c) return nullptr;
    const FieldInfo* f = c->Info().FindField(field);
    if (!f || f->type.kind != kind) return nullptr;
    return static_cast<T*>(f->address(c));
}
}  // namespace

Component* FindComponentNamed(const GameObject* object, std::string_view className) {
    if (!object) return nullptr;
    for (const auto& c : object->components()) {
        // Climbs from the component's own class through its bases before moving on, so an earlier
        // component of a derived class wins over a later one of exactly className.
        for (const ClassInfoBase* info = &c->Info(); info; info = info->base()) {
            if (info->name() == className) return c.get();
        }
    }
    return nullptr;
}

bool ScaleFloatField(Component* c, std::string_view field, float factor) {
    float* f = FieldOf<float>(c, field, FieldKind::Float);
    if (f) *f *= factor;
    return f != nullptr;
}

bool SetIntField(Component* c, std::string_view field, int32_t value) {
    int* f = FieldOf<int>(c, field, FieldKind::Int);
    if (f) *f = value;
    return f != nullptr;
}

bool SetBoolField(Component* c, std::string_view field, bool value) {
    bool* f = FieldOf<bool>(c, field, FieldKind::Bool);
    if (f) *f = value;
    return f != nullptr;
}

bool CallDescribedMethod(Component* c, Msg method, const Value& value) {
    if (!c) return false;
    const MessageHandler* h = c->Info().FindHandler(method.id());
    return h && h->invoke(c, value, *h);
}
