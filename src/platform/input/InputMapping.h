#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderTypes.h"

class RenderDevice;

/// The move axis from held keys: W A S D, -1..1 per axis (y up), diagonals of length 1.
Vec2 KeyboardMoveAxis(const std::vector<std::string>& held);
/// The aim axis from held keys: the arrow keys, -1..1 per axis (y up), diagonals of length 1.
Vec2 KeyboardAimAxis(const std::vector<std::string>& held);
/// A gamepad stick reading (-1..1 per axis, y up) after a radial dead zone, rescaled to start from 0 at its
/// edge.
Vec2 StickWithDeadZone(Vec2 raw, float deadZone);
/// Adds two axis readings and keeps the result within length 1.
Vec2 CombineAxes(Vec2 a, Vec2 b);

/// Converts a mouse point in window coordinates to pixels of the 1280 x 720 reference view, through the
/// window's letterboxing (null render device: the window is the reference view).
Vec2 WindowToReference(const RenderDevice* render, Vec2 windowPoint);
/// Converts a finger position given as 0..1 of the window to pixels of the reference view.
Vec2 NormalizedToReference(const RenderDevice* render, Vec2 normalized);
