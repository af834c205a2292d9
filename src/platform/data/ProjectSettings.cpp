/*
 * Holds the physics layer names, the collision matrix and the sorting layers, and fills them from
 * a parsed project document. ReadProjectSettings hands each known key to its own reader; a reader
 * that meets a wrong value records a problem with its JSON path and goes on, so one mistake does
 * not lose the rest. Layer names must be read before the ignored collisions, which look names up
 * in the settings being filled. Keys that are absent leave the values already in the settings as
 * they were.
 */
#include "platform/data/ProjectSettings.h"

#include <algorithm>

#include "platform/core/FloatText.h"
#include "platform/data/DataLimits.h"
#include "platform/data/FieldJson.h"

namespace {
using json = nlohmann::json;

std::string NumberText(float f) {
    return ShortestFloatText(f);
}
}  // namespace

// A string is looked up as a name, even one made of digits: "3" finds a layer named "3", not layer
// 3. Other values must read as a whole number in range. The caller gets -1 after a problem has
// been recorded, so it needs no message of its own.
int ReadLayerValue(const json& v, const ProjectSettings& s, const std::string& file, const std::string& path,
                   DataProblems& problems) {
    int layer = -1;
    if (v.is_string())
        layer = s.LayerOf(v.get_ref<const std::string&>());
    else if (!ReadJsonInt(v, layer) || layer < 0 || layer >= ProjectSettings::kLayerCount)
        layer = -1;
    if (layer < 0) {
        problems.Add(
            file, path,
            "expected a layer number 0..31 or a layer name, got " + DescribeJson(v) +
                (v.is_string() ? SuggestName(v.get_ref<const std::string&>(), s.LayerNameList()) : ""));
    }
    return layer;
}

bool ReadPositiveSetting(const json& doc, const char* key, float max, float& out, const std::string& file,
                         const std::string& path, DataProblems& problems) {
    auto it = doc.find(key);
    // An absent key is not a problem: the result is false with nothing recorded, and `out` keeps
    // the caller's value.
    if (it == doc.end()) return false;
    float f = 0;
    if (!ReadJsonFloat(*it, f) || f <= 0 || f > max) {
        // `out` is untouched on a wrong value too, because the number was read into a local first.
        problems.Add(
            file, path + "/" + key,
            "expected a number above 0 and at most " + NumberText(max) + ", got " + DescribeJson(*it));
        return false;
    }
    out = f;
    return true;
}

ProjectSettings::ProjectSettings() {
    layerNames[0] = "Default";
    // All 32 bits set in each entry, so every layer also collides with itself.
    collisionMask.fill(~uint32_t{0});
}

int ProjectSettings::LayerOf(std::string_view name) const {
    // Unnamed layers hold "", so an empty name would otherwise match the first unnamed one.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (layerNames[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::vector<std::string> ProjectSettings::LayerNameList() const {
    std::vector<std::string> out;
    for (const auto& n : layerNames) {
        if (!n.empty()) out.push_back(n);
    }
    return out;
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    // The range check also keeps the shift below 32, the width of a mask, where a larger shift
    // would be undefined. Numbers out of range collide with nothing.
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return (collisionMask[static_cast<size_t>(a)] >> b) & 1u;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    // The matrix is kept symmetric by changing both entries: turning off 3 and 5 clears bit 5 of
    // entry 3 and bit 3 of entry 5, so LayersCollide gives the same answer in either order. When a
    // equals b, the same bit is just written twice.
    auto set = [collide](uint32_t& mask, int bit) {
        if (collide)
            mask |= uint32_t{1} << bit;
        else
            mask &= ~(uint32_t{1} << bit);
    };
    set(collisionMask[static_cast<size_t>(a)], b);
    set(collisionMask[static_cast<size_t>(b)], a);
}

int ProjectSettings::SortingLayerOf(std::string_view name) const {
    auto it = std::find(sortingLayers.begin(), sortingLayers.end(), name);
    return it == sortingLayers.end() ? -1 : static_cast<int>(it - sortingLayers.begin());
}

