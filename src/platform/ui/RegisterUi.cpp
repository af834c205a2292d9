/*
 * Adds the UI component classes to the given registry, one call per class. A new UI component
 * needs its include and its own Add line here to be registered with the others.
 */
#include "platform/ui/RegisterUi.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

void RegisterUiComponents(ComponentRegistry& registry) {
    // Layout first, then what is drawn, then the controls.
    registry.Add<Canvas>();
    registry.Add<CanvasGroup>();
    registry.Add<UIRect>();
    registry.Add<Image>();
    registry.Add<UIText>();
    registry.Add<Slider>();
    registry.Add<Button>();
    registry.Add<Joystick>();
}
