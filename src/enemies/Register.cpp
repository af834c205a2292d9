/*
 * Fills two tables at startup: the component registry, through which enemy classes become known by
 * description, and ShooterParts, which holds routine bodies that ShooterBullet looks up by name.
 */
#include "enemies/Register.h"

#include "enemies/AxeFighter.h"
#include "enemies/Chaser.h"
#include "enemies/ChaserAngle.h"
#include "enemies/ChaserJump.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyStopped.h"
#include "enemies/FloatingNumber.h"
#include "enemies/MeleeScript.h"
#include "enemies/MeleeWeaponCollision.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
#include "enemies/ShooterParts.h"
#include "enemies/SpearFighter.h"
#include "enemies/animationColliderScript.h"
#include "enemies/shotgun3Script.h"
#include "enemies/shotgun5Script.h"
#include "platform/core/ComponentRegistry.h"

void RegisterEnemyComponents(ComponentRegistry& registry) {
    // The enemy base and the kinds built on it
    registry.Add<Enemy>();
    registry.Add<Chaser>();
    registry.Add<MeleeScript>();
    registry.Add<ShooterBullet>();
    // Enemy projectiles
    registry.Add<EnemyBullet>();
    registry.Add<RocketController>();
    registry.Add<shotgun3Script>();
    registry.Add<shotgun5Script>();
    // Melee blades
    registry.Add<MeleeWeaponCollision>();
    registry.Add<animationColliderScript>();
    // The fighters' routines on ShooterBullet
    ShooterParts& parts = ShooterParts::Get();
    // ShooterBullet::Start starts these routines by the same strings, for axe and spear wielders.
    // The names must match exactly, since a name without a body only gives a warning and an empty
    // routine. The body is looked up when the routine is started, so adding it after ShooterBullet
    // itself is registered is early enough.
    parts.AddRoutine("AxeDash", &AxeFighter::AxeDash);
    parts.AddRoutine("SpearCoroutine", &SpearFighter::SpearCoroutine);
    // Standalone simple kinds
    registry.Add<ChaserAngle>();
    registry.Add<ChaserJump>();
    registry.Add<EnemyController>();
    registry.Add<EnemyStopped>();
    // Hit feedback
    registry.Add<FloatingNumber>();
}
