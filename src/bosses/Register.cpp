#include "bosses/Register.h"

#include "bosses/BallsContainerScript.h"
#include "bosses/Boss2.h"
#include "bosses/Boss3.h"
#include "bosses/Boss5.h"
#include "bosses/Boss6.h"
#include "bosses/Boss7.h"
#include "bosses/Boss7ContainerScript.h"
#include "bosses/Boss8.h"
#include "bosses/ShootableOrb.h"
#include "bosses/SpearBoss.h"
#include "bosses/bossvornsscript.h"
#include "bosses/eyeScript.h"
#include "enemies/ShooterParts.h"
#include "platform/core/ComponentRegistry.h"

// One boss a file. Each boss file offers its routine and message bodies as free functions on
// ShooterBullet (for example `Routine Boss5Coroutine(ShooterBullet& self)`, declared in its header,
// bosses/Boss5.h) and, where it adds steps inside ShooterBullet's callbacks, a ShooterKind.
// Register them here, one line each:
//     parts.AddRoutine("Boss5Coroutine", &Boss5Coroutine);
//     parts.AddMessage("ActiveBOSS5", &ActiveBOSS5);
//     parts.AddKind(Boss2Kind());
// and the boss's own components (orbits, containers, eyes) with registry.Add<T>().
void RegisterBossComponents(ComponentRegistry& registry) {
    [[maybe_unused]] ShooterParts& parts = ShooterParts::Get();
    parts.AddKind(Boss2Kind());
    parts.AddKind(Boss3MaxKind());
    parts.AddMessage("StopBoss3", &StopBoss3);
    parts.AddRoutine("boss3MAXCorroutine", &boss3MAXCorroutine);
    // Boss 5 (level 4): the orbs, the healers, the rage and the end of the orbs.
    parts.AddRoutine("Boss5Coroutine", &Boss5Coroutine);
    parts.AddRoutine("SpawnEnemies", &SpawnEnemies);
    parts.AddMessage("ActiveBOSS5", &ActiveBOSS5);
    parts.AddMessage("AngryBoss5", &AngryBoss5);
    parts.AddMessage("CancelarCuetes", &CancelarCuetes);
    registry.Add<bossvornsscript>();
    registry.Add<ShootableOrb>();
    // Boss 6 (level 6): the attack cycle and the spin's rockets.
    parts.AddRoutine("Boss6Coroutine", &Boss6Coroutine);
    parts.AddRoutine("RandomRockets", &RandomRockets);
    // Boss 7 (level 7): the orbs, their container and its ball columns.
    parts.AddRoutine("BOSS7Coroutine", &BOSS7Coroutine);
    registry.Add<Boss7ContainerScript>();
    registry.Add<BallsContainerScript>();
    // The spear boss (level 5).
    parts.AddRoutine("SpearBOSSCoroutine", &SpearBOSSCoroutine);
    // Boss 8 (level 8): the attacks, the drift, the end, its straight gun and its eye.
    parts.AddRoutine("BOSS8Coroutine", &BOSS8Coroutine);
    parts.AddRoutine("BOSS8DASH", &BOSS8DASH);
    parts.AddMessage("CancelarFinal", &CancelarFinal);
    parts.AddKind(Boss8Kind());
    registry.Add<eyeScript>();
}
