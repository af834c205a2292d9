/*
 * Collects SDL events into state that lasts between frames, then writes one frame of Input from
 * it. Sample drains the event queue, and Handle passes each event to the window, key, mouse,
 * finger or controller code, which updates the held keys, pointers and pads in Impl. Sticks and
 * d-pads are polled after the events instead. What happened once, such as a key going down, a fire
 * tap or lost focus, is cleared at the end of Sample, while held keys, pointers and open pads
 * stay. Create starts the SDL subsystems, and the destructor closes what was opened and stops
 * them.
 */
#include "platform/input/SdlInputDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/input/InputMapping.h"

namespace {

// A part of the full stick travel: a stick resting at 0.2 reads as centred.
constexpr float kStickDeadZone = 0.25f;
constexpr float kTriggerThreshold = 0.5f;
// Started and stopped as one set; when that fails, Create falls back to events alone.
constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

std::string Lower(std::string name) {
    // std::tolower is undefined for negative values, so each byte goes through unsigned char
    // first.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The place of a key (named as on a US layout) and what the layout prints on it.
std::string PlaceName(SDL_Scancode code) {
    return Lower(SDL_GetScancodeName(code));
}
std::string KeyName(SDL_Keycode sym) {
    return Lower(SDL_GetKeyName(sym));
}

// Maps the controller type SDL reports to a button style; unknown and generic types count as Xbox.
PadStyle StyleOf(SDL_GameController* c) {
    switch (SDL_GameControllerGetType(c)) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return PadStyle::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return PadStyle::Nintendo;
        default:
            return PadStyle::Xbox;
    }
}

float AxisValue(Sint16 v) {
    // Sint16 reaches -32768, which would give slightly less than -1, so the low end is clamped.
    return std::max(-1.0f, v / 32767.0f);
}

// Keeps one entry per name, so a single Remove is enough to release it however often it was added.
void AddUnique(std::vector<std::string>& list, const std::string& key) {
    if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
}

void Remove(std::vector<std::string>& list, const std::string& key) {
    list.erase(std::remove(list.begin(), list.end(), key), list.end());
}

// The bindings in force: the engine's, or the defaults when it has none.
const Bindings& BindingsOf(Engine& engine) {
    // Shared by engines without a Bindings service. It is const, so a pad style is never written
    // to it.
    static const Bindings defaults;
    const Bindings* b = engine.service<Bindings>();
    return b ? *b : defaults;
}

// The crosshair in the game's pixel art: '#' light, 'o' dark outline, each cell drawn 2 x 2 pixels.
constexpr int kCrosshairCell = 2;
const char* const kCrosshair[] = {
    "      ooo      ", "      o#o      ", "      o#o      ", "      o#o      ", "      ooo      ",
    "               ", "oooo   o   oooo", "o###o ooo o###o", "oooo   o   oooo", "               ",
    "      ooo      ", "      o#o      ", "      o#o      ", "      o#o      ", "      ooo      ",
};

// Draws the pattern into a transparent surface and makes a cursor from it. Returns null when SDL
// refuses either step, and the caller falls back to the system pointer.
SDL_Cursor* MakeCrosshair() {
    const int cells = static_cast<int>(sizeof(kCrosshair) / sizeof(kCrosshair[0]));
    // 15 rows of 2 pixels give a 30 x 30 image. The same count serves as the width, so the pattern
    // must stay square.
    const int size = cells * kCrosshairCell;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            const char c = kCrosshair[y][x];
            if (c == ' ') continue;
            const Uint32 colour = c == '#' ? SDL_MapRGBA(surface->format, 255, 244, 214, 255)
                                           : SDL_MapRGBA(surface->format, 26, 18, 36, 255);
            SDL_Rect cell{x * kCrosshairCell, y * kCrosshairCell, kCrosshairCell, kCrosshairCell};
            SDL_FillRect(surface, &cell, colour);
        }
    }
    // The hot spot is the middle, (15, 15), so the crosshair's centre marks the point the mouse
    // reports.
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, size / 2, size / 2);
    SDL_FreeSurface(surface);
    return cursor;
}

// Keys for a joystick without a controller mapping, whose buttons do not go through the bindings.
// Button 0 is missing here because PadEvent treats it as fire; buttons above 7 give "" and do
// nothing.
std::string JoystickKey(int button) {
    if (button >= 1 && button <= 6) return std::to_string(button);
    if (button == 7) return "escape";
    return "";
}

}  // namespace

