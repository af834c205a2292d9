#pragma once

/// Runs Squarefall: the engine's app with the game's components, data, options and first scene.
int RunGame(int argc, char** argv);
