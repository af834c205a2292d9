#pragma once

class ComponentRegistry;

/// Registers the six ability buttons and the parry shield.
void RegisterAbilityComponents(ComponentRegistry& registry);
