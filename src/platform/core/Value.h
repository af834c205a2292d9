#pragma once
#include <string>
#include <variant>

#include "platform/core/Math.h"

class GameObject;

/// The one optional value a named message carries.
using Value = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, GameObject*>;

/// Converts a message value to a receiver's parameter type; false when it cannot.
/// An int arrives as a float, a float at an int parameter arrives as its whole part,
/// and no value at all gives the parameter's zero value.
template <class P>
bool ConvertValue(const Value& v, P& out);

/// A readable form of a value, for traces and warnings.
std::string ValueToString(const Value& v);