// What the device remembers between frames. The event handlers write it, and Sample turns it into
// Input and clears the parts that last one frame.
struct SdlInputDevice::Impl {
    // A finger or the held left mouse button. It outlives its release until Sample has reported
    // both its start and its end.
    struct Pointer {
        int id = 0;
        bool mouse = false;
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        Vec2 position;
        bool reported = false;  // its "began" frame has been written
        bool up = false;        // lifted; written once more as "ended"
    };
    // An open controller or plain joystick. It is found by SDL's instance id, which stays the same
    // while it is connected, unlike its device index.
    struct Pad {
        SDL_GameController* controller = nullptr;  // null for a plain joystick
        SDL_Joystick* joystick = nullptr;
        SDL_JoystickID instance = -1;
        // Game keys this pad holds down, kept apart from the keyboard's so that releasing a key on
        // one does not release it on the other.
        std::vector<std::string> held;
        bool triggerDown[2] = {false, false};  // left, right
    };

    const RenderDevice* render = nullptr;
    std::vector<EventListener> listeners;
    std::vector<Pointer> pointers;
    // keysHeld lasts until release or loss of focus and holds keyboard keys only; keysDown
    // collects the presses of keyboard and pads for one frame.
    std::vector<std::string> keysHeld, keysDown;
    std::vector<std::string> pressedKeys, pressedButtons;  // as pressed, before the bindings
    // Set again at the start of each Sample, before an event can reach Key or PadButton.
    const Bindings* bindings = nullptr;
    std::vector<Pad> pads;
    bool focus = true;
    bool focusLost = false;
    // Stays set until Sample writes it, so a press and release between two frames still counts as
    // a tap.
    bool fire = false;
    std::vector<std::string> fireHolds;  // what holds the fire action down ("key:space", "pad:0:a")
    MouseState mouse;
    CursorLook cursorShown = CursorLook::Arrow;
    SDL_Cursor* crosshair = nullptr;  // made the first time it is shown
    // True when joysticks and controllers started too; the destructor needs it to stop the same
    // subsystems.
    bool joysticks = false;
    std::optional<PadStyle> usedStyle;  // of the controller pressed last, until told to the bindings

