#pragma once
#include "bosses/BossKind.h"

/// Boss 2, the machine-gunner (`isBoss2`, a burst gun with machinegunCont 1): normal bursts, and after
/// every two to four of them (three before the first) one long burst of eleven times the shots at half
/// the stage time, announced by its warning effect `boss2PS` and heard only on every fourth shot.
class Boss2 : public BossKind {
public:
    std::string_view name() const override { return "Boss2"; }
    bool Has(const Enemy& enemy) const override;
    void AimStage(ShooterBullet& self, int stage) override;
    void Shot(ShooterBullet& self, ShooterShot& shot) override;
    void BurstEnd(ShooterBullet& self) override;
};

/// A burst just ended (boss2Cont already counted it): 3 starts the long burst, 4 ends it.
void Boss2BurstEnd(ShooterBullet& self);
/// Aim line stage 1..5 just shown: the warning effect starts at stage 2 before the long burst.
void Boss2AimStage(ShooterBullet& self, int stage);
/// A shot was just made: during the long burst all but every fourth shot are silent.
void Boss2Shot(ShooterBullet& self, ShooterShot& shot);
