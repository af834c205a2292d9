#pragma once

class ComponentRegistry;

/// Registers the demos' components, so that the sound board's fields can be set from data.
void RegisterDemoComponents(ComponentRegistry& registry);
