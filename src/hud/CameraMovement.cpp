#include "hud/CameraMovement.h"
