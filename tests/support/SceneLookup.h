#pragma once
#include <string>

#include "platform/core/Core.h"

/// Any object of the scene with that name, shown or not, the first in creation order; a test failure
/// naming it when there is none.
GameObject* AnyObjectNamed(Scene& scene, const std::string& name);
