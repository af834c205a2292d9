/*
 * Attaches a virtual device, opens it and sets its axes, buttons and hat. SDL applies the values
 * at its next joystick update, which pumping events triggers, so a test has to sample input after
 * setting them. Check ok() before using the setters.
 */
#pragma once
// A game controller (or a plain joystick) attached through SDL's own virtual joystick support, so tests
// drive the controller path through SDL itself. Needs SDL's joystick subsystem started.
#include <SDL.h>

class VirtualPad {
public:
    explicit VirtualPad(bool controller) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        d.naxes = controller ? SDL_CONTROLLER_AXIS_MAX : 4;
        d.nbuttons = controller ? SDL_CONTROLLER_BUTTON_MAX : 8;
        d.nhats = controller ? 0 : 1;
        d.name = controller ? "Test pad" : "Test stick";
        index_ = SDL_JoystickAttachVirtualEx(&d);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool ok() const { return joystick_ != nullptr; }
    // Takes -1 to 1 and scales it to SDL's range; a value beyond that would not fit in Sint16.
    void Axis(int axis, float v) { SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(v * 32767)); }
    void Button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    void Hat(Uint8 value) { SDL_JoystickSetVirtualHat(joystick_, 0, value); }
    // Unplugs early. Clearing both members keeps the destructor from closing or detaching a second
    // time.
    void Detach() {
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};
