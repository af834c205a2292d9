#pragma once

/// A health that several fighters share, which a boss's health bar follows instead of one Enemy's (the
/// seventh boss's container, to which its four element orbs pass their hits). The bar finds it among
/// the boss object's components, so the level needs no knowledge of the boss's class.
class SharedHealth {
public:
    virtual ~SharedHealth() = default;
    /// The health left to every part together.
    virtual float sharedHealth() const = 0;
};
