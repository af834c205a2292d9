#pragma once

class MenuLogicScript;
class SettingsStore;

/// What the autopilot buys between levels: maximum health, one point at a time, whenever its coins reach
/// the next point's price. A longer life is what carries it through the later levels' bosses.
namespace shoppilot {

/// The price of the next point of maximum health as the menu offers it, or 0 when health is at its top.
int NextHealthPrice(const MenuLogicScript& menu, const SettingsStore& store);
/// Whether the coins buy the next point of maximum health now.
bool WantsHealth(const MenuLogicScript& menu, const SettingsStore& store);

}  // namespace shoppilot
