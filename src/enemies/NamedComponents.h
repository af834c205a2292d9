#pragma once
#include <string_view>

#include "platform/core/Component.h"

// Reaching a component of another subsystem by its class name, through the class description,
// so that an enemy can nudge the boss parts of a level without depending on their headers.

/// The first component on `object` whose class, or one of its bases, is named `className`; null if none.
Component* FindComponentNamed(const GameObject* object, std::string_view className);
/// Multiplies the described float field `field` of `c` by `factor`; false when there is no such field.
bool ScaleFloatField(Component* c, std::string_view field, float factor);
/// Calls the described method `method` of `c` alone (not the other components of its object) with a value;
/// false when `c` has no such method or the value does not convert.
bool CallDescribedMethod(Component* c, Msg method, const Value& value);
