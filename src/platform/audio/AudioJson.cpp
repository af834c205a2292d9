/*
 * Checks a JSON object field by field, with the caller's error record as the stop switch: once it
 * holds a message, the readers return false and leave their outputs alone. The readers fetch
 * values through Take, which notes a key as known even when it is absent. Finish compares the
 * object's keys with those notes, so it must come after the last read. The object and the error
 * record are held by reference and must outlive the reader.
 */
#include "platform/audio/AudioJson.h"

#include <cmath>
#include <cstdio>

#include "platform/data/JsonValues.h"

AudioJsonReader::AudioJsonReader(const nlohmann::json& object, std::string path, DataProblem& error)
    : object_(object), path_(std::move(path)), error_(error) {
    if (!object_.is_object()) Fail(path_.empty() ? "/" : path_, "expected an object, got " + Show(object_));
}

std::string AudioJsonReader::PathOf(const std::string& key) const {
    return KeyPath(path_, key);
}

std::string AudioJsonReader::Show(const nlohmann::json& value) {
    std::string s = value.dump();
    // 37 characters plus three dots keep the result at 40.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

bool AudioJsonReader::Fail(const std::string& path, const std::string& what) {
    // The first problem wins. The message must not be empty, because ok() judges by it alone.
    if (ok()) {
        error_.path = path;
        error_.message = what;
    }
    return false;
}

const nlohmann::json* AudioJsonReader::Take(const char* key) {
    if (!ok()) return nullptr;
    seen_.insert(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

bool AudioJsonReader::Number(const char* key, double lo, double hi, double& out) {
    if (!ok()) return false;
    const nlohmann::json* v = Take(key);
    if (!v) return true;
    const auto range = [&] {
        char buf[96];
        std::snprintf(buf, sizeof buf, "expected a number from %g to %g, got ", lo, hi);
        return std::string(buf) + Show(*v);
    };
    if (!v->is_number()) return Fail(PathOf(key), range());
    const double d = v->get<double>();
    // NaN would slip past both range comparisons, hence the separate finite test.
    if (!std::isfinite(d) || d < lo || d > hi) return Fail(PathOf(key), range());
    out = d;
    return true;
}

bool AudioJsonReader::Number(const char* key, double lo, double hi, float& out) {
    // Starting from the current value preserves the default, because an absent key leaves d
    // untouched and still returns true.
    double d = out;
    if (!Number(key, lo, hi, d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool AudioJsonReader::Int(const char* key, int lo, int hi, int& out) {
    if (!ok()) return false;
    const nlohmann::json* v = Take(key);
    if (!v) return true;
    // A float without a fraction counts as whole: 3.0 is read as 3, while 3.5 is refused. The
    // range is tested on the double, before the cast, so the cast cannot overflow.
    const bool whole = v->is_number_integer() || (v->is_number_float() && std::isfinite(v->get<double>()) &&
                                                  std::floor(v->get<double>()) == v->get<double>());
    if (!whole || v->get<double>() < lo || v->get<double>() > hi)
        return Fail(PathOf(key), "expected a whole number from " + std::to_string(lo) + " to " +
                                     std::to_string(hi) + ", got " + Show(*v));
    out = static_cast<int>(v->get<double>());
    return true;
}

bool AudioJsonReader::Bool(const char* key, bool& out) {
    if (!ok()) return false;
    const nlohmann::json* v = Take(key);
    if (!v) return true;
    if (!v->is_boolean()) return Fail(PathOf(key), "expected true or false, got " + Show(*v));
    out = v->get<bool>();
    return true;
}

bool AudioJsonReader::Choice(const char* key, std::initializer_list<std::string_view> options, int& out) {
    if (!ok()) return false;
    const nlohmann::json* v = Take(key);
    if (!v) return true;
    if (ReadJsonEnum(*v, options, out)) return true;
    return Fail(PathOf(key), "expected " + EnumExpected(options) + ", got " + Show(*v));
}

bool AudioJsonReader::Finish() {
    if (!ok()) return false;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!seen_.count(it.key())) return Fail(PathOf(it.key()), "unknown field");
    return true;
}
