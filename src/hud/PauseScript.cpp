/*
 * Switches the game between paused and running. PauseFuncion flips the engine's paused flag and
 * then calls Pause or Resume to match its new value. The two work as a pair: Pause stores the
 * fixed time step before zeroing it, and Resume puts it back.
 */
#include "hud/PauseScript.h"

#include "enemies/ShooterBullet.h"
#include "player/PlayerController.h"

void PauseScript::Describe(ClassInfo<PauseScript>& c) {
    c.Field("pauseMenuUI", &PauseScript::pauseMenuUI);
    c.Field("stick1", &PauseScript::stick1);
    c.Field("stick2", &PauseScript::stick2);
    c.Field("normalFixedValue", &PauseScript::normalFixedValue).Range(0, 1);
    c.Method("Activarse", &PauseScript::Activarse);
    c.Method("PauseFuncion", &PauseScript::PauseFuncion);
}

void PauseScript::Start() {
    // The string is the method name registered in Describe, so the two must stay the same.
    Invoke("Activarse", 2);
    stick1 = scene().Find("Floating JoystickL");
    stick2 = scene().Find("Fixed JoystickR");
}

void PauseScript::Activarse() {
    activado = true;
}

bool PauseScript::PlayerCanPause() const {
    GameObject* player = scene().Find("Player");
    auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    return pc && !pc->EndLevel && pc->health > 0;
}

void PauseScript::PauseFuncion() {
    // This guard covers both directions: with the player dead, gone or through the level's end, a
    // call does not resume either.
    if (!activado || !PlayerCanPause()) return;
    engine().SetGameIsPaused(!GameIsPaused());
    if (GameIsPaused()) {
        Pause();
    } else {
        Resume();
    }
}

void PauseScript::ShowSticks(bool on) {
    if (stick1) stick1->SetActive(on);
    if (stick2) stick2->SetActive(on);
}

void PauseScript::Pause() {
    GameTime& t = engine().time();
    // Must be read before the step is zeroed below, or Resume would restore 0 and leave the fixed
    // step at zero.
    normalFixedValue = t.fixedDeltaTime;
    if (pauseMenuUI) pauseMenuUI->SetActive(true);
    t.timeScale = 0;
    t.fixedDeltaTime = 0;
    gameObject()->SetActive(false);
    ShowSticks(false);
}

// Armed enemies count frames spent stuck; the time spent paused must not count.
void PauseScript::Resume() {
    // Cleared first so that enemies from an earlier pause do not pile up in the list.
    allEnemies.clear();
    for (GameObject* enemy : scene().FindAllWithTag("Enemy")) {
        allEnemies.emplace_back(enemy);
        if (auto* armed = enemy->GetComponent<ShooterBullet>()) armed->temporalCount = 0;
    }
    if (pauseMenuUI) pauseMenuUI->SetActive(false);
    GameTime& t = engine().time();
    t.timeScale = 1;
    t.fixedDeltaTime = normalFixedValue;
    ShowSticks(true);
}
