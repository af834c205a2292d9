/*
 * Registers the picture's fields under their data names, the sprite marked as an asset.
 */
#include "platform/ui/Image.h"

void Image::Describe(ClassInfo<Image>& c) {
    c.Field("sprite", &Image::sprite).Asset("sprite");
    c.Field("color", &Image::color);
    c.Field("fillAmount", &Image::fillAmount).Range(range::kUnit);
    // These bounds mirror FillMethod; a new value there needs a higher limit.
    c.Field("fillMethod", &Image::fillMethod).Range(0, 3);
    c.Field("preserveAspect", &Image::preserveAspect);
    c.Field("raycastTarget", &Image::raycastTarget);
    c.Field("slice", &Image::slice).Range(range::kPixelSize);
}
