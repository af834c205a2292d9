/*
 * Runs a two-step confirmation held in sureFlag. The first HomeFunction call shows the question
 * and turns the button red, the second ends the level, and DesactiveSure returns to the first
 * step.
 */
#include "hud/HomeButtonScript.h"

#include "platform/ui/Image.h"
#include "player/PlayerController.h"

void HomeButtonScript::Describe(ClassInfo<HomeButtonScript>& c) {
    c.Field("PauseButton", &HomeButtonScript::PauseButton);
    c.Field("sure", &HomeButtonScript::sure);
    c.Field("sureFlag", &HomeButtonScript::sureFlag);
    c.Method("HomeFunction", &HomeButtonScript::HomeFunction);
    c.Method("DesactiveSure", &HomeButtonScript::DesactiveSure);
}

void HomeButtonScript::Tint(Color c) {
    if (auto* image = GetComponent<Image>()) image->color = c;
}

void HomeButtonScript::HomeFunction() {
    if (!sureFlag) {
        if (sure) sure->SetActive(true);
        sureFlag = true;
        Tint(Color{1, 0, 0, 1});
        return;
    }
    // Unpausing comes before the health is cleared: PauseFuncion refuses to toggle once health is
    // 0, which would leave the game paused.
    if (PauseButton) {
        PauseButton->SetActive(true);
        SendMessage(PauseButton, "PauseFuncion");
    }
    GameObject* player = scene().Find("Player");
    if (auto* pc = player ? player->GetComponent<PlayerController>() : nullptr) pc->health = 0;
    SendMessage(player, "Die");
}

void HomeButtonScript::DesactiveSure() {
    if (sure) sure->SetActive(false);
    sureFlag = false;
    Tint(Color{1, 1, 1, 1});
}
