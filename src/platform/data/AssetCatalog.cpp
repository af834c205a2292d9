/*
 * Maps each asset kind to a check function plus a sorted list of names. Contains consults only the
 * function, while Names returns only the list, so the two may differ for kinds set through
 * SetLookup.
 */
#include "platform/data/AssetCatalog.h"

#include <algorithm>
#include <memory>

void AssetCatalog::SetLookup(const std::string& kind, Lookup lookup,
                             std::vector<std::string> namesForMessages) {
    std::sort(namesForMessages.begin(), namesForMessages.end());
    kinds_[kind] = Entry{std::move(lookup), std::move(namesForMessages)};
}

void AssetCatalog::SetNames(const std::string& kind, std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    // Removes only adjacent duplicates, so it depends on the sort above.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // The function shares ownership of its list, so entries duplicated by CopyKind keep working
    // after the source catalog is gone.
    auto sorted = std::make_shared<std::vector<std::string>>(names);
    Lookup lookup = [sorted](std::string_view name) {
        return std::binary_search(sorted->begin(), sorted->end(), name, std::less<>());
    };
    kinds_[kind] = Entry{std::move(lookup), std::move(names)};
}

void AssetCatalog::CopyKind(const AssetCatalog& other, const std::string& kind) {
    auto it = other.kinds_.find(kind);
    if (it != other.kinds_.end()) kinds_[kind] = it->second;
}

bool AssetCatalog::Knows(std::string_view kind) const {
    return kinds_.find(kind) != kinds_.end();
}

bool AssetCatalog::Contains(std::string_view kind, std::string_view name) const {
    auto it = kinds_.find(kind);
    // An empty function counts as uncheckable and accepts any name, although Knows still reports
    // the kind.
    if (it == kinds_.end() || !it->second.lookup) return true;
    return it->second.lookup(name);
}

std::vector<std::string> AssetCatalog::Names(std::string_view kind) const {
    auto it = kinds_.find(kind);
    return it == kinds_.end() ? std::vector<std::string>() : it->second.names;
}
