#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

// The shared readers of plain values in data files: every kind of asset (scenes, templates, sprites,
// animations, sounds, music, the project file) reads numbers, vectors, colours and names through these,
// so a value means the same in every file.

/// Reads a number that fits a float.
bool ReadJsonFloat(const nlohmann::json& v, float& out);
/// Reads a whole number within the int range (3.0 counts as 3).
bool ReadJsonInt(const nlohmann::json& v, int& out);
/// Reads [x, y] or {"x": .., "y": ..}.
bool ReadJsonVec2(const nlohmann::json& v, Vec2& out);
/// Reads [x, y], [x, y, z] or {"x": .., "y": .., "z": ..} (a missing z is 0).
bool ReadJsonVec3(const nlohmann::json& v, Vec3& out);
/// Reads the one colour format of the data: [r, g, b], [r, g, b, a] or {"r", "g", "b", "a"} with
/// components from 0 to 1 (a missing alpha is 1), or a hex string "#rgb", "#rrggbb" or "#rrggbbaa".
bool ReadJsonColor(const nlohmann::json& v, Color& out);
/// What ReadJsonColor reads, for messages: `a colour ("#rrggbb", "#rrggbbaa" or [r, g, b, a] from 0 to 1)`.
std::string ColorExpected();
/// Reads a string that is one of `names`; `out` is the index of the match.
bool ReadJsonEnum(const nlohmann::json& v, std::initializer_list<std::string_view> names, int& out);
/// What ReadJsonEnum reads, for messages: `one of "a", "b" or "c"`.
std::string EnumExpected(std::initializer_list<std::string_view> names);
