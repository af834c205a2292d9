#pragma once
#include "platform/core/Component.h"

/// A breakable box: a melee weapon or a projectile breaks it; it may leave a coin or a Vorn. A box
/// of the ring (`isLVL6`) stays broken until "Recover" brings it back; others are removed 5 s later.
class BoxScript : public Component {
    SF_COMPONENT(BoxScript, Component)
public:
    Ref<GameObject> effect;    ///< effect template copied when the box breaks and when it comes back
    Ref<GameObject> temporal;  ///< effect removed together with the box, if set
    Ref<GameObject> coin;      ///< coin template a broken box may leave (1 in 5)
    Ref<GameObject> vorn;      ///< Vorn template a broken box may leave (1 in 20; 1 in 120 in the ring)
    bool isLVL6 = false;       ///< a ring box: never removed, rarer Vorns

    void OnTriggerEnter2D(Collider2D& other) override;

    /// Breaks the box (ignored while it is already broken).
    void SendCollision();
    /// Brings a broken box back (ignored while it is whole).
    void Recover();
    /// Removes a broken box that is not a ring box.
    void AutoDestruction();
    /// True while the box is whole: its collider is on (or, without a collider, it has not broken).
    bool whole() const;

    static void Describe(ClassInfo<BoxScript>& c);

private:
    void Break();
    void SetWhole(bool on);
    void SpawnHere(const Ref<GameObject>& tpl);
    bool broken_ = false;  // stands in for the collider's state on a box without one
};
