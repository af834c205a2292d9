#pragma once
#include <string>

#include "enemies/Enemy.h"

class Animator;

/// An enemy with only the common enemy contract: it never runs GetStarted, so its body, sprite,
/// colour, marker and player references come from the scene. Its other fields carry no behaviour.
class MeleeScript : public Enemy {
    SF_COMPONENT(MeleeScript, Enemy)
protected:
    bool wallDetected = false;

public:
    int layer_mask = 0;                  ///< unused here
    Ref<GameObject> weapon;              ///< unused here
    Ref<Rigidbody2D> pistolContainerRb;  ///< unused here
    Ref<SpriteRenderer> pistolSpr;       ///< unused here
    Ref<SpriteRenderer> aimLineSpr;      ///< unused here

protected:
    bool rotatePistol = false;

public:
    std::string line1;                ///< sprite name, unused here
    std::string line2;                ///< sprite name, unused here
    std::string line3;                ///< sprite name, unused here
    std::string line4;                ///< sprite name, unused here
    std::string line5;                ///< sprite name, unused here
    Ref<GameObject> pistolContainer;  ///< unused here
    Ref<Animator> animatorPistol;     ///< unused here
    float damage = 0;                 ///< unused here
    int startAimInt = 0;              ///< unused here
    int aimSpeed = 0;                 ///< unused here
    std::string recoilName;           ///< unused here
    int cont = 0;                     ///< unused here

protected:
    bool flipR = false;

public:
    int machinegunCont = 0;  ///< unused here
    int machinegunCant = 0;  ///< unused here
    bool isP90 = false;      ///< unused here

protected:
    float machineDispersion = 0;

public:
    int walkCont = 0;  ///< unused here

    /// Does nothing: unlike a plain Enemy it fills nothing at start.
    void Start() override {}

    static void Describe(ClassInfo<MeleeScript>& c);
};
