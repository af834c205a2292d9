#include "menu/MenuCoinDisplay.h"

#include <string>

#include "platform/core/SettingsStore.h"
#include "platform/ui/UIText.h"
#include "progress/GameKeys.h"

void MenuCoinDisplay::Describe(ClassInfo<MenuCoinDisplay>&) {}

// Read every frame: purchases and the first-run set-up change the stored coins while the menu runs.
void MenuCoinDisplay::Update() {
    if (auto* text = GetComponent<UIText>())
        text->text = std::to_string(settings().GetInt(GameKeys::kPlayerMoney)) + "$";
}
