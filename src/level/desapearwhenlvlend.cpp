/*
 * Polls the player's EndLevel flag each frame; without a player or its controller the object stays
 * on.
 */
#include "level/desapearwhenlvlend.h"

#include "player/PlayerController.h"

void desapearwhenlvlend::Start() {
    player = scene().Find("Player");
}

void desapearwhenlvlend::Update() {
    auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    if (pc && pc->EndLevel) gameObject()->SetActive(false);
}
