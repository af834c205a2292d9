#include "bosses/Register.h"

#include "bosses/Boss2.h"
#include "bosses/Boss3.h"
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
    (void)registry;
    parts.AddKind(Boss2Kind());
    parts.AddKind(Boss3MaxKind());
    parts.AddMessage("StopBoss3", &StopBoss3);
    parts.AddRoutine("boss3MAXCorroutine", &boss3MAXCorroutine);
}