    // Gives the lowest id not in use. A lifted pointer keeps its id until its end is reported, so
    // with 0 and 1 still listed a new one gets 2.
    int FreeId() const {
        for (int id = 0;; ++id) {
            bool used =
                std::any_of(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.id == id; });
            if (!used) return id;
        }
    }
    // Skips a lifted pointer, so a second click in the same frame starts a pointer of its own
    // rather than reviving the first.
    Pointer* FindMouse() {
        for (Pointer& p : pointers) {
            if (p.mouse && !p.up) return &p;
        }
        return nullptr;
    }
    // Finger ids are only looked up together with their touch device, as two devices may use the
    // same id.
    Pointer* FindFinger(SDL_TouchID t, SDL_FingerID f) {
        for (Pointer& p : pointers) {
            if (!p.mouse && !p.up && p.touch == t && p.finger == f) return &p;
        }
        return nullptr;
    }
    Pad* FindPad(SDL_JoystickID instance) {
        for (Pad& p : pads) {
            if (p.instance == instance) return &p;
        }
        return nullptr;
    }
    void PadKey(Pad& pad, const std::string& key, bool down) {
        // An empty key means the button has no use in the game.
        if (key.empty()) return;
        if (down) {
            AddUnique(pad.held, key);
            keysDown.push_back(key);
        } else {
            Remove(pad.held, key);
        }
    }
    // Takes a device index, as SDL gives it when a device is added, and files the pad under its
    // instance id.
    void OpenController(int index) {
        SDL_GameController* c = SDL_GameControllerOpen(index);
        if (!c) {
            Warn(std::string("cannot open game controller: ") + SDL_GetError());
            return;
        }
        SDL_Joystick* j = SDL_GameControllerGetJoystick(c);
        const SDL_JoystickID id = SDL_JoystickInstanceID(j);
        if (Pad* existing = FindPad(id)) {
            // Already open, perhaps as a plain joystick before a mapping arrived: keep one handle.
            if (existing->controller) {
                // SDL counts the opens of one controller, so this gives back the extra one and the
                // stored handle stays valid.
                SDL_GameControllerClose(c);
                return;
            }
            // The controller handle holds the joystick itself, so the plain handle is no longer
            // needed.
            SDL_JoystickClose(existing->joystick);
            existing->controller = c;
            existing->joystick = j;
            return;
        }
        pads.push_back(Pad{c, j, id, {}, {false, false}});
        // A newly connected controller sets the button names even before one of its buttons is
        // pressed.
        usedStyle = StyleOf(c);
    }
    void OpenJoystick(int index) {
        if (SDL_IsGameController(index)) return;  // its controller event opens it
        SDL_Joystick* j = SDL_JoystickOpen(index);
        if (!j) {
            Warn(std::string("cannot open joystick: ") + SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(j);
        // Reached when the joystick is already listed: the extra open is given back.
        if (FindPad(id)) {
            SDL_JoystickClose(j);
            return;
        }
        pads.push_back(Pad{nullptr, j, id, {}, {false, false}});
    }
    // SDL can report one controller's removal both as a controller and as a joystick; the second
    // report finds nothing and returns.
    void ClosePad(SDL_JoystickID id) {
        auto it = std::find_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.instance == id; });
        if (it == pads.end()) return;
        if (it->controller)
            SDL_GameControllerClose(it->controller);
        else
            SDL_JoystickClose(it->joystick);
        // The closing colon keeps pad 1 from matching "pad:12:a". A plain joystick has one source
        // without a button name, so it is compared whole.
        const std::string padPrefix = "pad:" + std::to_string(id) + ":", joy = "joy:" + std::to_string(id);
        // An unplugged pad may send no release, and a hold left here would keep the fire control
        // down.
        fireHolds.erase(
            std::remove_if(fireHolds.begin(), fireHolds.end(),
                           [&](const std::string& h) { return h.rfind(padPrefix, 0) == 0 || h == joy; }),
            fireHolds.end());
        pads.erase(it);
    }
    // Releases what is held when the window loses focus, since the key and button releases may
    // then go to another window. Pointers are only marked as lifted, so Sample still reports their
    // end to the game.
    void LetGo() {
        keysHeld.clear();
        fireHolds.clear();
        for (Pad& p : pads) p.held.clear();
        for (Pointer& p : pointers) p.up = true;
    }
    // Fire counts as held while a source is left in the list: with Space and a pad button both
    // down, letting go of Space does not stop the firing.
    void FireHold(const std::string& source, bool down) {
        if (down)
            AddUnique(fireHolds, source);
        else
            Remove(fireHolds, source);
    }
    void ShowCursor(CursorLook look);
    void Handle(const SDL_Event& e, Engine& engine);
    void Window(const SDL_WindowEvent& w);
    void MouseButton(const SDL_MouseButtonEvent& b);
    void Finger(const SDL_TouchFingerEvent& f);
    void PadEvent(const SDL_Event& e);
    void Trigger(const SDL_ControllerAxisEvent& a);
    void Key(const SDL_Keysym& key, bool down);
    void PadButton(Pad& pad, const std::string& button, bool down);
    void ReadPads(Vec2& move, Vec2& aim) const;
    // Plays the rumble the game asked for last frame on every controller that has one.
    void Rumble(Input& input) {
        // Taking the request also clears it, so one ask is played once.
        float strength = 0, seconds = 0;
        input.TakeRumble(strength, seconds);
        if (strength <= 0 || seconds <= 0) return;
        // Strength scales to SDL's 16-bit range, so 0.5 gives 32767; a request runs for at most 5
        // seconds, and 0.25 seconds becomes 250 ms.
        const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
        const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 5.0f) * 1000);
        for (const Pad& pad : pads) {
            if (pad.controller) SDL_GameControllerRumble(pad.controller, level, level, ms);
        }
    }
};

