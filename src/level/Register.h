#pragma once

class ComponentRegistry;

/// Makes the level-flow components known to the data loader.
void RegisterLevelComponents(ComponentRegistry& registry);
