/*
 * Answers the "ActiveBar" message of a boss spawn point, switching the bar on before sending it
 * the maximum health; an unset bar is skipped.
 */
#include "level/activeBossBar.h"

void activeBossBar::Describe(ClassInfo<activeBossBar>& c) {
    c.Field("bossHealthBar", &activeBossBar::bossHealthBar);
    c.Method("ActiveBar", &activeBossBar::ActiveBar);
}

void activeBossBar::ActiveBar(int maxHealth) {
    if (!bossHealthBar) return;
    bossHealthBar->SetActive(true);
    SendMessage(bossHealthBar, "GetStarted", maxHealth);
}
