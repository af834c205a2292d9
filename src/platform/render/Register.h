#pragma once

class ComponentRegistry;

/// Makes the drawing components known to the data loader.
void RegisterRenderComponents(ComponentRegistry& registry);
