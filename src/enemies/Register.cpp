#include "enemies/Register.h"

#include <memory>

#include "enemies/AxeFighter.h"
#include "enemies/Chaser.h"
#include "enemies/ChaserAngle.h"
#include "enemies/ChaserJump.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyStopped.h"
#include "enemies/FighterKinds.h"
#include "enemies/FloatingNumber.h"
#include "enemies/MeleeScript.h"
#include "enemies/MeleeWeaponCollision.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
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
    // The fighter kinds of armed enemies, with their routines on ShooterBullet
    FighterKinds& kinds = FighterKinds::Of(registry);
    kinds.Add(std::make_unique<AxeFighter>());
    kinds.AddRoutine("AxeDash", &AxeFighter::AxeDash);
    kinds.Add(std::make_unique<SpearFighter>());
    kinds.AddRoutine("SpearCoroutine", &SpearFighter::SpearCoroutine);
    // The simple enemies with a small health of their own (SimpleEnemy)
    registry.Add<ChaserAngle>();
    registry.Add<ChaserJump>();
    registry.Add<EnemyController>();
    registry.Add<EnemyStopped>();
    // Hit feedback
    registry.Add<FloatingNumber>();
}
