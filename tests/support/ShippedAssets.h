#pragma once
#include <string>

#include "platform/data/AssetCatalog.h"

/// The game's own assets folder in the source tree.
const std::string& ShippedAssetsDir();
/// The names of every sprite, clip and animation of the shipped assets, read once per test program.
const AssetCatalog& ShippedCatalog();
