#pragma once
// Bounds on what scene and template data may ask of the engine: numbers it cannot use safely are refused
// by the loader (and so by --check) with the file, the JSON path and the bound, instead of tripping the
// physics engine's assertions, stalling every frame or exhausting memory once the scene runs.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/ClassInfo.h"
#include "platform/core/Math.h"
#include "platform/data/DataProblems.h"

/// Farthest an object may be placed from the origin on any axis, world units. The physics engine loses
/// all precision (and its bounding boxes overflow) far beyond the arenas' hundred units.
inline constexpr float kMaxCoordinate = 1e6f;
/// Largest scale factor data may give an object on any axis.
inline constexpr float kMaxScale = 1e4f;
/// Largest magnitude of a number (or vector coordinate) field that declares no range of its own. No speed,
/// time or distance of the game comes near it, and products of a few such values still fit a float.
inline constexpr float kMaxDataNumber = 1e9f;

/// "from A to B" for a number or vector field with a range of its own, else "".
std::string FieldBounds(const FieldType& t);

/// Empty when the value just read into a field of type `t` at `addr` lies within the field's range (for a
/// number or vector field without one: ±kMaxDataNumber), else "expected ... from min to max, got value".
std::string FieldRangeProblem(const FieldType& t, const void* addr);

/// Empty when every coordinate of a position lies within ±kMaxCoordinate, else what was expected.
std::string PositionProblem(const Vec3& position);

/// Empty when every factor of a scale lies within ±kMaxScale, else what was expected.
std::string ScaleProblem(const Vec3& scale);

/// Reads doc[key] as a physics step length from kMinFixedStep to kMaxFixedStep seconds into `out`; false
/// when absent or out of bounds (a problem naming the bounds is recorded).
bool ReadStepSetting(const nlohmann::json& doc, const char* key, float& out, const std::string& file,
                     const std::string& path, DataProblems& problems);
