#pragma once
#include "platform/core/Core.h"
#include "platform/render/RenderTypes.h"

class bulletController;
class SpriteRenderer;

/// The visible shaft of an arrow, on a child of the projectile: it stays in what the arrow struck for a
/// moment, then fades out, so spent arrows do not pile up in the arena (the spent projectile itself waits
/// unseen for its removal).
class ArrowShaft : public Component {
    SF_COMPONENT(ArrowShaft, Component)
public:
    float stuckSeconds = 0.8f;  ///< game seconds the shaft stays after the arrow struck
    float fadeSeconds = 0.3f;   ///< game seconds it then takes to fade out

    void Start() override;
    void Update() override;
    static void Describe(ClassInfo<ArrowShaft>& c);

private:
    Ref<bulletController> shot_;
    Ref<SpriteRenderer> sprite_;
    float alpha_ = 1;
    float since_ = 0;
};