namespace {
void ReadLayerNames(const json& layers, const std::string& file, ProjectSettings& out,
                    DataProblems& problems) {
    if (!layers.is_object()) {
        problems.Add(file, "/layers",
                     "expected an object of layer names to numbers 0..31, got " + DescribeJson(layers));
        return;
    }
    // The JSON object yields its keys in sorted order, not file order. With {"Wall": 3, "Enemy":
    // 3} Enemy is met first and takes layer 3, and Wall is reported.
    for (const auto& [name, number] : layers.items()) {
        const std::string path = KeyPath("/layers", name);
        int layer = -1;
        if (!ReadJsonInt(number, layer) || layer < 0 || layer >= ProjectSettings::kLayerCount) {
            problems.Add(file, path, "expected a layer number 0..31, got " + DescribeJson(number));
        } else if (name.empty()) {
            problems.Add(file, path, "expected a layer name that is not empty");
        } else if (!out.layerNames[static_cast<size_t>(layer)].empty() &&
                   out.layerNames[static_cast<size_t>(layer)] != name && layer != 0) {
            problems.Add(file, path,
                         "expected a free layer number, layer " + std::to_string(layer) +
                             " is already named " + Quote(out.layerNames[static_cast<size_t>(layer)]));
        } else {
            int previous = out.LayerOf(name);
            // A name belongs to one layer only. If Enemy was layer 3 and is now given 4, layer 3
            // becomes unnamed; otherwise LayerOf would go on finding 3, the lower number.
            if (previous >= 0 && previous != layer) out.layerNames[static_cast<size_t>(previous)].clear();
            out.layerNames[static_cast<size_t>(layer)] = name;
        }
    }
}

void ReadSortingLayers(const json& list, const std::string& file, ProjectSettings& out,
                       DataProblems& problems) {
    if (!list.is_array()) {
        problems.Add(file, "/sortingLayers",
                     "expected an array of sorting layer names, got " + DescribeJson(list));
        return;
    }
    // Gathered apart and swapped in at the end, so the file's list replaces the earlier one
    // instead of adding to it, and duplicates are judged within this list alone.
    std::vector<std::string> layers;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& v = list[i];
        const std::string path = "/sortingLayers/" + std::to_string(i);
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
            problems.Add(file, path, "expected a sorting layer name, got " + DescribeJson(v));
        } else if (std::find(layers.begin(), layers.end(), v.get_ref<const std::string&>()) != layers.end()) {
            problems.Add(file, path,
                         "expected each sorting layer once, " + Quote(v.get_ref<const std::string&>()) +
                             " is listed twice");
        } else {
            layers.push_back(v.get<std::string>());
        }
    }
    // "Default" has to exist, and goes first when the file leaves it out: ["Back", "Front"]
    // becomes ["Default", "Back", "Front"]. A file that lists it chooses its place.
    if (std::find(layers.begin(), layers.end(), "Default") == layers.end())
        layers.insert(layers.begin(), "Default");
    out.sortingLayers = std::move(layers);
}

void ReadIgnoredCollisions(const json& pairs, const std::string& file, ProjectSettings& out,
                           DataProblems& problems) {
    if (!pairs.is_array()) {
        problems.Add(
            file, "/ignoreLayerCollisions",
            "expected an array of layer pairs [\"A\", \"B\"] that never collide, got " + DescribeJson(pairs));
        return;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const json& pair = pairs[i];
        const std::string path = "/ignoreLayerCollisions/" + std::to_string(i);
        if (!pair.is_array() || pair.size() != 2) {
            problems.Add(file, path, "expected a pair of layers [\"A\", \"B\"], got " + DescribeJson(pair));
            continue;
        }
        // Both halves are read before either is judged, so a pair with two bad layers reports
        // both. Pairs only switch collisions off; nothing here switches one back on.
        int a = ReadLayerValue(pair[0], out, file, path + "/0", problems);
        int b = ReadLayerValue(pair[1], out, file, path + "/1", problems);
        if (a >= 0 && b >= 0) out.SetLayersCollide(a, b, false);
    }
}
}  // namespace

void ReadProjectSettings(const json& doc, const std::string& file, ProjectSettings& out,
                         DataProblems& problems) {
    if (!doc.is_object()) {
        problems.Add(file, "/",
                     "expected a project object (layers, sortingLayers, ignoreLayerCollisions...), got " +
                         DescribeJson(doc));
        return;
    }
    static const std::vector<std::string> kKeys = {"layers", "sortingLayers", "ignoreLayerCollisions",
                                                   "fixedDeltaTime"};
    // Unknown keys are reported with a suggested spelling, but the known ones are still read
    // afterwards.
    for (const auto& [key, value] : doc.items()) {
        if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
            problems.Add(file, KeyPath("", key),
                         "expected one of layers, sortingLayers, ignoreLayerCollisions, fixedDeltaTime" +
                             SuggestName(key, kKeys));
        }
    }
    if (auto it = doc.find("layers"); it != doc.end()) ReadLayerNames(*it, file, out, problems);
    if (auto it = doc.find("sortingLayers"); it != doc.end()) ReadSortingLayers(*it, file, out, problems);
    if (auto it = doc.find("ignoreLayerCollisions"); it != doc.end())
        ReadIgnoredCollisions(*it, file, out, problems);
    ReadStepSetting(doc, "fixedDeltaTime", out.fixedDeltaTime, file, "", problems);
}
