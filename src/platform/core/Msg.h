#pragma once
#include <cstdint>
#include <string>
#include <string_view>

/// An interned method name for named messages, delayed calls and routines.
/// Interning happens once per construction; keep hot names as static constants.
class Msg {
public:
    /// Interns the name (hashes it once).
    Msg(std::string_view name);
    Msg(const char* name) : Msg(std::string_view(name)) {}
    Msg(const std::string& name) : Msg(std::string_view(name)) {}
    /// The dense id of this name, starting at 1.
    uint32_t id() const { return id_; }
    /// The name as it was interned.
    const std::string& name() const;
    bool operator==(const Msg& o) const { return id_ == o.id_; }

    /// The name of an interned id.
    static const std::string& NameOf(uint32_t id);
    /// The number of names interned so far.
    static uint32_t Count();

private:
    uint32_t id_;
};
