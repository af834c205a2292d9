#pragma once

class ComponentRegistry;

/// Makes the bosses' own components known to the data loader and gives ShooterBullet the bosses'
/// routines, messages and steps (see enemies/ShooterParts.h).
void RegisterBossComponents(ComponentRegistry& registry);
