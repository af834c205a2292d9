#pragma once

class ComponentRegistry;

/// Makes the physics components known to the data loader.
void RegisterPhysicsComponents(ComponentRegistry& registry);
