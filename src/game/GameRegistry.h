#pragma once

class ComponentRegistry;

/// Makes every game component class known to the data loader, folder by folder.
void RegisterGameComponents(ComponentRegistry& registry);
