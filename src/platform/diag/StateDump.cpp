/*
 * Builds a JSON document of the engine's state and writes it as text that diffs line by line.
 * DumpState gathers the engine's values and goes down through objects to components and their
 * fields; DiffFriendlyJson lays the result out with its own recursive writer, and WriteStateDump
 * puts that text into a file.
 */
#include "platform/diag/StateDump.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/data/FieldJson.h"

namespace {
using ojson = nlohmann::ordered_json;

ojson Vec3Json(Vec3 v) {
    return ojson::array({ojson(FloatToJson(v.x)), ojson(FloatToJson(v.y)), ojson(FloatToJson(v.z))});
}

ojson ComponentJson(Component& c) {
    ojson out = ojson::object();
    // The class info set on the component wins; Info() stands in when there is none.
    const ClassInfoBase* info = c.classInfo() ? c.classInfo() : &c.Info();
    out["type"] = info->name();
    out["enabled"] = c.enabled();
    // Pointers are sorted instead of the fields themselves, which leaves the class info's own
    // order untouched.
    std::vector<const FieldInfo*> fields;
    for (const FieldInfo& f : info->fields()) fields.push_back(&f);
    std::sort(fields.begin(), fields.end(),
              [](const FieldInfo* a, const FieldInfo* b) { return a->name < b->name; });
    ojson values = ojson::object();
    for (const FieldInfo* f : fields) values[f->name] = ojson(FieldToJson(*f, &c));
    out["fields"] = std::move(values);
    return out;
}

ojson ObjectJson(GameObject& o) {
    ojson out = ojson::object();
    out["name"] = o.name;
    out["tag"] = o.tag;
    out["layer"] = o.layer;
    out["active"] = o.activeSelf();
    // A root object gets an explicit null, so the key is present for each object.
    out["parent"] = o.parent() ? ojson(ObjectRefText(o.parent())) : ojson(nullptr);
    out["position"] = Vec3Json(o.position());
    out["rotation"] = ojson(FloatToJson(o.rotation()));
    const Vec3 euler = o.localEulerAngles();
    // Only objects turned out of the x/y plane carry the full rotation.
    if (euler.x != 0 || euler.y != 0) out["localRotation"] = Vec3Json(euler);
    out["scale"] = Vec3Json(o.lossyScale());
    ojson comps = ojson::array();
    for (const auto& c : o.components()) comps.push_back(ComponentJson(*c));
    out["components"] = std::move(comps);
    return out;
}

bool IsPlain(const ojson& v) {
    return !v.is_object() && !v.is_array();
}

// Appends v to out. The caller has already written the indent of the first line, so only later
// lines are padded: at depth 0 members get two spaces and the closing brace none, at depth 1 four
// and two.
void Write(const ojson& v, int depth, std::string& out) {
    const std::string pad(static_cast<size_t>(depth + 1) * 2, ' ');
    const std::string closePad(static_cast<size_t>(depth) * 2, ' ');
    if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            // The comma goes before each member except the first, which leaves no trailing comma.
            if (!first) out += ",\n";
            first = false;
            out += pad;
            // Dumping the key as a JSON string adds the quotes and escapes special characters.
            out += ojson(it.key()).dump();
            out += ": ";
            Write(it.value(), depth + 1, out);
        }
        out += "\n" + closePad + "}";
        return;
    }
    if (v.is_array()) {
        // all_of is true for an empty array, so that prints as [] here. One nested object or array
        // is enough to put each item on its own line.
        if (std::all_of(v.begin(), v.end(), IsPlain)) {
            out += "[";
            for (size_t i = 0; i < v.size(); ++i) {
                if (i) out += ", ";
                Write(v[i], depth + 1, out);
            }
            out += "]";
            return;
        }
        out += "[\n";
        bool first = true;
        for (const auto& item : v) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            Write(item, depth + 1, out);
        }
        out += "\n" + closePad + "]";
        return;
    }
    // Invalid UTF-8 in a string value is replaced, where the default handler would throw and lose
    // the whole dump.
    out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

ojson DumpState(Engine& engine) {
    ojson doc = ojson::object();
    const GameTime& t = engine.time();
    doc["format"] = "squarefall-state";
    doc["version"] = 1;
    doc["frame"] = t.frameCount;
    doc["time"] = t.time;
    doc["timeScale"] = ojson(FloatToJson(t.timeScale));
    // The scene is read only after hasScene(); without one, "scene" is null and "objects" stays an
    // empty array.
    doc["scene"] = engine.hasScene() ? ojson(engine.scene().name()) : ojson(nullptr);
    ojson settings = ojson::object();
    for (const auto& [key, value] : engine.settings().values()) settings[key] = value;
    doc["settings"] = std::move(settings);
    ojson objects = ojson::array();
    if (engine.hasScene()) {
        for (const auto& o : engine.scene().objects()) objects.push_back(ObjectJson(*o));
    }
    doc["objects"] = std::move(objects);
    return doc;
}

std::string DiffFriendlyJson(const ojson& doc) {
    std::string out;
    Write(doc, 0, out);
    out += "\n";
    return out;
}

bool WriteStateDump(Engine& engine, const std::string& path, std::string& error) {
    // The text is complete before the file is opened, since opening truncates it: an exception
    // while building leaves an earlier dump intact.
    const std::string text = DiffFriendlyJson(DumpState(engine));
    // Binary mode keeps "\n" as it is on each platform.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the final test matters, because buffered data may fail to reach the disk only
    // at this point.
    if (file) file.close();
    if (!file) {
        error = path + ": cannot write the state dump: " + std::strerror(errno);
        return false;
    }
    return true;
}
