#include "menu/contadormuertesbeta.h"

#include <string>

#include "progress/GameKeys.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/UIText.h"

void contadormuertesbeta::Start() {
    auto* text = gameObject()->GetComponentInChildren<UIText>();
    if (!text) return;
    text->text = "Contador de muertes de la beta: " + std::to_string(settings().GetInt(GameKeys::kContadorBeta));
}
