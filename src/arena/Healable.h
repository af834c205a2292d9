#pragma once

/// What a healer orb heals: a fighter whose health it raises (the fifth boss's Enemy). The orb finds it
/// among the components of what it touches, so the arena needs no knowledge of the fighters' classes.
class Healable {
public:
    virtual ~Healable() = default;
    /// Adds `amount` to the health, up to the full health; a health already above full stays as it is.
    virtual void HealUpToFull(float amount) = 0;
};
