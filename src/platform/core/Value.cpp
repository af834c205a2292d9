/*
 * Turns the value a message carries into the type its receiver takes, or into text. Each
 * conversion tries the empty value first, then its own type, then, for numbers and vectors, a
 * close relative; anything else returns false and leaves `out` as it was. The variant is asked for
 * an exact alternative, so a bool does not arrive as an int, nor a number as a string.
 */
#include "platform/core/Value.h"

#include <cstdio>

#include "platform/core/GameObject.h"

template <>
bool ConvertValue<bool>(const Value& v, bool& out) {
    // The comma expression assigns first and then returns true, so the assigned false is not taken
    // for a failure.
    if (std::holds_alternative<std::monostate>(v)) return out = false, true;
    if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
    return false;
}

template <>
bool ConvertValue<int>(const Value& v, int& out) {
    if (std::holds_alternative<std::monostate>(v)) return out = 0, true;
    if (auto* i = std::get_if<int>(&v)) return out = *i, true;
    if (auto* f = std::get_if<float>(&v)) return out = WholePart(*f), true;
    return false;
}

template <>
bool ConvertValue<float>(const Value& v, float& out) {
    if (std::holds_alternative<std::monostate>(v)) return out = 0, true;
    if (auto* f = std::get_if<float>(&v)) return out = *f, true;
    if (auto* i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
    return false;
}

template <>
bool ConvertValue<std::string>(const Value& v, std::string& out) {
    if (std::holds_alternative<std::monostate>(v)) return out.clear(), true;
    if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
    return false;
}

template <>
bool ConvertValue<Vec2>(const Value& v, Vec2& out) {
    if (std::holds_alternative<std::monostate>(v)) return out = {}, true;
    if (auto* p = std::get_if<Vec2>(&v)) return out = *p, true;
    if (auto* p = std::get_if<Vec3>(&v)) return out = p->xy(), true;
    return false;
}

template <>
bool ConvertValue<Vec3>(const Value& v, Vec3& out) {
    if (std::holds_alternative<std::monostate>(v)) return out = {}, true;
    if (auto* p = std::get_if<Vec3>(&v)) return out = *p, true;
    if (auto* p = std::get_if<Vec2>(&v)) return out = Vec3(*p), true;
    return false;
}

template <>
bool ConvertValue<GameObject*>(const Value& v, GameObject*& out) {
    if (std::holds_alternative<std::monostate>(v)) return out = nullptr, true;
    if (auto* o = std::get_if<GameObject*>(&v)) return out = *o, true;
    return false;
}

std::string ValueToString(const Value& v) {
    char buf[96];
    // The case numbers are positions in the type list of Value, so reordering or inserting a type
    // there means renumbering them here.
    switch (v.index()) {
        case 0:
            return "";
        case 1:
            return std::get<bool>(v) ? "true" : "false";
        case 2:
            return std::to_string(std::get<int>(v));
        case 3:
            // %g keeps six significant digits: 1234567 prints as 1.23457e+06, which is readable
            // but does not restore the value.
            std::snprintf(buf, sizeof buf, "%g", std::get<float>(v));
            return buf;
        case 4:
            return std::get<std::string>(v);
        case 5: {
            Vec2 p = std::get<Vec2>(v);
            std::snprintf(buf, sizeof buf, "(%g, %g)", p.x, p.y);
            return buf;
        }
        case 6: {
            Vec3 p = std::get<Vec3>(v);
            std::snprintf(buf, sizeof buf, "(%g, %g, %g)", p.x, p.y, p.z);
            return buf;
        }
        default: {
            // The name is read through the pointer, so a non-null object must still be alive.
            GameObject* o = std::get<GameObject*>(v);
            return o ? o->name : "null";
        }
    }
}
