#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

/// One problem found in a data file: where it is and what was expected there.
struct DataProblem {
    std::string file;     ///< the file as it was opened ("assets/scenes/lvl1.json")
    std::string path;     ///< JSON pointer ("/objects/3/components/0/fields/health") or "line 4, column 7"
    std::string message;  ///< what was expected there, and what was found
    /// "<file>: <path>: <message>".
    std::string ToString() const;
};

/// Every problem found while loading, in the order found.
class DataProblems {
public:
    /// Records a problem.
    void Add(std::string file, std::string path, std::string message);
    /// Appends every problem of another list.
    void Append(const DataProblems& other);
    /// The problems found so far.
    const std::vector<DataProblem>& list() const { return problems_; }
    /// How many problems were found.
    size_t size() const { return problems_.size(); }
    /// True when nothing was wrong.
    bool empty() const { return problems_.empty(); }
    /// The problems from index `from` on as lines to show: a problem repeated word for word in one file (a
    /// million objects with the same bad value) is one line, its first place and a count of the others.
    std::vector<std::string> Lines(size_t from = 0) const;
    /// Lines(from), one per line.
    std::string Join(size_t from = 0) const;
    /// Orders the problems from index `from` on by file, keeping the order found within a file.
    void SortByFile(size_t from = 0);
    /// Forgets every problem.
    void Clear() { problems_.clear(); }

private:
    std::vector<DataProblem> problems_;
};

/// A JSON pointer token for an object key ("~" and "/" escaped).
std::string JsonPointerToken(std::string_view key);
/// The JSON pointer of an object key under `path` ("" is the document root).
std::string KeyPath(std::string_view path, std::string_view key);
/// A short description of a JSON value for messages: `the string "abc"`, `the number 3`, `an array of 2
/// items`.
std::string DescribeJson(const nlohmann::json& value);
/// A string quoted for messages the way JSON writes it (safe for any bytes).
std::string Quote(std::string_view text);
/// The closest of `candidates` to `name` when it is a plausible typo, else "".
std::string ClosestName(std::string_view name, const std::vector<std::string>& candidates);
/// " (did you mean "X"?)" or " (known: a, b, c)" for a name not found among candidates.
std::string SuggestName(std::string_view name, const std::vector<std::string>& candidates);

/// Parses JSON text with comments allowed; a syntax error is recorded with its line and column.
bool ParseJsonText(std::string_view text, const std::string& file, nlohmann::json& out,
                   DataProblems& problems);
/// Reads a whole file (at most 64 MiB); false with a message when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error);
/// The one reading step of every JSON data file (scenes, templates, sprites, animations, sounds, music):
/// ReadTextFile's size cap, then ParseJsonText. A file that cannot be read is one problem at path "".
bool ReadJsonFile(const std::string& path, nlohmann::json& out, DataProblems& problems);
