#include "platform/input/SdlKeyNames.h"

#include <SDL.h>

#include <cctype>

namespace {

// Stored code of a trigger "button": past every SDL button number.
constexpr int kTriggerCode = 1000;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string PlaceName(SDL_Scancode code) {
    return Lower(SDL_GetScancodeName(code));
}

}  // namespace

int32_t KeyPlaceCode(const std::string& name) {
    return SDL_GetScancodeFromName(name.c_str());
}

std::string KeyPlaceName(int32_t code) {
    if (code <= SDL_SCANCODE_UNKNOWN || code >= SDL_NUM_SCANCODES) return "";
    return PlaceName(static_cast<SDL_Scancode>(code));
}

std::string KeyPlaceOfKeyCode(int32_t code) {
    if (code == SDLK_UNKNOWN) return "";
    // With the video started SDL knows the layout; before (headless), the key's name is the name of its
    // place on a US layout. A number that is no key has neither.
    SDL_Scancode place = SDL_GetScancodeFromKey(code);
    if (place == SDL_SCANCODE_UNKNOWN) place = SDL_GetScancodeFromName(SDL_GetKeyName(code));
    return place == SDL_SCANCODE_UNKNOWN ? "" : PlaceName(place);
}

std::string KeyLabelAt(const std::string& name) {
    const SDL_Scancode place = SDL_GetScancodeFromName(name.c_str());
    if (place == SDL_SCANCODE_UNKNOWN) return "";
    const SDL_Keycode printed = SDL_GetKeyFromScancode(place);
    const char* label = printed != SDLK_UNKNOWN ? SDL_GetKeyName(printed) : "";
    return label ? label : "";
}

int32_t PadButtonCode(const std::string& name) {
    if (name == "lefttrigger") return kTriggerCode + SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    if (name == "righttrigger") return kTriggerCode + SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return SDL_GameControllerGetButtonFromString(name.c_str());
}

std::string PadButtonName(int32_t code) {
    if (code == kTriggerCode + SDL_CONTROLLER_AXIS_TRIGGERLEFT) return "lefttrigger";
    if (code == kTriggerCode + SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return "righttrigger";
    if (code < 0 || code >= SDL_CONTROLLER_BUTTON_MAX) return "";
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code));
    return name ? name : "";
}
