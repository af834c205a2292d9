#pragma once
#include "enemies/ShooterParts.h"
#include "platform/core/Routine.h"

/// Boss 3, the shape-shifter: its companion "BOSS3mini(Clone)" is frozen (`StopBoss3`) and strengthened
/// when boss 3 dies, and its last form (`isBoss3Max`) bounces around the arena with its axe spinning,
/// turning back on "WallLR" and "WallUD" triggers. The death sequence that sends these lives in Enemy.
ShooterKind Boss3MaxKind();

/// Freezes the companion: stops its axe routine, holds the gun, stills its pieces and its body.
void StopBoss3(ShooterBullet& self);
/// The last form's routine: raises its bar, keeps it inside the arena, waits 2 s, then cruises 401
/// physics steps, coasts 299 and sets off anew, for as long as its health is not below 0.
Routine boss3MAXCorroutine(ShooterBullet& self);
/// The last form's trigger: "WallLR" reverses the x step, "WallUD" the y step, each with a shake.
void Boss3MaxTrigger(ShooterBullet& self, Collider2D& other);

/// The last form's arena rectangle, world units: it is put back inside it before it starts.
struct Boss3Arena {
    static constexpr float kMinX = 5, kMaxX = 65, kMinY = 125, kMaxY = 155;
};
