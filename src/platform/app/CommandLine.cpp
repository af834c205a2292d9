/*
 * Keeps a table of options, each bound to a caller's variable, and uses it both to parse arguments
 * and to print the help and the manual page. The Add calls fill the table first; Parse then finds
 * the entry for an argument, settles where its value comes from and lets Apply check and store it.
 * Paths reads the bound variables back, so it gives the user's values only after Parse. Errors
 * come back as a text and a false result, and variables set before the failing argument keep their
 * new values.
 */
#include "platform/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// Escapes text for troff: backslashes, hyphens (so they copy as minus signs) and a leading dot or quote.
std::string Troff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // A line that starts with a dot or a quote is a request to troff; the zero-width \& in front
    // keeps it as text. It goes in after the loop, which would have escaped its backslash.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

// The table keeps the bare pointer, so the target must outlive the calls to Parse and Paths. The
// other Add methods do the same.
void CommandLine::AddFlag(const std::string& name, const std::string& help, bool* target) {
    Option o{name, "", help, Option::Flag};
    o.flag = target;
    options_.push_back(o);
}

void CommandLine::AddString(const std::string& name, const std::string& value, const std::string& help,
                            std::string* target) {
    Option o{name, value, help, Option::String};
    o.text = target;
    options_.push_back(o);
}

void CommandLine::AddInt(const std::string& name, const std::string& value, const std::string& help,
                         int64_t* target, int64_t min, int64_t max) {
    Option o{name, value, help, Option::Int};
    o.number = target;
    o.min = min;
    o.max = max;
    options_.push_back(o);
}

void CommandLine::AddList(const std::string& name, const std::string& value, const std::string& help,
                          std::vector<std::string>* target) {
    Option o{name, value, help, Option::List};
    o.list = target;
    options_.push_back(o);
}

void CommandLine::AddOptional(const std::string& name, const std::string& value, const std::string& help,
                              bool* on, std::string* target) {
    Option o{name, value, help, Option::Optional};
    o.flag = on;
    o.text = target;
    options_.push_back(o);
}

// The option must already be in the table; a name that is not found changes nothing and is not
// reported.
void CommandLine::MarkPath(const std::string& name, PathRole role) {
    for (auto& o : options_) {
        if (o.name == name) o.role = role;
    }
}

std::vector<NamedPath> CommandLine::Paths(PathRole role) const {
    std::vector<NamedPath> paths;
    for (const auto& o : options_) {
        // Only options bound to a single string can name a path, and those left empty are skipped.
        if (o.role == role && o.text != nullptr && !o.text->empty())
            paths.push_back({"--" + o.name, *o.text});
    }
    return paths;
}

