#pragma once
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/data/DataProblems.h"

/// Reads the fields of one JSON object of sound or music data, checking types and ranges and
/// rejecting unknown keys. The first problem is written to `error` (its JSON pointer and what was
/// wrong; the file is left for the caller); later calls then do nothing and return false.
class AudioJsonReader {
public:
    /// Reads `object`, found at JSON pointer `path` in its file.
    AudioJsonReader(const nlohmann::json& object, std::string path, DataProblem& error);

    /// Optional number in lo..hi; `out` keeps its value when the key is absent.
    bool Number(const char* key, double lo, double hi, double& out);
    /// Optional number in lo..hi, as a float.
    bool Number(const char* key, double lo, double hi, float& out);
    /// Optional whole number in lo..hi.
    bool Int(const char* key, int lo, int hi, int& out);
    /// Optional true/false.
    bool Bool(const char* key, bool& out);
    /// Optional string that must be one of `options`; `out` is the index of the match.
    bool Choice(const char* key, std::initializer_list<std::string_view> options, int& out);
    /// Marks a key as known without reading it (the caller reads it itself).
    const nlohmann::json* Take(const char* key);
    /// Fails if the object holds keys nobody asked for (usually a misspelt field).
    bool Finish();

    /// True while no problem has been found.
    bool ok() const { return error_.message.empty(); }
    /// The JSON pointer of a key of this object.
    std::string PathOf(const std::string& key) const;
    /// Records a problem at `path` (if none was recorded yet); returns false.
    bool Fail(const std::string& path, const std::string& what);

    /// A short printable form of a JSON value for messages.
    static std::string Show(const nlohmann::json& value);

private:
    const nlohmann::json& object_;
    std::string path_;
    DataProblem& error_;
    std::set<std::string> seen_;
};
