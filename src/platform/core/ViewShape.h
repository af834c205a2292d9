#pragma once

/// Height of the reference view everything on screen is laid out in, pixels.
inline constexpr float kViewHeight = 720;
/// Width of the reference view on a 16:9 screen, pixels.
inline constexpr float kViewBaseWidth = 1280;
/// The widest view a screen gets (21.6:9); a wider screen shows bars at the sides.
inline constexpr float kViewMaxWidth = kViewHeight * 2.4f;

/// Width of the reference view, pixels: 1280 unless the render device fills a wider screen (a phone's
/// 19.5:9 in the browser), then up to kViewMaxWidth. The UI lays out in it, so what is anchored to the
/// right edge sits at the screen's edge.
float ViewWidth();
/// Sets the view's width (clamped to 1280..kViewMaxWidth): the render device when the screen's shape
/// changes, and a replay with the width its run was recorded at.
void SetViewWidth(float width);
