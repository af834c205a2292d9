#pragma once

class ComponentRegistry;

/// Makes the menu's component classes (progress display and maintenance) known to the data loader.
void RegisterMenuComponents(ComponentRegistry& registry);
