#include "bosses/Register.h"

#include <memory>

#include "bosses/BallsContainerScript.h"
#include "bosses/Boss2.h"
#include "bosses/Boss3.h"
#include "bosses/Boss5.h"
#include "bosses/Boss6.h"
#include "bosses/Boss7.h"
#include "bosses/Boss7ContainerScript.h"
#include "bosses/Boss8.h"
#include "bosses/BossKind.h"
#include "bosses/ShootableOrb.h"
#include "bosses/SpearBoss.h"
#include "bosses/bossvornsscript.h"
#include "bosses/eyeScript.h"
#include "enemies/FighterKinds.h"
#include "platform/core/ComponentRegistry.h"

// One boss a file pair. Each boss is a kind (a BossKind, see bosses/BossKind.h) with the hooks it needs,
// plus the bodies of the routine and message names data uses on ShooterBullet, declared in its header
// (for example `Routine Boss5Coroutine(ShooterBullet& self)` in bosses/Boss5.h). Register them here,
// one line each:
//     kinds.Add(std::make_unique<Boss5>());
//     kinds.AddRoutine("Boss5Coroutine", &Boss5Coroutine);
//     kinds.AddMessage("ActiveBOSS5", &ActiveBOSS5);
// and the boss's own components (orbits, containers, eyes) with registry.Add<T>(). The kinds added
// first answer first; BossKind, added last, gives the bosses' death to any boss no kind claims.
void RegisterBossComponents(ComponentRegistry& registry) {
    FighterKinds& kinds = FighterKinds::Of(registry);
    // The bosses' deaths, on their Enemy component.
    kinds.AddEnemyRoutine("BossDeath", &BossKind::BossDeath);
    kinds.AddEnemyRoutine("Boss3Death", &BossKind::Boss3Death);
    kinds.AddEnemyRoutine("BossShake", &BossKind::BossShake);
    kinds.AddEnemyRoutine("BossExplosions", &BossKind::BossExplosions);
    // Boss 2 (level 2): the machine-gunner.
    kinds.Add(std::make_unique<Boss2>());
    // Boss 3 (level 3): its shield, its companion and its last form.
    kinds.Add(std::make_unique<Boss3>());
    kinds.AddEnemyRoutine("SmallParry", &Boss3::SmallParry);
    kinds.AddMessage("StopBoss3", &StopBoss3);
    kinds.Add(std::make_unique<Boss3Max>());
    kinds.AddRoutine("boss3MAXCorroutine", &boss3MAXCorroutine);
    // Boss 5 (level 4): the orbs, the healers, the rage and the end of the orbs.
    kinds.Add(std::make_unique<Boss5>());
    kinds.Add(std::make_unique<Boss5Healer>());
    kinds.AddRoutine("Boss5Coroutine", &Boss5Coroutine);
    kinds.AddRoutine("SpawnEnemies", &SpawnEnemies);
    kinds.AddMessage("ActiveBOSS5", &ActiveBOSS5);
    kinds.AddMessage("AngryBoss5", &AngryBoss5);
    kinds.AddMessage("CancelarCuetes", &CancelarCuetes);
    registry.Add<bossvornsscript>();
    registry.Add<ShootableOrb>();
    // Boss 6 (level 6): the attack cycle and the spin's rockets.
    kinds.Add(std::make_unique<Boss6>());
    kinds.AddRoutine("Boss6Coroutine", &Boss6Coroutine);
    kinds.AddRoutine("RandomRockets", &RandomRockets);
    // Boss 7 (level 7): the orbs, their container and its ball columns.
    kinds.Add(std::make_unique<Boss7>());
    kinds.AddRoutine("BOSS7Coroutine", &BOSS7Coroutine);
    registry.Add<Boss7ContainerScript>();
    registry.Add<BallsContainerScript>();
    // The spear boss (level 5).
    kinds.Add(std::make_unique<SpearBoss>());
    kinds.AddRoutine("SpearBOSSCoroutine", &SpearBOSSCoroutine);
    // Boss 8 (level 8): the attacks, the drift, the end, its straight gun and its eye.
    kinds.Add(std::make_unique<Boss8>());
    kinds.AddRoutine("BOSS8Coroutine", &BOSS8Coroutine);
    kinds.AddRoutine("BOSS8DASH", &BOSS8DASH);
    kinds.AddMessage("CancelarFinal", &CancelarFinal);
    registry.Add<eyeScript>();
    // Any other boss: the death alone.
    kinds.Add(std::make_unique<BossKind>());
}
