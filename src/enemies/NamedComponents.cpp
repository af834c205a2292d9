/*
 * Resolves components, fields and methods by name through the class descriptions, answering null
 * or false for whatever is missing.
 */
#include "enemies/NamedComponents.h"

Component* FindComponentNamed(const GameObject* object, std::string_view className) {
    if (!object) return nullptr;
    for (const auto& c : object->components()) {
        // Climbing from the component's own class to its bases lets a base name find derived
        // components too.
        for (const ClassInfoBase* info = &c->Info(); info; info = info->base()) {
            if (info->name() == className) return c.get();
        }
    }
    return nullptr;
}

bool ScaleFloatField(Component* c, std::string_view field, float factor) {
    if (!c) return false;
    const FieldInfo* f = c->Info().FindField(field);
    // The cast below is valid only for a float, so other kinds are refused.
    if (!f || f->type.kind != FieldKind::Float) return false;
    *static_cast<float*>(f->address(c)) *= factor;
    return true;
}

bool CallDescribedMethod(Component* c, Msg method, const Value& value) {
    if (!c) return false;
    const MessageHandler* h = c->Info().FindHandler(method.id());
    return h && h->invoke(c, value, *h);
}
