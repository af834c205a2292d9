#include "enemies/Register.h"

#include "enemies/Chaser.h"
#include "enemies/ChaserAngle.h"
#include "enemies/ChaserJump.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyStopped.h"
#include "enemies/FloatingNumber.h"
#include "enemies/MeleeScript.h"
#include "enemies/RocketController.h"
#include "enemies/ShooterBullet.h"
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
    // Standalone simple kinds
    registry.Add<ChaserAngle>();
    registry.Add<ChaserJump>();
    registry.Add<EnemyController>();
    registry.Add<EnemyStopped>();
    // Hit feedback
    registry.Add<FloatingNumber>();
}
