#pragma once

class Engine;
class Scene;

/// Fills a scene with a small arena built in code that shows every kind of drawing: floor, walls,
/// the player with hat and weapon, enemy squares and a boss, coins, Vorns, shots with trails,
/// particles, damage numbers, the chromatic aberration and a follow camera.
void BuildRenderDemoScene(Scene& scene);

/// Builds the demo into the engine's current scene and adds a screen overlay with a health row,
/// a coin counter, ability and pause buttons and the two joysticks. Needs RenderSystem installed.
void InstallRenderDemo(Engine& engine);
