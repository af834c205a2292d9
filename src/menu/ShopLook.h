#pragma once
#include <string>

#include "platform/core/Core.h"

/// What the shop and the level select draw over their own buttons: the outline of a locked item (its
/// picture stays a black silhouette, ringed in light grey so its shape reads), the caption saying what
/// opens it, and the ring on the chosen colour.
namespace shop_look {

/// Gives `button`'s child "Image" an outline, shown by ShowLocked; made once, kept behind the picture.
void AddOutline(GameObject* button);
/// Shows or hides the outline and the caption of a button (the caption reads `what`).
void ShowLocked(GameObject* button, bool locked, const std::string& what = "");
/// The caption of a button ("" when it has none or it is hidden).
std::string CaptionOf(const GameObject* button);
/// Puts the chosen-colour ring on `swatch` (moved from wherever it was; none for a null swatch).
void MarkChosen(Scene& scene, GameObject* swatch);

}  // namespace shop_look
