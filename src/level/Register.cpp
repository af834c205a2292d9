#include "level/Register.h"

#include "level/BossHealthBar.h"
#include "level/BossTrigger.h"
#include "level/BoxSpawnerScript.h"
#include "level/EffectLifetime.h"
#include "level/FinalHUDScript.h"
#include "level/MasterSpawnerController.h"
#include "level/PortalManager.h"
#include "level/PortalRingBreaker.h"
#include "level/SpawnEnemy.h"
#include "level/SpawnPointScript.h"
#include "level/SpawnerExplosion.h"
#include "level/activeBossBar.h"
#include "level/desapearwhenlvlend.h"
#include "level/portalScript.h"
#include "level/transitionsCRIPT.h"
#include "platform/core/ComponentRegistry.h"

void RegisterLevelComponents(ComponentRegistry& registry) {
    // Effects that go after a while
    registry.Add<EffectLifetime>();
    // The boxes' spawner (the boxes themselves are the arena's)
    registry.Add<BoxSpawnerScript>();
    // Spawn points and spawners
    registry.Add<SpawnPointScript>();
    registry.Add<SpawnEnemy>();
    registry.Add<SpawnerExplosion>();
    // Waves, kill counter and boss trigger
    registry.Add<MasterSpawnerController>();
    registry.Add<PortalManager>();
    registry.Add<BossTrigger>();
    registry.Add<activeBossBar>();
    registry.Add<BossHealthBar>();
    // Exit portal, end-of-level screen and transitions
    registry.Add<portalScript>();
    registry.Add<PortalRingBreaker>();
    registry.Add<FinalHUDScript>();
    registry.Add<transitionsCRIPT>();
    registry.Add<desapearwhenlvlend>();
}
