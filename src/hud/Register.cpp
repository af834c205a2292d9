#include "hud/Register.h"

#include "hud/BarTrail.h"
#include "hud/BossFightZoom.h"
#include "hud/BossPointer.h"
#include "hud/CameraMovement.h"
#include "hud/CameraShake.h"
#include "hud/ControlLayout.h"
#include "hud/ControlsHint.h"
#include "hud/DestroyAtTime.h"
#include "hud/DestroyerScript.h"
#include "hud/HomeButtonScript.h"
#include "hud/LevelProgress.h"
#include "hud/LevelSummary.h"
#include "hud/PanelSeeThrough.h"
#include "hud/PauseScript.h"
#include "hud/PlayTheAnim.h"
#include "hud/PortalPointer.h"
#include "hud/RomperBotones.h"
#include "hud/ScreenFlash.h"
#include "hud/ShotMessageScript.h"
#include "hud/equalLayer.h"
#include "hud/fpsscript.h"
#include "hud/hitCounteinterscript.h"
#include "hud/leftRightMovement.h"
#include "hud/randomSpeedAnim.h"
#include "hud/randomcolor.h"
#include "hud/resumeButtonScript.h"
#include "platform/core/ComponentRegistry.h"

void RegisterHudComponents(ComponentRegistry& registry) {
    // Camera effects.
    registry.Add<CameraShake>();
    registry.Add<CameraMovement>();
    registry.Add<BossFightZoom>();
    // Pause and menu buttons.
    registry.Add<PauseScript>();
    registry.Add<HomeButtonScript>();
    registry.Add<resumeButtonScript>();
    registry.Add<RomperBotones>();
    registry.Add<ControlLayout>();
    registry.Add<ControlsHint>();
    // Weight of hits: the screen's flash and the boss bar's chip.
    registry.Add<ScreenFlash>();
    registry.Add<BarTrail>();
    // The boss kept in sight: the pointer at the screen's edge, panels that let it show through.
    registry.Add<BossPointer>();
    registry.Add<PortalPointer>();
    registry.Add<PanelSeeThrough>();
    // Level progress and the end screen's account.
    registry.Add<LevelProgress>();
    registry.Add<LevelSummary>();
    registry.Add<DestroyAtTime>();
    registry.Add<DestroyerScript>();
    registry.Add<randomcolor>();
    registry.Add<randomSpeedAnim>();
    registry.Add<PlayTheAnim>();
    registry.Add<equalLayer>();
    registry.Add<leftRightMovement>();
    registry.Add<fpsscript>();
    registry.Add<ShotMessageScript>();
    registry.Add<hitCounteinterscript>();
}
