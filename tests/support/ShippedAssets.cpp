/*
 * Builds the assets path from SF_SOURCE_DIR and caches path and catalogue in function-local
 * statics.
 */
#include "support/ShippedAssets.h"

#include "platform/app/DataApp.h"

const std::string& ShippedAssetsDir() {
    static const std::string dir = std::string(SF_SOURCE_DIR) + "/assets";
    return dir;
}

const AssetCatalog& ShippedCatalog() {
    static const AssetCatalog catalog = CatalogFromAssets(ShippedAssetsDir());
    return catalog;
}
