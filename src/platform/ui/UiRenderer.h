#pragma once

class RenderDevice;
class Scene;

/// Draws every root canvas of the scene over what is already drawn, back to front (canvases in
/// sortingOrder, then creation order; each tree parent first, children in order; on each object its
/// components in order): Images (sprite or plain rectangle, colour, preserved aspect, horizontal,
/// vertical and radial fills), Sliders (background, then the filled part), UITexts (wrapped and shrunk to fit
/// when asked; the layout is kept between frames) and Joysticks (base and knob). A Button tints the Image on
/// its object with its current colour and draws its whole subtree slightly smaller while held. Reference
/// pixels are scaled to the device's letterboxed view. Call after the world is finished
/// (RenderDevice::FinishWorld) and before Present.
void DrawCanvases(Scene& scene, RenderDevice& device);
