/*
 * Collects the problems of a load, words them for people, and reads JSON files into documents.
 * ReadJsonFile passes the text from ReadTextFile to ParseJsonText, and a failure in either becomes
 * a problem in the caller's list and a false result. The naming helpers build the JSON pointers,
 * quoted values and spelling hints that problems are made of. Problems stay in the order found
 * until SortByFile is called, and repeats are folded only when Lines prints them. The `from`
 * arguments let a caller note size() before a step and then handle just what that step added.
 */
#include "platform/data/DataProblems.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

namespace {
using json = nlohmann::json;

// 64 * 1048576 = 67108864 bytes. ReadTextFile's message spells out the same bound, so change both
// together.
constexpr size_t kMaxFileBytes = size_t{64} << 20;
// Counted in bytes of the source text, before escaping.
constexpr size_t kMaxQuoted = 60;

// Counts the single-character inserts, removals and replacements that turn `a` into `b`, ignoring
// letter case: "helth" to "health" is 1, "Speed" to "speed" is 0. One row of the table is enough,
// as each row depends only on the one before.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Keeps the previous row's value before it is overwritten; it becomes `diag` for the
            // next column.
            size_t up = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The cheapest of dropping a character of `a`, inserting one of `b`, or matching or
            // replacing the pair.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

// The 1-based line and column of a byte offset.
std::pair<size_t, size_t> LineColumn(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// nlohmann's message without its "[json.exception...] parse error at line L, column C: " prefix.
std::string SyntaxMessage(const char* what) {
    // The position goes into the problem's path, so leaving it here would state it twice. Messages
    // without a column, such as those for numbers out of range, lose only the bracketed part.
    std::string s = what;
    size_t col = s.find("column ");
    size_t colon = col == std::string::npos ? std::string::npos : s.find(": ", col);
    if (colon != std::string::npos) return s.substr(colon + 2);
    size_t bracket = s.find("] ");
    return bracket == std::string::npos ? s : s.substr(bracket + 2);
}
}  // namespace

std::string DataProblem::ToString() const {
    std::string out = file;
    out += ": ";
    if (!path.empty()) {
        out += path;
        out += ": ";
    }
    out += message;
    return out;
}

void DataProblems::Add(std::string file, std::string path, std::string message) {
    problems_.push_back({std::move(file), std::move(path), std::move(message)});
}

void DataProblems::Append(const DataProblems& other) {
    problems_.insert(problems_.end(), other.problems_.begin(), other.problems_.end());
}

void DataProblems::SortByFile(size_t from) {
    // Also keeps the iterator below from being formed beyond the end of the list.
    if (from >= problems_.size()) return;
    // The sort must be stable, since the comparison looks at the file alone and the order found
    // within a file has to survive.
    std::stable_sort(problems_.begin() + static_cast<std::ptrdiff_t>(from), problems_.end(),
                     [](const DataProblem& a, const DataProblem& b) { return a.file < b.file; });
}

std::vector<std::string> DataProblems::Lines(size_t from) const {
    // Each distinct (file, message) in the order first found, with how often it came.
    std::vector<std::pair<const DataProblem*, size_t>> kinds;
    // Maps to a position in `kinds`. The keys are views into problems_, which does not change
    // during this call.
    std::map<std::pair<std::string_view, std::string_view>, size_t> index;
    for (size_t i = from; i < problems_.size(); ++i) {
        const DataProblem& p = problems_[i];
        // kinds.size() is the position the new entry is about to take. When the key is already
        // present, emplace keeps the old position and the count there goes up. Three objects with
        // the same message give one line ending in "(and 2 more places in this file)".
        auto [it, added] = index.emplace(
            std::make_pair(std::string_view(p.file), std::string_view(p.message)), kinds.size());
        if (added)
            kinds.emplace_back(&p, 1);
        else
            ++kinds[it->second].second;
    }
    std::vector<std::string> lines;
    for (const auto& [p, count] : kinds) {
        std::string line = p->ToString();
        if (count > 1) line += " (and " + std::to_string(count - 1) + " more places in this file)";
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string DataProblems::Join(size_t from) const {
    std::string out;
    for (const std::string& line : Lines(from)) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

// Works in a single pass, so the '~' of an inserted escape is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string JsonPointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// `path` must already be escaped; only the new key is.
std::string KeyPath(std::string_view path, std::string_view key) {
    std::string out(path);
    out += '/';
    out += JsonPointerToken(key);
    return out;
}

std::string Quote(std::string_view text) {
    // Dumping through json escapes control characters and replaces broken UTF-8.
    std::string cut(text.substr(0, kMaxQuoted));
    // The cut can fall inside a multi-byte character; with the replace handler that yields a
    // substitute character instead of an exception.
    std::string out = json(cut).dump(-1, ' ', false, json::error_handler_t::replace);
    // Goes in before the closing quote, so the dots stand inside the quoted text.
    if (text.size() > kMaxQuoted) out.insert(out.size() - 1, "...");
    return out;
}

std::string DescribeJson(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        case json::value_t::string:
            return "the string " + Quote(v.get_ref<const std::string&>());
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "the number " + v.dump();
        // Arrays and objects are described without their contents, which keeps the message short
        // however large they are.
        case json::value_t::array: {
            size_t n = v.size();
            return n == 0 ? "an empty array"
                          : "an array of " + std::to_string(n) + (n == 1 ? " item" : " items");
        }
        case json::value_t::object:
            return v.empty() ? "an empty object" : "an object";
        default:
            return "a value of another kind";
    }
}

std::string ClosestName(std::string_view name, const std::vector<std::string>& candidates) {
    std::string best;
    size_t bestDistance = std::string::npos;
    for (const auto& c : candidates) {
        size_t d = EditDistance(name, c);
        // The strict comparison lets the first of several equally close candidates win.
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    // Longer names may contain more typos: 5 letters allow 2 edits, 12 letters allow 4. Without
    // candidates the distance is still the largest size_t, so the result is empty.
    const size_t allowed = std::max<size_t>(2, name.size() / 3);
    return bestDistance <= allowed ? best : std::string();
}

std::string SuggestName(std::string_view name, const std::vector<std::string>& candidates) {
    if (candidates.empty()) return "";
    std::string close = ClosestName(name, candidates);
    if (!close.empty()) return " (did you mean " + Quote(close) + "?)";
    // Without a close match at most this many names are listed, in the order given, and "..."
    // marks the rest.
    constexpr size_t kListed = 12;
    std::string out = " (known: ";
    for (size_t i = 0; i < candidates.size() && i < kListed; ++i) {
        if (i) out += ", ";
        out += candidates[i];
    }
    if (candidates.size() > kListed) out += ", ...";
    return out + ")";
}

bool ParseJsonText(std::string_view text, const std::string& file, json& out, DataProblems& problems) {
    try {
        out = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true,
                          /*ignore_comments=*/true);
        return true;
    } catch (const json::parse_error& e) {
        // e.byte counts from 1 and points just past the offending character.
        auto [line, column] = LineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        problems.Add(file, "line " + std::to_string(line) + ", column " + std::to_string(column),
                     SyntaxMessage(e.what()));
        // After a failure the caller gets null, not a half-built document.
        out = json();
        return false;
    } catch (const json::exception& e) {
        // A number too large for a double: nlohmann names the token but not where it is.
        std::string message = SyntaxMessage(e.what());
        std::string where;
        // The message quotes the number, and its first occurrence in the text gives the place. If
        // none is found, `where` stays empty and the problem is printed without a position.
        size_t open = message.find('\''), close = message.rfind('\'');
        if (open != std::string::npos && close > open + 1) {
            size_t at = text.find(message.substr(open + 1, close - open - 1));
            if (at != std::string_view::npos) {
                auto [line, column] = LineColumn(text, at);
                where = "line " + std::to_string(line) + ", column " + std::to_string(column);
            }
        }
        problems.Add(file, where, "expected a number that fits in a double, got " + message);
        out = json();
        return false;
    }
}

bool ReadTextFile(const std::string& path, std::string& out, std::string& error) {
    std::error_code ec;
    // The error_code overloads report failure through `ec` instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? "expected a file, this is not a regular file"
                                                  : "no such file";
        return false;
    }
    // Binary mode keeps line ends untranslated, so the size measured by seeking matches the bytes
    // read.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // tellg gives -1 on failure; this must be caught before the cast to size_t below turns it into
    // a huge number.
    if (size < 0) {
        error = "cannot read the file";
        return false;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<size_t>(size) > kMaxFileBytes) {
        error = "expected a data file of at most 64 MiB, the file has " + std::to_string(size) + " bytes";
        return false;
    }
    in.seekg(0, std::ios::beg);
    out.assign(static_cast<size_t>(size), '\0');
    // A short read also sets the stream's fail state and is refused. An empty file succeeds with
    // empty text.
    if (size > 0 && !in.read(out.data(), size)) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

bool ReadJsonFile(const std::string& path, json& out, DataProblems& problems) {
    std::string text, error;
    // On this failure `out` is left untouched, whereas a parse failure sets it to null.
    if (!ReadTextFile(path, text, error)) {
        problems.Add(path, "", error);
        return false;
    }
    return ParseJsonText(text, path, out, problems);
}
