/*
 * Keeps one process-wide table that gives each distinct name a small integer, so names can be
 * compared by number. Construction looks the name up and appends it if it is new; the id is its
 * index in the list of names, where 0 is the empty name.
 */
#include "platform/core/Msg.h"

#include <deque>
#include <unordered_map>

namespace {
struct MsgTable {
    std::unordered_map<std::string, uint32_t, std::hash<std::string>, std::equal_to<>> ids;
    // Growing a deque at its end leaves references to its elements valid, so the references
    // returned by NameOf survive later interning.
    std::deque<std::string> names{""};
};
MsgTable& Table() {
    static MsgTable table;
    return table;
}
}  // namespace

Msg::Msg(std::string_view name) {
    MsgTable& t = Table();
    if (name.empty()) {
        id_ = 0;
        return;
    }
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    id_ = static_cast<uint32_t>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id_);
}

const std::string& Msg::name() const {
    return NameOf(id_);
}

const std::string& Msg::NameOf(uint32_t id) {
    MsgTable& t = Table();
    return id < t.names.size() ? t.names[id] : t.names[0];
}

// Counts the empty entry as well: once "Open" and "Close" are interned it returns 3, one above the
// highest id.
uint32_t Msg::Count() {
    return static_cast<uint32_t>(Table().names.size());
}
