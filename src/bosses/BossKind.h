#pragma once
#include "enemies/FighterKind.h"
#include "platform/core/Routine.h"

/// The base of every boss's kind: it owns the bosses' death. A boss (isBoss) dies through the routine
/// "BossDeath"; the third boss and whatever replaces itself with an enraged form (isBoss3, a BOSS3MAX
/// template) through "Boss3Death". Both run on the boss's Enemy component under those names, with
/// "BossShake" and "BossExplosions"; the bodies are the static routines below, registered by
/// bosses/Register.cpp.
///
/// A new boss derives from BossKind, says which enemies it is (Has) and overrides the hooks it needs;
/// its file pair and one line in bosses/Register.cpp are all it takes. BossKind itself, registered
/// after the bosses, gives the same death to any boss no kind of its own claims.
class BossKind : public FighterKind {
public:
    std::string_view name() const override { return "Boss"; }
    /// Any boss: isBoss, isBoss3 or a BOSS3MAX template.
    bool Has(const Enemy& enemy) const override;
    bool TakesOverDeath(const Enemy& enemy) const override;
    /// Starts "Boss3Death" for the third boss and its kin, "BossDeath" for the others.
    void Death(Enemy& enemy) override;
    /// A boss's coin (isBoss) flies at once, one in five is heard, and it is worth 5 or 6 (25 for the
    /// last boss, YANOQUIEROPROGRAMAR).
    void CoinDropped(Enemy& enemy, GameObject& coin) override;

    /// Shakes and fades the boss, showers 24 coins over 6.6 s, then the big drop and explosion.
    static Routine BossDeath(Enemy& boss);
    /// The third boss rages, grows and is replaced by its enraged form; that form dies at 5.6 s.
    static Routine Boss3Death(Enemy& boss);
    /// Turns the collider off, then jitters the boss along x while it fades, 0.07 s a step.
    static Routine BossShake(Enemy& boss);
    /// A chain of 18 small explosions, 0.4 s apart.
    static Routine BossExplosions(Enemy& boss);

protected:
    /// Whether the enemy is a boss at all (what Has of the base asks).
    static bool IsBoss(const Enemy& enemy);
};
