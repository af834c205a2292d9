#pragma once

class ComponentRegistry;

/// Makes the UI component classes known to the data loader: UIRect, Canvas, Image, UIText, Button,
/// Slider and Joystick.
void RegisterUiComponents(ComponentRegistry& registry);
