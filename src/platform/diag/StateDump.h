#pragma once
#include <string>

#include <nlohmann/json.hpp>

class Engine;

/// The state of the running game as one JSON document: the frame number, the game time, the time scale,
/// the running scene's name, the stored settings and every scene object in creation order with its name,
/// tag, layer, active flag, parent, world position, rotation and scale, and every component on it with
/// its enabled flag and all of its described fields (references as object names, "#Parent/Child").
/// Keys come in a fixed order (fields sorted by name), so that two dumps diff cleanly.
nlohmann::ordered_json DumpState(Engine& engine);

/// JSON text with one key or list item per line, lists of plain values kept on one line
/// (`"position": [1, 2, 0]`), so that a line-based diff shows exactly the values that changed.
std::string DiffFriendlyJson(const nlohmann::ordered_json& doc);

/// Writes DumpState as DiffFriendlyJson text to `path`; false with `error` naming the file when it cannot.
bool WriteStateDump(Engine& engine, const std::string& path, std::string& error);
