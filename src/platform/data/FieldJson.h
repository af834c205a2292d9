#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/ClassInfo.h"
#include "platform/core/Math.h"

class Component;
class GameObject;

/// Reads a number that fits a float.
bool ReadJsonFloat(const nlohmann::json& v, float& out);
/// Reads a whole number within the int range (3.0 counts as 3).
bool ReadJsonInt(const nlohmann::json& v, int& out);
/// Reads [x, y] or {"x": .., "y": ..}.
bool ReadJsonVec2(const nlohmann::json& v, Vec2& out);
/// Reads [x, y], [x, y, z] or {"x": .., "y": .., "z": ..} (a missing z is 0).
bool ReadJsonVec3(const nlohmann::json& v, Vec3& out);
/// Reads "#rrggbb", "#rrggbbaa", [r, g, b], [r, g, b, a] or {"r", "g", "b", "a"} with components 0..1.
bool ReadJsonColor(const nlohmann::json& v, Color& out);
/// What data for a field of this type looks like, for messages ("a whole number").
std::string DescribeFieldType(const FieldType& type);

/// A float as the shortest JSON number that reads back as the same float (null when not finite).
nlohmann::json FloatToJson(float f);
/// The data text of an object reference: "#Parent/Child" for a scene object, "@Template" or
/// "@Template/Child" for an object of a template.
std::string ObjectRefText(const GameObject* object);
/// Writes a value of a described type as data (references as their data text, null when unset).
nlohmann::json FieldValueToJson(const FieldType& type, const void* address);
/// Writes a component's described field as data, the way a scene file would give it.
nlohmann::json FieldToJson(const FieldInfo& field, Component* component);
