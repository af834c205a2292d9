#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/ClassInfo.h"
#include "platform/core/Math.h"
#include "platform/data/JsonValues.h"

class Component;
class GameObject;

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
