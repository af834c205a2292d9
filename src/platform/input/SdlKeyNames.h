#pragma once
// Keyboard places and controller buttons by name and by the number the stored bindings keep for them:
// SDL's scancodes and button numbers (the input backend's), so the bindings need not know SDL.
#include <cstdint>
#include <string>

/// The stored number of the keyboard place `name` (SDL's scancode name in lower case); 0 when unknown.
int32_t KeyPlaceCode(const std::string& name);
/// The lower-case name of the place stored as `code`; "" for a number that is no place.
std::string KeyPlaceName(int32_t code);
/// The place of a key code kept by an earlier version: where that key is on the keyboard now (with the video
/// started the layout's, else a US layout's); "" for a number that is no key.
std::string KeyPlaceOfKeyCode(int32_t code);
/// The key the keyboard layout puts at the place `name`, as it is printed ("" when none is).
std::string KeyLabelAt(const std::string& name);
/// The stored number of the controller button `name` (SDL's names, "lefttrigger", "righttrigger"; the
/// triggers are stored past every button number); -1 when unknown.
int32_t PadButtonCode(const std::string& name);
/// The name of the button stored as `code`; "" for a number that is no button.
std::string PadButtonName(int32_t code);
