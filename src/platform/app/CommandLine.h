#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// What a text option names on disk, so that an output can be checked against the run's inputs.
enum class PathRole { kNone, kInput, kOutput, kFolder };

/// A path given on the command line, with the option that gave it ("--trace").
struct NamedPath {
    std::string option;  ///< "--trace", or "" for a positional argument
    std::string path;    ///< as given
};

/// A table of command-line options; each option writes into a variable the caller owns.
class CommandLine {
public:
    /// A flag without value (`--headless`).
    void AddFlag(const std::string& name, const std::string& help, bool* target);
    /// An option with a text value (`--scene NAME` or `--scene=NAME`).
    void AddString(const std::string& name, const std::string& value, const std::string& help,
                   std::string* target);
    /// An option with a whole-number value, checked against [min, max].
    void AddInt(const std::string& name, const std::string& value, const std::string& help, int64_t* target,
                int64_t min, int64_t max);
    /// A repeatable option collecting every value (`--set KEY=VALUE`).
    void AddList(const std::string& name, const std::string& value, const std::string& help,
                 std::vector<std::string>* target);
    /// A flag that may carry an optional value (`--autoplay` or `--autoplay=lose`).
    void AddOptional(const std::string& name, const std::string& value, const std::string& help, bool* on,
                     std::string* target);

    /// Parses the arguments; on error returns false with a one-line message naming the problem. A value
    /// that starts with "--" is taken only as `--name=--value`: `--name --other` is a missing value.
    bool Parse(int argc, char** argv, std::string& error, std::vector<std::string>* positional = nullptr);
    /// Lets `-c` stand for the option `name` (`-h` for `--help`).
    void AddShort(char c, const std::string& name);
    /// Says what the text option `name` names on disk: a file the run reads, one it writes, or a folder it
    /// reads and keeps data in.
    void MarkPath(const std::string& name, PathRole role);
    /// The paths given to the options marked with `role`, in table order (after Parse).
    std::vector<NamedPath> Paths(PathRole role) const;
    /// Adds a line to the notes that the help prints after the options (how the program is played).
    void AddNote(const std::string& line) { notes_.push_back(line); }
    /// Adds a section to the manual page after the options and notes; `body` is troff text.
    void AddManSection(const std::string& title, const std::string& body) {
        manSections_.push_back({title, body});
    }
    /// The option table as help text, then the notes.
    std::string Help(const std::string& program) const;
    /// The manual page (troff, section 6): `summary` as its name line, the same option table and notes as
    /// Help, then the added sections.
    std::string ManPage(const std::string& program, const std::string& version, const std::string& summary,
                        const std::string& description) const;

private:
    struct Option {
        std::string name, value, help;
        enum Kind { Flag, String, Int, List, Optional } kind;
        bool* flag = nullptr;
        std::string* text = nullptr;
        int64_t* number = nullptr;
        int64_t min = 0, max = 0;
        std::vector<std::string>* list = nullptr;
        PathRole role = PathRole::kNone;
    };
    bool Apply(const Option& o, const std::string& value, bool hasValue, std::string& error);
    const Option* Find(const std::string& name) const;
    std::vector<Option> options_;
    std::vector<std::pair<char, std::string>> shorts_;
    std::vector<std::string> notes_;
    std::vector<std::pair<std::string, std::string>> manSections_;
};
