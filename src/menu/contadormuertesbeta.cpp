/*
 * Writes the stored count into the text once, at start, so a later change of the setting does not
 * reach the label.
 */
#include "menu/contadormuertesbeta.h"

#include <string>

#include "platform/core/SettingsStore.h"
#include "platform/ui/UIText.h"
#include "progress/GameKeys.h"

void contadormuertesbeta::Start() {
    auto* text = gameObject()->GetComponentInChildren<UIText>();
    if (!text) return;
    text->text =
        "Contador de muertes de la beta: " + std::to_string(settings().GetInt(GameKeys::kContadorBeta));
}
