/*
 * Reads plain values from JSON strictly: a reader returns false for a wrong kind, a wrong count or
 * a value out of range, and does not round or clamp. The public readers write `out` only on
 * success, so a caller's default survives bad input. Vectors and colours share ReadComponents,
 * which accepts an array or an object with named keys and takes each number through ReadJsonFloat.
 * ColorExpected and EnumExpected supply the matching wording for error messages.
 */
#include "platform/data/JsonValues.h"

#include <cmath>
#include <limits>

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

// "#rgb" (each digit doubled), "#rrggbb" or "#rrggbbaa".
bool ReadHexColor(const std::string& s, Color& out) {
    if (s.empty() || s[0] != '#') return false;
    const size_t digits = s.size() - 1;
    if (digits != 3 && digits != 6 && digits != 8) return false;
    // Digits per channel. "#rgb" has one, the longer forms two.
    const size_t width = digits == 3 ? 1 : 2;
    // Alpha starts at 255, so forms without alpha digits are opaque.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < digits / width; ++i) {
        int value = 0;
        for (size_t k = 0; k < width; ++k) {
            const int d = HexDigit(s[1 + i * width + k]);
            if (d < 0) return false;
            value = value * 16 + d;
        }
        // Multiplying by 17 doubles the hex digit: f is 15 and gives 255 (ff), 8 gives 136 (88).
        // So "#f80" equals "#ff8800".
        bytes[i] = width == 1 ? value * 17 : value;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

// Reads min..count numbers from an array, or from an object with the given keys (the first `min` required).
bool ReadComponents(const json& v, size_t min, size_t count, const char* const* keys, float* out) {
    if (v.is_array()) {
        if (v.size() < min || v.size() > count) return false;
        // May write some of `out` before failing, which is why callers pass a local array and copy
        // it afterwards. Entries not given keep the caller's preset value.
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
    // Rejects unknown keys: {"x": 1, "y": 2, "w": 3} uses 2 keys but has 3.
    return used == v.size();
}

// ReadJsonVec2 uses this list too, with a count of 2, so "z" is an unknown key there.
const char* const kXyz[] = {"x", "y", "z"};
const char* const kRgba[] = {"r", "g", "b", "a"};
}  // namespace

bool ReadJsonFloat(const json& v, float& out) {
    double d;
    // The range check must precede the cast, since converting a double beyond the float range is
    // undefined.
    if (!ReadNumber(v, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadJsonInt(const json& v, int& out) {
    // nlohmann's is_number_integer is also true for unsigned values. They are handled separately
    // below, because a value above the int64 range would turn negative in get<int64_t>.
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
    // Comparing with floor lets 3.0 through and refuses 3.5. The limits are checked as doubles,
    // which hold every 32-bit int exactly, before the cast.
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
    // Out-of-range components are refused, not clamped, so a colour written as [255, 128, 0] fails
    // instead of turning white or yellow.
    for (float x : c) {
        if (x < 0 || x > 1) return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::string ColorExpected() {
    return "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1)";
}

bool ReadJsonEnum(const json& v, std::initializer_list<std::string_view> names, int& out) {
    if (!v.is_string()) return false;
    int i = 0;
    for (std::string_view name : names) {
        // The match is exact, including case.
        if (v.get_ref<const std::string&>() == name) {
            out = i;
            return true;
        }
        ++i;
    }
    return false;
}

std::string EnumExpected(std::initializer_list<std::string_view> names) {
    std::string out = "one of ";
    size_t i = 0;
    for (std::string_view name : names) {
        // The last name is joined by " or ", earlier ones by commas; a single name gets neither.
        if (i) out += i + 1 == names.size() ? " or " : ", ";
        out += '"';
        out += name;
        out += '"';
        ++i;
    }
    return out;
}