void SdlInputDevice::Impl::Handle(const SDL_Event& e, Engine& engine) {
    switch (e.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            Window(e.window);
            break;
        case SDL_KEYDOWN:
            // The system repeats a held key as further down events, which would otherwise count as
            // new presses.
            if (!e.key.repeat) Key(e.key.keysym, true);
            break;
        case SDL_KEYUP:
            Key(e.key.keysym, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            MouseButton(e.button);
            break;
        case SDL_MOUSEMOTION:
            // SDL made this motion from a touch, and the finger events already cover it.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse.position = WindowToReference(render, {float(e.motion.x), float(e.motion.y)});
            mouse.inWindow = true;
            // Events without movement do not take aiming away from the keys or a controller.
            if (e.motion.xrel != 0 || e.motion.yrel != 0) mouse.aiming = true;
            // While the left button is held, its pointer follows the mouse, so drags reach the
            // game as a moving touch.
            if (Pointer* p = FindMouse()) p->position = mouse.position;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Finger(e.tfinger);
            break;
        default:
            PadEvent(e);
            break;
    }
}

void SdlInputDevice::Impl::Window(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_ENTER) mouse.inWindow = true;
    if (w.event == SDL_WINDOWEVENT_LEAVE) mouse.inWindow = false;
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Only the change from focused to unfocused is reported, even if SDL sends the event
        // twice.
        if (focus) focusLost = true;
        focus = false;
        LetGo();
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focus = true;
    }
}

// The left mouse button is one pointer while held; touches that SDL also reports as mouse clicks are left
// to the finger events.
void SdlInputDevice::Impl::MouseButton(const SDL_MouseButtonEvent& b) {
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    const Vec2 at = WindowToReference(render, {float(b.x), float(b.y)});
    mouse.position = at;
    mouse.inWindow = true;
    if (b.type == SDL_MOUSEBUTTONUP) {
        // No pointer is found when the press was never seen or loss of focus has already ended it.
        if (Pointer* p = FindMouse()) {
            p->position = at;
            p->up = true;
        }
        return;
    }
    mouse.aiming = true;
    // One pointer stands for the mouse, so a second press without a release adds none.
    if (FindMouse()) return;
    Pointer p;
    p.id = FreeId();
    p.mouse = true;
    p.position = at;
    pointers.push_back(p);
}

void SdlInputDevice::Impl::Finger(const SDL_TouchFingerEvent& f) {
    // Motion and release matter only for a finger whose press was taken; others find no pointer
    // and are dropped.
    if (f.type != SDL_FINGERDOWN) {
        if (Pointer* p = FindFinger(f.touchId, f.fingerId)) {
            p->position = NormalizedToReference(render, {f.x, f.y});
            if (f.type == SDL_FINGERUP) p->up = true;
        }
        return;
    }
    // Leaves out touches SDL makes from the mouse, which MouseButton handles, and a finger that is
    // already down.
    if (f.touchId == SDL_MOUSE_TOUCHID || FindFinger(f.touchId, f.fingerId)) return;
    mouse.aiming = false;
    Pointer p;
    p.id = FreeId();
    p.touch = f.touchId;
    p.finger = f.fingerId;
    p.position = NormalizedToReference(render, {f.x, f.y});
    pointers.push_back(p);
}

// Controllers and plain joysticks coming, going, pressing buttons and pulling triggers.
void SdlInputDevice::Impl::PadEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, but for a removed one it is the
            // instance id, so the two must not be swapped.
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(e.cdevice.which);
            break;
        case SDL_JOYDEVICEADDED:
            OpenJoystick(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            ClosePad(e.jdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.type == SDL_CONTROLLERBUTTONDOWN) mouse.aiming = false;
            if (Pad* pad = FindPad(e.cbutton.which)) {
                const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button));
                // SDL has no name for a button it does not know, and such a button is ignored.
                if (name) PadButton(*pad, name, e.type == SDL_CONTROLLERBUTTONDOWN);
                if (pad->controller) usedStyle = StyleOf(pad->controller);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            Trigger(e.caxis);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            // SDL also sends joystick events for an open controller. Those are skipped here, or
            // one press would count twice.
            if (Pad* pad = FindPad(e.jbutton.which); pad && !pad->controller) {
                const bool down = e.type == SDL_JOYBUTTONDOWN;
                if (down) mouse.aiming = false;
                if (down && e.jbutton.button == 0) fire = true;
                if (e.jbutton.button == 0) FireHold("joy:" + std::to_string(e.jbutton.which), down);
                PadKey(*pad, JoystickKey(e.jbutton.button), down);
            }
            break;
        default:
            break;
    }
}

