#pragma once

class ComponentRegistry;

/// Makes the arena's components known to the data loader: what fighters and shots break or set off in
/// the arena, reached by the enemies through their types (this folder sits below enemies/).
void RegisterArenaComponents(ComponentRegistry& registry);
