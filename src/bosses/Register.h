#pragma once

class ComponentRegistry;

/// Makes the bosses' own components known to the data loader and adds the bosses' fighter kinds, with
/// their routines and messages, to the registry's FighterKinds (see enemies/FighterKinds.h).
void RegisterBossComponents(ComponentRegistry& registry);