// The triggers are buttons to the game: pressed past the threshold, released below it.
void SdlInputDevice::Impl::Trigger(const SDL_ControllerAxisEvent& a) {
    const bool left = a.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    Pad* pad = FindPad(a.which);
    if (!pad || (!left && a.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) return;
    // Values from 16384 up count as pressed, since 16384 / 32767 is just above 0.5.
    const bool down = AxisValue(a.value) > kTriggerThreshold;
    // A trigger sends many events during one pull, so only a change of state is passed on as a
    // press or release.
    if (down != pad->triggerDown[left ? 0 : 1]) PadButton(*pad, left ? "lefttrigger" : "righttrigger", down);
    pad->triggerDown[left ? 0 : 1] = down;
}

// A key is bound by its place on the keyboard and goes to the game as the key of the action bound there;
// the fire action also taps fire. Return with Alt held is the fullscreen chord alone, never a Return.
void SdlInputDevice::Impl::Key(const SDL_Keysym& pressed, bool down) {
    const std::string name = PlaceName(pressed.scancode);
    if (name.empty()) return;
    // The chord goes into keysDown alone. It is never held, so it needs no release, and the
    // controls screen does not see it as a key to bind.
    if (down && name == "return" && (pressed.mod & KMOD_ALT)) {
        keysDown.push_back(kFullscreenChord);
        return;
    }
    const std::string key = bindings->TranslateKey(name, KeyName(pressed.sym));
    static const int kFire = Bindings::Find("Fire");
    // Compares the place on the keyboard rather than the printed key, so fire follows the binding
    // on each layout.
    const bool fireKey = bindings->ActionOf(BindDevice::Keyboard, name) == kFire;
    // Runs for presses and releases alike, and ahead of the early returns below, so a hold is
    // ended as surely as it is started.
    if (fireKey) FireHold("key:" + name, down);
    if (!down) {
        Remove(keysHeld, key);
        return;
    }
    // Recorded even when the game has no use for the key, so that the controls screen can bind it.
    pressedKeys.push_back(name);
    if (key.empty()) return;
    AddUnique(keysHeld, key);
    keysDown.push_back(key);
    // Aiming or firing by keys takes over from the mouse; walking and abilities go with mouse aiming.
    if (fireKey || key == "up" || key == "down" || key == "left" || key == "right") mouse.aiming = false;
    if (fireKey) fire = true;
}

// A controller button drives the action it is bound to: fire taps fire, the others act as their keys.
void SdlInputDevice::Impl::PadButton(Pad& pad, const std::string& button, bool down) {
    // Recorded before the lookup, so an unbound button can still be chosen on the controls screen.
    if (down) pressedButtons.push_back(button);
    static const int kFire = Bindings::Find("Fire");
    const int action = bindings->ActionOf(BindDevice::Pad, button);
    if (action < 0) return;
    if (action == kFire) {
        if (down) fire = true;
        // The source names both pad and button, so two buttons bound to fire are held and released
        // separately.
        FireHold("pad:" + std::to_string(pad.instance) + ":" + button, down);
        return;
    }
    // The button acts as the key the game reads for that action; PadKey keeps it in the pad's own
    // held list.
    PadKey(pad, Bindings::Actions()[static_cast<size_t>(action)].key, down);
}

// Shows the cursor look the game asked for; only a change reaches SDL.
void SdlInputDevice::Impl::ShowCursor(CursorLook look) {
    // cursorShown starts as Arrow, so nothing is sent to SDL until the game asks for another look.
    if (look == cursorShown) return;
    if (look == CursorLook::Crosshair && !crosshair) {
        crosshair = MakeCrosshair();
        if (!crosshair) Warn(std::string("cannot make the crosshair cursor: ") + SDL_GetError());
    }
    // Stored even if the crosshair could not be made, so the warning does not repeat each frame;
    // it is tried again the next time the look changes to Crosshair.
    cursorShown = look;
    if (look == CursorLook::Hidden) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    // Without a crosshair image the system pointer is shown, so the player still sees where the
    // mouse is.
    SDL_SetCursor(look == CursorLook::Crosshair && crosshair ? crosshair : SDL_GetDefaultCursor());
    SDL_ShowCursor(SDL_ENABLE);
}

// Reads the current sticks and d-pads and adds them to `move` and `aim`. Several pads count
// together, with the sum kept within length 1.
void SdlInputDevice::Impl::ReadPads(Vec2& move, Vec2& aim) const {
    for (const Pad& pad : pads) {
        Vec2 left, right, dpad;
        if (SDL_GameController* c = pad.controller) {
            // SDL's vertical stick axis grows downward while the game's grows upward, hence the
            // minus on y.
            left = {AxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
                    -AxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY))};
            right = {AxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX)),
                     -AxisValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY))};
            dpad = {float(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) -
                        float(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)),
                    float(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) -
                        float(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN))};
        } else {
            // A joystick without a mapping has no named axes: the first two are taken as the move
            // stick and the next two as the aim stick, each only if the device has them.
            SDL_Joystick* j = pad.joystick;
            const int axes = SDL_JoystickNumAxes(j);
            if (axes >= 2)
                left = {AxisValue(SDL_JoystickGetAxis(j, 0)), -AxisValue(SDL_JoystickGetAxis(j, 1))};
            if (axes >= 4)
                right = {AxisValue(SDL_JoystickGetAxis(j, 2)), -AxisValue(SDL_JoystickGetAxis(j, 3))};
            if (SDL_JoystickNumHats(j) > 0) {
                // A hat is a set of direction bits, so up and right together give (1, 1), which
                // CombineAxes then shortens to length 1.
                const Uint8 h = SDL_JoystickGetHat(j, 0);
                dpad = {float((h & SDL_HAT_RIGHT) != 0) - float((h & SDL_HAT_LEFT) != 0),
                        float((h & SDL_HAT_UP) != 0) - float((h & SDL_HAT_DOWN) != 0)};
            }
        }
        // The dead zone applies to the stick alone; the d-pad is either pressed or not and needs
        // none.
        move = CombineAxes(move, CombineAxes(StickWithDeadZone(left, kStickDeadZone), dpad));
        aim = CombineAxes(aim, StickWithDeadZone(right, kStickDeadZone));
    }
}

