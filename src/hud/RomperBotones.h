#pragma once
#include "platform/core/Core.h"

/// A marker some scenes carry; it does nothing.
class RomperBotones : public Component {
    SF_COMPONENT(RomperBotones, Component)
};
