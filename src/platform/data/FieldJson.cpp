/*
 * Turns described fields into the JSON that data files hold, and field types into phrases for
 * messages. FieldToJson finds the field's memory and hands it to FieldValueToJson, which picks a
 * cast by the type's kind and calls itself for list items. Floats pass through FloatToJson and
 * references through ObjectRefText, so vectors, colours and nested lists share one spelling. The
 * address must point at a value of the described kind, since the casts check nothing.
 */
#include "platform/data/FieldJson.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Component.h"
#include "platform/core/FloatText.h"
#include "platform/core/GameObject.h"

using json = nlohmann::json;

std::string DescribeFieldType(const FieldType& t) {
    switch (t.kind) {
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::Int:
            return "a whole number";
        case FieldKind::Float:
            return "a number";
        case FieldKind::String:
            return t.asset.empty() ? "a string" : "the name of a " + t.asset;
        case FieldKind::Vec2:
            return "a 2D vector [x, y]";
        case FieldKind::Vec3:
            return "a 3D vector [x, y, z]";
        case FieldKind::Color:
            return ColorExpected();
        case FieldKind::Object:
            return "an object reference (\"#Name\", \"#Parent/Child\" or \"@Template\") or null";
        case FieldKind::Component: {
            std::string cls = t.refClass ? t.refClass()->name() : "component";
            return "a reference to a " + cls + " (\"#Name\" or \"@Template\") or null";
        }
        case FieldKind::List:
            return "an array whose items are each " +
                   (t.element ? DescribeFieldType(*t.element) : std::string("a value"));
    }
    return "a value";
}

json FloatToJson(float f) {
    // JSON has no spelling for NaN or infinity, so they become null.
    if (!std::isfinite(f)) return nullptr;
    // A JSON number is held as a double, and widening 0.1f directly would print as
    // 0.10000000149011612. Parsing the shortest text gives the double 0.1 instead, which prints
    // short and still rounds back to the same float.
    return json(std::strtod(ShortestFloatText(f).c_str(), nullptr));
}

std::string ObjectRefText(const GameObject* o) {
    if (!o) return "";
    std::string path = o->name;
    const GameObject* root = o;
    // Each parent's name goes in front: Gun under Arm under Hero grows from "Gun" to "Arm/Gun" to
    // "Hero/Arm/Gun". The topmost object then decides the prefix, "#" when it belongs to a scene
    // and "@" when it does not.
    for (const GameObject* p = o->parent(); p; p = p->parent()) {
        path = p->name + "/" + path;
        root = p;
    }
    return (root->scene() ? "#" : "@") + path;
}

json FieldValueToJson(const FieldType& t, const void* addr) {
    switch (t.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(addr);
        case FieldKind::Int:
            return *static_cast<const int*>(addr);
        case FieldKind::Float:
            return FloatToJson(*static_cast<const float*>(addr));
        case FieldKind::String:
            return *static_cast<const std::string*>(addr);
        case FieldKind::Vec2: {
            const Vec2& v = *static_cast<const Vec2*>(addr);
            return json::array({FloatToJson(v.x), FloatToJson(v.y)});
        }
        case FieldKind::Vec3: {
            const Vec3& v = *static_cast<const Vec3*>(addr);
            return json::array({FloatToJson(v.x), FloatToJson(v.y), FloatToJson(v.z)});
        }
        case FieldKind::Color: {
            const Color& c = *static_cast<const Color*>(addr);
            return json::array({FloatToJson(c.r), FloatToJson(c.g), FloatToJson(c.b), FloatToJson(c.a)});
        }
        case FieldKind::Object: {
            const GameObject* o = static_cast<const Ref<GameObject>*>(addr)->get();
            return o ? json(ObjectRefText(o)) : json(nullptr);
        }
        case FieldKind::Component: {
            const Component* c = t.getRef ? t.getRef(addr) : nullptr;
            // A component without a game object has no path to write, so it becomes null like an
            // unset reference.
            return c && c->gameObject() ? json(ObjectRefText(c->gameObject())) : json(nullptr);
        }
        case FieldKind::List: {
            json out = json::array();
            // Without an item type or either accessor the items cannot be reached, so the list is
            // written as empty.
            if (!t.element || !t.listSize || !t.listAt) return out;
            // listAt takes a mutable list; reading through it does not change the list.
            void* list = const_cast<void*>(addr);
            const size_t n = t.listSize(addr);
            for (size_t i = 0; i < n; ++i) out.push_back(FieldValueToJson(*t.element, t.listAt(list, i)));
            return out;
        }
    }
    return nullptr;
}

json FieldToJson(const FieldInfo& field, Component* component) {
    if (!component || !field.address) return nullptr;
    return FieldValueToJson(field.type, field.address(component));
}