SdlInputDevice::SdlInputDevice() : impl_(std::make_unique<Impl>()) {}

// Returns null with `error` filled only when SDL events cannot start. Missing joystick support or
// an unreadable mapping file gives a warning, and the device still works.
std::unique_ptr<SdlInputDevice> SdlInputDevice::Create(const RenderDevice* render,
                                                       const std::string& controllerDb, std::string& error) {
    std::unique_ptr<SdlInputDevice> d(new SdlInputDevice());
    Impl& m = *d->impl_;
    m.render = render;
    if (SDL_InitSubSystem(kSubsystems) == 0) {
        m.joysticks = true;
    } else {
        Warn(std::string("no joysticks or game controllers: ") + SDL_GetError());
        // Keyboard, mouse and touch need events alone, so play goes on without controllers.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start SDL events: ") + SDL_GetError();
            return nullptr;
        }
    }
    std::error_code ec;
    // With the error code argument a bad path gives false instead of an exception; a file that
    // does not exist is passed over without a warning.
    if (m.joysticks && !controllerDb.empty() && std::filesystem::exists(controllerDb, ec)) {
        // SDL reads whatever it is given: only hand it a regular file.
        if (!std::filesystem::is_regular_file(controllerDb, ec)) {
            Warn(controllerDb + ": not a file of game controller mappings; using SDL's own");
        } else if (SDL_GameControllerAddMappingsFromFile(controllerDb.c_str()) < 0) {
            Warn(controllerDb + ": cannot read the game controller mappings (" + SDL_GetError() +
                 "); using SDL's own");
        }
    }
    return d;
}

SdlInputDevice::~SdlInputDevice() {
    Impl& m = *impl_;
    // The cursor and the pads must go before the subsystems they belong to are stopped.
    if (m.crosshair) SDL_FreeCursor(m.crosshair);
    while (!m.pads.empty()) m.ClosePad(m.pads.back().instance);
    // SDL counts starts per subsystem, so this stops exactly the set Create started and leaves
    // other users of SDL running.
    SDL_QuitSubSystem(m.joysticks ? kSubsystems : SDL_INIT_EVENTS);
}

void SdlInputDevice::AddEventListener(EventListener listener) {
    // Sample calls the listeners while walking this list, so a listener must not add another from
    // inside its call.
    impl_->listeners.push_back(std::move(listener));
}

void SdlInputDevice::SetRenderDevice(const RenderDevice* render) {
    // The device does not own the renderer, which must stay alive while set here. Pointer
    // positions already converted keep their old values until their next event.
    impl_->render = render;
}

