#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"

// Reaching a component of another subsystem by its class name, through the class description, so that
// one game folder can nudge the parts of another without depending on their headers (an enemy writing
// the level's kill counter or coins, a spawn point arming the blast it places).

/// The first component on `object` whose class, or one of its bases, is named `className`; null if none.
Component* FindComponentNamed(const GameObject* object, std::string_view className);
/// True when `object` carries a component of that class (or of a class derived from it).
inline bool HasComponentNamed(const GameObject* object, std::string_view className) {
    return FindComponentNamed(object, className) != nullptr;
}
/// Multiplies the described float field `field` of `c` by `factor`; false when there is no such field.
bool ScaleFloatField(Component* c, std::string_view field, float factor);
/// Writes the described integer field `field` of `c`; false when `c` is null or has no such int field.
bool SetIntField(Component* c, std::string_view field, int32_t value);
/// Writes the described bool field `field` of `c`; false when `c` is null or has no such bool field.
bool SetBoolField(Component* c, std::string_view field, bool value);
/// Calls the described method `method` of `c` alone (not the other components of its object) with a value;
/// false when `c` has no such method or the value does not convert.
bool CallDescribedMethod(Component* c, Msg method, const Value& value);
