/*
 * Maps a stored maximum health of 2 to 5 to the menu's price for the next point, and checks the
 * stored coins against it.
 */
#include "autopilot/ShopPilot.h"

#include "menu/MenuLogicScript.h"
#include "platform/core/SettingsStore.h"
#include "progress/GameKeys.h"

namespace shoppilot {

int NextHealthPrice(const MenuLogicScript& menu, const SettingsStore& store) {
    switch (GameKeys::StoredMaxHealth(store)) {
        case 2:
            return menu.lifePrice2;
        case 3:
            return menu.lifePrice3;
        case 4:
            return menu.lifePrice4;
        case 5:
            return menu.lifePrice5;
        default:
            return 0;
    }
}

bool WantsHealth(const MenuLogicScript& menu, const SettingsStore& store) {
    const int price = NextHealthPrice(menu, store);
    // A price of 0 means no offer, which any balance of 0 or more would otherwise meet.
    return price > 0 && store.GetInt(GameKeys::kPlayerMoney) >= price;
}

}  // namespace shoppilot
