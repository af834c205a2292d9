#pragma once

class ComponentRegistry;

/// Makes the enemy components known to the data loader.
void RegisterEnemyComponents(ComponentRegistry& registry);
