#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The asset names the loader can check string fields against, by kind ("sprite", "clip", "state",
/// "scene", "sortingLayer"). A field described with `.Asset(kind)` must name a known asset when
/// the catalog has that kind; a kind the catalog lacks accepts any name.
class AssetCatalog {
public:
    /// Tells whether a name of that kind exists.
    using Lookup = std::function<bool(std::string_view name)>;

    /// Makes names of `kind` checkable through a look-up (replaces an earlier one of that kind).
    void SetLookup(const std::string& kind, Lookup lookup, std::vector<std::string> namesForMessages = {});
    /// Makes names of `kind` checkable against a fixed list.
    void SetNames(const std::string& kind, std::vector<std::string> names);
    /// Copies how another catalog checks one kind (nothing when it has none).
    void CopyKind(const AssetCatalog& other, const std::string& kind);
    /// True when names of that kind can be checked.
    bool Knows(std::string_view kind) const;
    /// True when the name exists, or when the catalog cannot check that kind.
    bool Contains(std::string_view kind, std::string_view name) const;
    /// The known names of a kind, sorted, for suggestions (may be empty for a look-up).
    std::vector<std::string> Names(std::string_view kind) const;

private:
    struct Entry {
        Lookup lookup;
        std::vector<std::string> names;
    };
    std::map<std::string, Entry, std::less<>> kinds_;
};
