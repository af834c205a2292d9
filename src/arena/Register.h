#pragma once

class ComponentRegistry;

/// Makes the arena's components known to the data loader: what fighters and shots write to in the
/// arena (coins, health orbs, boxes, explosions; the kill counter is the level's PortalManager),
/// reached by the enemies through their types (this folder sits below enemies/).
void RegisterArenaComponents(ComponentRegistry& registry);
