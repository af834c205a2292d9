#include "bosses/ShootableOrb.h"

void ShootableOrb::Describe(ClassInfo<ShootableOrb>& c) {
    c.Method("GetDamage", &ShootableOrb::GetDamage);
    c.Method("GetCritic", &ShootableOrb::GetCritic);
}

void ShootableOrb::GetDamage(float) {
    Burst();
}

void ShootableOrb::GetCritic(float) {
    Burst();
}

// The projectile is the parent; its own "Exploit" does nothing a second time.
void ShootableOrb::Burst() {
    if (GameObject* projectile = gameObject()->parent()) SendMessage(projectile, "Exploit");
}
