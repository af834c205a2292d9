#pragma once
#include "platform/core/Component.h"

class ChromaticAberration;
class FollowCamera;

/// On "Main Camera": turns shake requests into the follow camera's noise strength for a number of frames,
/// and fades the chromatic aberration in while any ability holds a request open, out once none does.
class CameraShake : public Component {
    SF_COMPONENT(CameraShake, Component)
public:
    Ref<GameObject> volume;   ///< the object holding the ChromaticAberration effect (own object if unset)
    bool aberration = false;  ///< kept for scene data; not used
    int aberrationCont = 0;   ///< open aberration requests
    float timer = 0;          ///< frames of shake left
    Ref<FollowCamera> followCamera;  ///< the rig whose noise amplitude makes the shake

    void Start() override;
    void Update() override;

    /// A shake of durMag.x frames at strength durMag.y, unless a stronger one is running.
    void ShakeMessage(Vec2 durMag);
    /// Opens (true) or closes (false) one aberration request.
    void SetAberation(bool a);
    /// Closes every aberration request.
    void setAberrationToCero();
    /// Sets the aberration intensity to 1 at once.
    void SetAberationValue();

    /// The aberration effect driven by this component, found at start.
    ChromaticAberration* aberrationProfile() const { return aberrationProfile_.get(); }

    static void Describe(ClassInfo<CameraShake>& c);

private:
    Ref<ChromaticAberration> aberrationProfile_;
};
