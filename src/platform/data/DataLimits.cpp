/*
 * Checks numbers read from data against their limits and words the complaint. The range checks
 * share one convention: an empty string means the value is fine, anything else is the message to
 * report. Vectors go through one coordinate check that names the first bad axis, while the physics
 * step is read from JSON and reported directly to the problem list.
 */
#include "platform/data/DataLimits.h"

#include <cmath>

#include "platform/core/FloatText.h"
#include "platform/data/FieldJson.h"
#include "platform/data/ProjectSettings.h"

namespace {

// Bounds and values are floats: whole numbers below a billion as they are, others as the shortest text
// that reads back as the same float.
std::string NumberText(double d) {
    const float f = static_cast<float>(d);
    // The size test comes first so that the cast to long stays in range even where long has 32
    // bits. 1280 gives "1280"; 0.5 is not whole and goes to the shortest float text.
    if (std::fabs(f) < 1e9f && f == std::trunc(f)) return std::to_string(static_cast<long>(f));
    return ShortestFloatText(f);
}

std::string Bounds(double min, double max) {
    return "from " + NumberText(min) + " to " + NumberText(max);
}

// Bounds of a whole-number field, written out in full (2000000000, not 2e+09).
std::string WholeBounds(double min, double max) {
    return "from " + std::to_string(static_cast<long long>(min)) + " to " +
           std::to_string(static_cast<long long>(max));
}

// The first coordinate outside [min, max], or -1.
int Outside(const float* values, int count, double min, double max) {
    for (int i = 0; i < count; ++i) {
        // Written as "not inside" because every comparison with NaN is false: this form reports
        // NaN, while testing for below min or above max would let it through.
        if (!(values[i] >= min && values[i] <= max)) return i;
    }
    return -1;
}

// With limits -1 to 1 and values 0, 3, 9 the message ends in "from -1 to 1 on every axis, got y
// 3"; the 9 is not mentioned. At most three values, as there are three axis names.
std::string CoordinatesProblem(const char* what, const float* values, int count, double min, double max) {
    const int bad = Outside(values, count, min, max);
    if (bad < 0) return "";
    static const char* const kAxes[] = {"x", "y", "z"};
    return std::string("expected ") + what + " " + Bounds(min, max) + " on every axis, got " + kAxes[bad] +
           " " + NumberText(values[bad]);
}

}  // namespace

std::string FieldBounds(const FieldType& t) {
    // One open end is enough to give no text, since a range is only worded with both ends.
    if (std::isinf(t.minValue) || std::isinf(t.maxValue)) return "";
    return t.kind == FieldKind::Int ? WholeBounds(t.minValue, t.maxValue) : Bounds(t.minValue, t.maxValue);
}

// `addr` must point at a value of the type that t.kind names, as the casts below do not check it.
std::string FieldRangeProblem(const FieldType& t, const void* addr) {
    double min = t.minValue, max = t.maxValue;
    if (std::isinf(min) && std::isinf(max)) {
        if (t.kind == FieldKind::Int) return "";  // every int is a count or an index the game bounds itself
        // A float or vector field without limits of its own still gets the general data limit,
        // which also turns away infinity and NaN.
        min = -kMaxDataNumber;
        max = kMaxDataNumber;
    }
    switch (t.kind) {
        case FieldKind::Int: {
            const int v = *static_cast<const int*>(addr);
            if (v >= min && v <= max) return "";
            return "expected a whole number " + WholeBounds(min, max) + ", got " + std::to_string(v);
        }
        case FieldKind::Float: {
            const float v = *static_cast<const float*>(addr);
            if (v >= min && v <= max) return "";
            return "expected a number " + Bounds(min, max) + ", got " + NumberText(v);
        }
        case FieldKind::Vec2: {
            const Vec2& v = *static_cast<const Vec2*>(addr);
            const float xy[] = {v.x, v.y};
            return CoordinatesProblem("coordinates", xy, 2, min, max);
        }
        case FieldKind::Vec3: {
            const Vec3& v = *static_cast<const Vec3*>(addr);
            const float xyz[] = {v.x, v.y, v.z};
            return CoordinatesProblem("coordinates", xyz, 3, min, max);
        }
        default:
            return "";
    }
}

std::string PositionProblem(const Vec3& p) {
    const float xyz[] = {p.x, p.y, p.z};
    return CoordinatesProblem("a position", xyz, 3, -kMaxCoordinate, kMaxCoordinate);
}

std::string ScaleProblem(const Vec3& s) {
    const float xyz[] = {s.x, s.y, s.z};
    return CoordinatesProblem("a scale", xyz, 3, -kMaxScale, kMaxScale);
}

bool ReadStepSetting(const nlohmann::json& doc, const char* key, float& out, const std::string& file,
                     const std::string& path, DataProblems& problems) {
    auto it = doc.find(key);
    // A missing key is no problem: it returns false like a bad value but reports nothing, and
    // `out` keeps what the caller put there.
    if (it == doc.end()) return false;
    float step = 0;  // compared as the float the engine will run: 0.001 in data is kMinFixedStep
    // The range is tested only after a successful read, and `out` is written only once both pass,
    // so a rejected step never reaches the caller.
    if (!ReadJsonFloat(*it, step) || !(step >= kMinFixedStep && step <= kMaxFixedStep)) {
        problems.Add(file, path + "/" + key,
                     "expected a physics step " + Bounds(kMinFixedStep, kMaxFixedStep) + " seconds, got " +
                         DescribeJson(*it));
        return false;
    }
    out = step;
    return true;
}