int SdlInputDevice::controllerCount() const {
    // Controllers and plain joysticks share one list; a null controller handle tells them apart.
    return int(std::count_if(impl_->pads.begin(), impl_->pads.end(),
                             [](const Impl::Pad& p) { return p.controller; }));
}

int SdlInputDevice::joystickCount() const {
    return int(std::count_if(impl_->pads.begin(), impl_->pads.end(),
                             [](const Impl::Pad& p) { return !p.controller; }));
}

// Turns the events since the last call into one frame of Input. Events come first, because
// touches, held keys and focus are all read from the state they leave behind.
void SdlInputDevice::Sample(Input& input, Engine& engine) {
    Impl& m = *impl_;
    m.bindings = &BindingsOf(engine);
    m.Rumble(input);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Listeners see the raw event before the device acts on it, and also get events that
        // Handle ignores.
        for (const EventListener& l : m.listeners) l(e);
        m.Handle(e, engine);
    }
    // Buttons are named as the controller in use prints them.
    if (Bindings* own = engine.service<Bindings>(); own && m.usedStyle) own->SetPadStyle(*m.usedStyle);
    m.usedStyle.reset();

    // Touches: a new one reads "began" once, a lifted one "ended" once (the frame after its "began" at the
    // earliest), then it is gone.
    std::vector<Touch> touches;
    for (Impl::Pointer& p : m.pointers) {
        int phase = 1;
        // Tested before `up`, so a tap that starts and ends between two frames reads as began in
        // this frame and ended in the next.
        if (!p.reported) {
            phase = 0;
            p.reported = true;
        } else if (p.up) {
            phase = 2;
        }
        touches.push_back(Touch{p.id, p.position, phase});
    }
    // Removes a pointer only once its end has been written; one lifted before its first report
    // stays for another frame.
    m.pointers.erase(std::remove_if(m.pointers.begin(), m.pointers.end(),
                                    [&](const Impl::Pointer& p) {
                                        return p.up && std::any_of(touches.begin(), touches.end(),
                                                                   [&](const Touch& t) {
                                                                       return t.id == p.id && t.phase == 2;
                                                                   });
                                    }),
                     m.pointers.end());

    // Works on a copy, so the pads' keys reach the game without entering the keyboard's own list,
    // from which they would never be released.
    std::vector<std::string> held = m.keysHeld;
    for (const Impl::Pad& pad : m.pads) {
        for (const std::string& k : pad.held) AddUnique(held, k);
    }
    // The axes use keyboard keys alone here; sticks and d-pads are added from ReadPads below.
    Vec2 move = KeyboardMoveAxis(m.keysHeld), aim = KeyboardAimAxis(m.keysHeld);
    Vec2 padMove, padAim;
    m.ReadPads(padMove, padAim);
    // Checked after the dead zone, so a stick that drifts slightly at rest does not take aiming
    // from the mouse.
    if (padMove.SqrLength() > 0 || padAim.SqrLength() > 0) m.mouse.aiming = false;
    move = CombineAxes(move, padMove);
    aim = CombineAxes(aim, padAim);
    // Worked out anew from the pointers each frame, so the mouse state agrees with the touch list,
    // also after loss of focus has lifted the button.
    m.mouse.held = false;
    m.mouse.touchId = -1;
    for (const Impl::Pointer& p : m.pointers) {
        if (!p.mouse || p.up) continue;
        m.mouse.held = true;
        m.mouse.touchId = p.id;
    }
    // Shows the look asked for since the last sample, then resets the ask.
    m.ShowCursor(input.cursor());
    input.SetCursor(CursorLook::Arrow);

    input.SetTouches(std::move(touches));
    input.SetKeys(std::move(held), std::move(m.keysDown));
    input.SetMoveAxis(move);
    input.SetAimAxis(aim);
    input.SetFireTapped(m.fire);
    input.SetFireHeld(!m.fireHolds.empty());
    input.SetMouse(m.mouse);
    input.SetFocus(m.focus, m.focusLost);
    input.SetPressed(std::move(m.pressedKeys), std::move(m.pressedButtons));
    // A moved-from vector is valid but its content is not specified, so it is cleared before the
    // next frame adds to it.
    m.pressedKeys.clear();
    m.pressedButtons.clear();
    m.keysDown.clear();
    // One-frame flags are reset only after Input has received them; earlier, a tap or loss of
    // focus would be missed.
    m.fire = false;
    m.focusLost = false;
}
