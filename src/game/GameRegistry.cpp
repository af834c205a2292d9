#include "game/GameRegistry.h"

#include "platform/core/ComponentRegistry.h"

void RegisterGameComponents(ComponentRegistry&) {}
