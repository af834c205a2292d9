#pragma once
#include "bosses/BossKind.h"
#include "platform/core/Routine.h"

// The fifth boss ("BOSS5", isBoss5): homing purple Vorn orbs at a random pace, long pauses until the
// player walks into its arena (ActiveBOSS5), healers called in pairs from then on, and shorter pauses
// once angry (AngryBoss5, at half health). The orbit around it is bossvornsscript.

/// The fifth boss's kind: "Boss5Coroutine" from the start-up, and the rage at half health.
class Boss5 : public BossKind {
public:
    std::string_view name() const override { return "Boss5"; }
    bool Has(const Enemy& enemy) const override;
    void Begin(ShooterBullet& self) override;
    /// Below half health, once: "AngryBoss5" to "BOSS5", the orbit three times faster, the explosion
    /// spawner twice as fast.
    void Hit(Enemy& boss, float damage) override;
};

/// The fifth boss's healers (isHealer, set by their spawn points): a plain death drops the orb that
/// flies to the boss and heals it (`enemyVorn`).
class Boss5Healer : public FighterKind {
public:
    std::string_view name() const override { return "Boss5Healer"; }
    bool Has(const Enemy& enemy) const override;
    void PlainDeath(Enemy& healer) override;
};

/// "Boss5Coroutine": raises the health bar with the boss's health, then fires one orb after each random
/// pause (its shooter set one physics step later).
Routine Boss5Coroutine(ShooterBullet& self);
/// "SpawnEnemies": 7 s after the activation, then every 27 to 36 s, a pair of healer points.
Routine SpawnEnemies(ShooterBullet& self);
/// "ActiveBOSS5": the player is in the arena: no more lag, and the healers start.
void ActiveBOSS5(ShooterBullet& self);
/// "AngryBoss5": shorter pauses and faster dust.
void AngryBoss5(ShooterBullet& self);
/// "CancelarCuetes": the orbs stop (the death has begun).
void CancelarCuetes(ShooterBullet& self);

namespace boss5 {
/// Rows and offset where the healer pairs appear, fitted to the arena of level 4.
inline constexpr float kHealerRowTop = 144;
inline constexpr float kHealerRowBottom = 126;
inline constexpr float kHealerOffsetX = 15;
/// The orb's bounce state, played on the copy's children and named on its rocket.
inline constexpr const char* kOrbAnimation = "VornBouncePurple";
}  // namespace boss5
