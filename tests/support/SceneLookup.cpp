/*
 * Scans the scene for an exact name; an object pending destruction can match too.
 */
#include "support/SceneLookup.h"

#include <gtest/gtest.h>

GameObject* AnyObjectNamed(Scene& scene, const std::string& name) {
    for (const auto& o : scene.objects()) {
        if (o->name == name) return o.get();
    }
    ADD_FAILURE() << "no object named " << name;
    return nullptr;
}
