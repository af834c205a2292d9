#pragma once
#include "platform/core/Core.h"

/// The exit portal "Succionador": pulls the player in, starts the win sequence once the player has shrunk
/// to nothing, and runs the loss sequence when told the player died.
class portalScript : public Component {
    SF_COMPONENT(portalScript, Component)
public:
    Ref<GameObject> player;
    int cont = 0;
    bool starflag = false;
    Ref<GameObject> starPrefab;
    Ref<GameObject> FinalHUD;
    bool PlayerDie = false;
    Ref<GameObject> portalEffect;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void TransAnim();
    void DestroyButtons();
    void ActiveFinishLVLHUD();
    void PDF();
    static void Describe(ClassInfo<portalScript>& c);

private:
    void Pull();
    void StartWinSequence();
};
