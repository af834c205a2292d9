#pragma once
#include "bosses/BossKind.h"
#include "platform/core/Routine.h"

/// Boss 3, the shape-shifter (isBoss3): a small parry shield comes and goes while it lives ("SmallParry"),
/// its companion "BOSS3mini(Clone)" is frozen (`StopBoss3`) and strengthened when it dies, and its death
/// ("Boss3Death", from BossKind) ends in its last form.
class Boss3 : public BossKind {
public:
    std::string_view name() const override { return "Boss3"; }
    bool Has(const Enemy& enemy) const override;
    /// Starts "SmallParry".
    void Ready(Enemy& enemy) override;

    /// The shield: off 2 to 4 s, on 12 s, for as long as the boss has one.
    static Routine SmallParry(Enemy& boss);
};

/// The last form of boss 3 (isBoss3Max): it bounces around the arena with its axe spinning, turning back
/// on "WallLR" and "WallUD" triggers; it never aims, and an axe-bearing last form never flips its holder.
class Boss3Max : public BossKind {
public:
    std::string_view name() const override { return "Boss3Max"; }
    bool Has(const Enemy& enemy) const override;
    /// Starts "boss3MAXCorroutine".
    void Begin(ShooterBullet& self) override;
    void Shape(const ShooterBullet& self, FighterTraits& traits) const override;
    void Trigger(ShooterBullet& self, Collider2D& other) override;
};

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
