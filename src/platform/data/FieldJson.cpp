#include "platform/data/FieldJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace {
using json = nlohmann::json;

bool ReadNumber(const json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return std::isfinite(out);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadHexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = hi * 16 + lo;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

// Reads min..count numbers from an array, or from an object with the given keys (the first `min` required).
bool ReadComponents(const json& v, size_t min, size_t count, const char* const* keys, float* out) {
    if (v.is_array()) {
        if (v.size() < min || v.size() > count) return false;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!ReadJsonFloat(v[i], out[i])) return false;
        }
        return true;
    }
    if (!v.is_object()) return false;
    size_t used = 0;
    for (size_t i = 0; i < count; ++i) {
        auto it = v.find(keys[i]);
        if (it == v.end()) {
            if (i < min) return false;
            continue;
        }
        if (!ReadJsonFloat(*it, out[i])) return false;
        ++used;
    }
    return used == v.size();
}

const char* const kXyz[] = {"x", "y", "z"};
const char* const kRgba[] = {"r", "g", "b", "a"};
}  // namespace

bool ReadJsonFloat(const json& v, float& out) {
    double d;
    if (!ReadNumber(v, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadJsonInt(const json& v, int& out) {
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    double d;
    if (!ReadNumber(v, d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

bool ReadJsonVec2(const json& v, Vec2& out) {
    float c[2] = {0, 0};
    if (!ReadComponents(v, 2, 2, kXyz, c)) return false;
    out = {c[0], c[1]};
    return true;
}

bool ReadJsonVec3(const json& v, Vec3& out) {
    float c[3] = {0, 0, 0};
    if (!ReadComponents(v, 2, 3, kXyz, c)) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

bool ReadJsonColor(const json& v, Color& out) {
    if (v.is_string()) return ReadHexColor(v.get_ref<const std::string&>(), out);
    float c[4] = {1, 1, 1, 1};
    if (!ReadComponents(v, 3, 4, kRgba, c)) return false;
    for (float x : c) {
        if (x < 0 || x > 1) return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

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
            return "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1)";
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
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    return json(std::strtod(buf, nullptr));
}

std::string ObjectRefText(const GameObject* o) {
    if (!o) return "";
    std::string path = o->name;
    const GameObject* root = o;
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
            return c && c->gameObject() ? json(ObjectRefText(c->gameObject())) : json(nullptr);
        }
        case FieldKind::List: {
            json out = json::array();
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
