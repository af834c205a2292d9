/*
 * Sets up rendering and a main camera for tests, and reports setup problems as test failures while
 * returning null, so callers must check the result before using it.
 */
#include "support/RenderTestKit.h"

#include <gtest/gtest.h>

#include <string>

RenderSystem* InstallHeadlessRender(TestWorld& w) {
    RenderSetup setup;
    setup.headless = true;
    std::string error;
    RenderSystem* rs = RenderSystem::Install(w.engine(), setup, error);
    if (!rs) {
        ADD_FAILURE() << "no headless render system: " << error;
        return nullptr;
    }
    // Installing can succeed and still leave no device, so this is checked separately.
    if (!rs->device()) {
        ADD_FAILURE() << "the headless render system has no drawing device";
        return nullptr;
    }
    return rs;
}

Camera* AddMainCamera(TestWorld& w, float orthographicSize, Color background) {
    GameObject* camObj = w.Create("Main Camera", {0, 0, -10});
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = orthographicSize;
    cam->backgroundColor = background;
    return cam;
}
