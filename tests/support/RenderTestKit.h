#pragma once
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

/// A headless render system with a drawing device on the test world; null (with a test failure naming the
/// reason) when it cannot start.
RenderSystem* InstallHeadlessRender(TestWorld& w);
/// The scene's "Main Camera" (tagged "MainCamera") at z -10 over the origin.
Camera* AddMainCamera(TestWorld& w, float orthographicSize, Color background);
