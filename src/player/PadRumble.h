#pragma once

class Engine;

/// Asks the controllers to rumble, `strength` 0..1 for `seconds`, unless the player turned rumble off in
/// the options. Hits the player takes and bosses' deaths use it.
void PadRumble(Engine& engine, float strength, float seconds);
