#include "bosses/Boss2.h"

#include "enemies/EnemyBullet.h"
#include "enemies/ShooterBullet.h"
#include "platform/core/Core.h"
#include "platform/render/ParticleSystem.h"

namespace {
constexpr int kLongBurst = 3;     // boss2Cont while the long burst is loaded or firing
constexpr int kLongBurstEnd = 4;  // boss2Cont right after the long burst
constexpr int kLongFactor = 11;   // shots of the long burst per shot of a normal one
constexpr int kHeardEvery = 4;    // shots per heard shot during the long burst
}  // namespace

bool Boss2::Has(const Enemy& enemy) const {
    const ShooterBullet* s = Armed(enemy);
    return s && s->isBoss2;
}

void Boss2::AimStage(ShooterBullet& self, int stage) {
    Boss2AimStage(self, stage);
}

void Boss2::Shot(ShooterBullet& self, ShooterShot& shot) {
    Boss2Shot(self, shot);
}

void Boss2::BurstEnd(ShooterBullet& self) {
    Boss2BurstEnd(self);
}

void Boss2BurstEnd(ShooterBullet& self) {
    if (self.boss2Cont == kLongBurst) {
        self.aimSpeed /= 2;
        self.machinegunCant *= kLongFactor;
    } else if (self.boss2Cont == kLongBurstEnd) {
        self.boss2Cont = self.random().Range(-1, 1);
        if (self.boss2PS) self.boss2PS->Stop();
        self.aimSpeed *= 2;
        self.machinegunCant /= kLongFactor;
    }
}

void Boss2AimStage(ShooterBullet& self, int stage) {
    if (stage == 2 && self.boss2Cont == kLongBurst && self.boss2PS) self.boss2PS->Play();
}

void Boss2Shot(ShooterBullet& self, ShooterShot& shot) {
    if (self.boss2ParcheSonido == kHeardEvery) {
        self.boss2ParcheSonido = 0;
        return;
    }
    if (self.boss2Cont != kLongBurst || !shot.copy) return;
    if (auto* bullet = shot.copy->GetComponent<EnemyBullet>()) bullet->MakeEmane = false;
}
