#pragma once
#include "platform/core/Routine.h"

class Enemy;

/// The bosses' death sequences and the third boss's small parry shield, run as timed routines of
/// their Enemy component under the names "BossDeath", "Boss3Death", "BossShake", "BossExplosions"
/// and "SmallParry" (Enemy describes them; Enemy::Die starts the deaths).
class BossDeathSequence {
public:
    /// The value a final boss writes into the kill counter's killCounter as it starts dying, before its
    /// "AddKillCounter" (the kill counter knows a final boss's fill by it).
    static constexpr int kKillCounterFill = 1000000;

    /// Shakes and fades the boss, showers 24 coins over 6.6 s, then the big drop and explosion.
    static Routine BossDeath(Enemy& boss);
    /// The third boss rages, grows and is replaced by its enraged form; that form dies at 5.6 s.
    static Routine Boss3Death(Enemy& boss);
    /// Turns the collider off, then jitters the boss along x while it fades, 0.07 s a step.
    static Routine BossShake(Enemy& boss);
    /// A chain of 18 small explosions, 0.4 s apart.
    static Routine BossExplosions(Enemy& boss);
    /// The third boss's shield: off 2 to 4 s, on 12 s, for as long as the boss lives.
    static Routine SmallParry(Enemy& boss);
};
