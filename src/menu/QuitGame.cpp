/*
 * Lets a button end the game by asking the engine.
 */
#include "menu/QuitGame.h"

#include "platform/core/Engine.h"

void QuitGame::Describe(ClassInfo<QuitGame>& c) {
    c.Method("Quit", &QuitGame::Quit);
}

void QuitGame::Quit() {
    engine().RequestQuit();
}