// The result points into options_, so adding another option may leave it dangling.
const CommandLine::Option* CommandLine::Find(const std::string& name) const {
    for (const auto& o : options_) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

bool CommandLine::Apply(const Option& o, const std::string& value, bool hasValue, std::string& error) {
    switch (o.kind) {
        case Option::Flag:
            if (hasValue) return error = "--" + o.name + " takes no value", false;
            *o.flag = true;
            return true;
        case Option::Optional:
            *o.flag = true;
            // Without a value the target string keeps what the caller put there, and only the flag
            // tells that the option was given.
            if (hasValue) *o.text = value;
            return true;
        case Option::String:
            if (value.empty()) return error = "--" + o.name + " needs a non-empty " + o.value, false;
            *o.text = value;
            return true;
        case Option::List:
            // A repeated list option adds to the earlier values, while a repeated string or number
            // option keeps the last one.
            o.list->push_back(value);
            return true;
        case Option::Int: {
            int64_t v = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            // from_chars stops at the first character that does not fit, so "12x" parses as 12 and
            // is refused by the end check. A number too large for 64 bits is refused through ec.
            if (ec != std::errc() || end != value.data() + value.size() || value.empty()) {
                return error = "--" + o.name + " needs a whole number, got \"" + value + "\"", false;
            }
            if (v < o.min || v > o.max) {
                return error = "--" + o.name + " must be from " + std::to_string(o.min) + " to " +
                               std::to_string(o.max) + ", got " + value,
                       false;
            }
            *o.number = v;
            return true;
        }
    }
    return false;
}

void CommandLine::AddShort(char c, const std::string& name) {
    shorts_.emplace_back(c, name);
}

bool CommandLine::Parse(int argc, char** argv, std::string& error, std::vector<std::string>* positional) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Only a dash and one other character count as a short option. A lone "-" or a longer
        // "-ab" goes on to the positional check below.
        if (arg.size() == 2 && arg[0] == '-' && arg[1] != '-') {
            const auto s = std::find_if(shorts_.begin(), shorts_.end(),
                                        [&arg](const auto& entry) { return entry.first == arg[1]; });
            if (s == shorts_.end()) {
                error = "unknown option " + arg + " (see --help)";
                return false;
            }
            // The short form is rewritten as the long one, so both share the code below and a
            // value can only come from the next argument.
            arg = "--" + s->second;
        }
        if (arg.rfind("--", 0) != 0 || arg == "--") {
            if (positional && arg != "--") {
                positional->push_back(arg);
                continue;
            }
            error = "unexpected argument \"" + arg + "\" (see --help)";
            return false;
        }
        std::string name = arg.substr(2), value;
        bool hasValue = false;
        // The split is at the first "=", so "--log=a=b.txt" gives the name "log" and the value
        // "a=b.txt".
        if (size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        const Option* o = Find(name);
        if (!o) {
            error = "unknown option --" + name + " (see --help)";
            return false;
        }
        // An Optional option is left out on purpose of the lookahead: its value counts only after
        // "=", and a following word is handled as an argument of its own.
        bool needsValue = o->kind == Option::String || o->kind == Option::Int || o->kind == Option::List;
        if (needsValue && !hasValue) {
            // An option in the value's place means the value was left out: it is not taken as the value.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).rfind("--", 0) == 0) {
                error = "--" + name + " needs a value (" + o->value + ")";
                return false;
            }
            // A value with a single dash is accepted here, so "--seed -5" reaches the range check
            // in Apply and gets its message. Advancing i keeps the value from being read again as
            // an argument.
            value = argv[++i];
            hasValue = true;
        }
        if (!Apply(*o, value, hasValue, error)) return false;
    }
    return true;
}

std::string CommandLine::Help(const std::string& program) const {
    std::string out = "usage: " + program + " [options]\n\noptions:\n";
    for (const auto& o : options_) {
        std::string left = "  --" + o.name;
        for (const auto& [c, name] : shorts_) {
            if (name == o.name) left = "  -" + std::string(1, c) + ", --" + o.name;
        }
        if (o.kind == Option::Optional)
            left += "[=" + o.value + "]";
        else if (!o.value.empty())
            left += " " + o.value;
        // Help texts start at column 26: "  --frames N" has 12 characters and gets 14 spaces. A
        // longer left part is not cut but followed by two spaces.
        if (left.size() < 26)
            left.resize(26, ' ');
        else
            left += "  ";
        out += left + o.help + "\n";
    }
    if (!notes_.empty()) out += "\nin play:\n";
    for (const std::string& line : notes_) out += "  " + line + "\n";
    return out;
}

std::string CommandLine::ManPage(const std::string& program, const std::string& version,
                                 const std::string& summary, const std::string& description) const {
    std::string out = ".TH " + program + " 6 \"\" \"" + program + " " + version + "\" \"Games\"\n";
    out += ".SH NAME\n" + Troff(program) + " \\- " + Troff(summary) + "\n";
    out += ".SH SYNOPSIS\n.B " + Troff(program) + "\n.RI [ options ]\n";
    out += ".SH DESCRIPTION\n" + Troff(description) + "\n.SH OPTIONS\n";
    for (const auto& o : options_) {
        std::string head = "\\fB\\-\\-" + Troff(o.name) + "\\fR";
        for (const auto& [c, name] : shorts_) {
            if (name == o.name) head = "\\fB\\-" + std::string(1, c) + "\\fR, " + head;
        }
        if (o.kind == Option::Optional)
            head += "[=\\fI" + Troff(o.value) + "\\fR]";
        else if (!o.value.empty())
            head += " \\fI" + Troff(o.value) + "\\fR";
        // .TP takes the next line as the tag and the text after it as the indented body, so the
        // line breaks here matter.
        out += ".TP\n" + head + "\n" + Troff(o.help) + "\n";
    }
    if (!notes_.empty()) {
        out += ".SH IN PLAY\n";
        for (const std::string& line : notes_) out += Troff(line) + "\n";
    }
    // Section bodies go out unescaped because they carry their own troff requests; whoever adds
    // one must escape its plain text.
    for (const auto& [title, body] : manSections_) out += ".SH " + title + "\n" + body + "\n";
    return out;
}
