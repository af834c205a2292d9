#pragma once
#include <string>

#include "platform/core/Core.h"

class Button;
class UIText;

/// Small builders for screens made in code (options, controls): rectangles, texts and buttons placed by
/// their centre in the parent's rectangle, in reference pixels with y up.
namespace ui_build {

/// A full-view canvas drawn over every other canvas of lower `order`.
GameObject* Overlay(Scene& scene, const std::string& name, int order);
/// A plain rectangle; `blocks` makes it swallow presses that would reach what lies below.
GameObject* Panel(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
                  bool blocks);
/// A text; alignment 0 left, 1 centre, 2 right.
UIText* Text(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& text,
             float fontSize, Color color, int alignment = 1);
/// A button with a centred label that sends `method` (with `argument`, "" for none) to `target`.
Button* MakeButton(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
                   const std::string& label, GameObject* target, const std::string& method,
                   const std::string& argument = "");
/// The label text of a button made by MakeButton.
UIText* LabelOf(Button* button);

}  // namespace ui_build
