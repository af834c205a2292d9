/*
 * Builds the key-binding screen on demand and runs its wait for a new key or button. A press on a
 * row calls Listen, which stores the action and device; Update then watches the input and hands
 * the first press to Take, which tries the rebinding and saves it if accepted. While action_ is 0
 * or more the screen is listening and the interface hotkeys are off, so each way out of that state
 * goes through StopListening. Refresh redraws the labels from the bindings after a change.
 */
#include "menu/ControlsScreen.h"

#include "menu/UiBuild.h"
#include "platform/core/ViewShape.h"
#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/settings/OptionsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace {

constexpr Color kBox{0.11f, 0.17f, 0.33f, 1};
constexpr Color kLight{1.0f, 0.95f, 0.91f, 1};
constexpr Color kYellow{1.0f, 0.93f, 0.15f, 1};
constexpr Color kKey{0.76f, 0.76f, 0.78f, 1};
constexpr Color kWaiting{1.0f, 0.64f, 0.0f, 1};
constexpr Color kRefused{1.0f, 0.3f, 0.42f, 1};
constexpr float kRowHeight = 31;

std::string Shown(const Bindings& b, int action, BindDevice device) {
    const auto& names = b.Bound(action, device);
    if (names.empty()) return "-";
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + b.Name(device, n);
    return out;
}

// An action with an empty pad list has no controller binding to change: its button is disabled,
// its label reads "sticks" and Listen turns it down.
bool Bindable(int action, BindDevice device) {
    // Moving and aiming on a controller are its sticks and d-pad.
    return device == BindDevice::Keyboard || !Bindings::Actions()[static_cast<size_t>(action)].pad.empty();
}

void SetHotkeys(Engine& engine, bool on) {
    if (auto* input = engine.service<InputSystem>()) input->ui().SetHotkeysEnabled(on);
}

// A key's name as large as its row allows, shrinking only for long names ("A, RB, right stick click").
void ReadableKeyLabel(Button* button) {
    UIText* t = ui_build::LabelOf(button);
    if (!t) return;
    t->fontSize = 21;
    t->bestFit = true;
    t->minFontSize = 14;
    // The whole height of the row: the font's line is taller than its letters.
    if (auto* rect = t->gameObject()->GetComponent<UIRect>()) {
        rect->sizeDelta.y = kRowHeight;
        rect->anchoredPosition.y = 2;  // clear of the button's shade
    }
}
}  // namespace

void ControlsScreen::Describe(ClassInfo<ControlsScreen>& c) {
    c.Field("sortingOrder", &ControlsScreen::sortingOrder).Range(range::kSortingOrder);
    c.Method("OpenControls", &ControlsScreen::OpenControls);
    c.Method("CloseControls", &ControlsScreen::CloseControls);
    c.Method("Listen", &ControlsScreen::Listen);
    c.Method("RestoreDefaults", &ControlsScreen::RestoreDefaults);
}

// The fallback bindings are loaded only once; loading them on each call would replace the object
// the screen is editing with the stored copy.
Bindings& ControlsScreen::Keys() {
    if (Bindings* b = engine().service<Bindings>()) return *b;
    // No input system (a test world): the screen edits bindings of its own, as stored.
    if (!ownLoaded_) {
        own_.Load(OptionsStore::Of(engine()).store());
        ownLoaded_ = true;
    }
    return own_;
}

void ControlsScreen::OpenControls() {
    if (overlay_) return;
    Build();
}

void ControlsScreen::CloseControls() {
    // Comes first so that closing in the middle of a wait turns the hotkeys back on.
    StopListening();
    if (overlay_) scene().Destroy(overlay_.get());
    overlay_ = nullptr;
    // Refresh and Listen use the position in these lists as the action number, so they must be
    // empty before Build fills them again.
    keyButtons_.clear();
    padButtons_.clear();
}

void ControlsScreen::Build() {
    using namespace ui_build;
    GameObject* root = Overlay(scene(), "ControlsScreen", sortingOrder);
    overlay_ = root;
    Panel(root, "Dim", {0, 0}, {kViewMaxWidth, kViewHeight}, Color(0, 0, 0, 0.6f), true);
    GameObject* box = Panel(root, "Box", {0, 0}, {1100, 700}, kBox, true);
    Text(box, "Title", {0, 315}, {800, 56}, "CONTROLS", 48, kYellow);
    status_ = Text(box, "Status", {0, 275}, {1040, 30}, "", 24, kLight);
    Text(box, "KeyboardHead", {110, 243}, {300, 30}, "KEYBOARD", 22, kKey);
    Text(box, "PadHead", {390, 243}, {240, 30}, "CONTROLLER", 22, kKey);
    float y = 214;
    const auto& actions = Bindings::Actions();
    for (size_t i = 0; i < actions.size(); ++i) {
        const std::string n = std::to_string(i);
        Text(box, std::string(actions[i].id) + "Label", {-280, y + 2}, {500, kRowHeight}, actions[i].label,
             27, kLight, 0);
        // The row's index travels in the argument: the keyboard button of row 3 sends "k:3" and
        // its controller button "p:3", which Listen takes apart.
        keyButtons_.emplace_back(MakeButton(box, std::string(actions[i].id) + "Key", {110, y},
                                            {290, kRowHeight - 4}, kKey, "", gameObject(), "Listen",
                                            "k:" + n));
        padButtons_.emplace_back(MakeButton(box, std::string(actions[i].id) + "Pad", {390, y},
                                            {240, kRowHeight - 4}, kKey, "", gameObject(), "Listen",
                                            "p:" + n));
        if (!Bindable(static_cast<int>(i), BindDevice::Pad)) padButtons_.back()->interactable = false;
        for (Button* b : {keyButtons_.back().get(), padButtons_.back().get()}) ReadableKeyLabel(b);
        // Rows step down from 214, so row 1 is at 183 and row 15 at -251. The bottom buttons sit
        // at -312, which limits how many actions fit.
        y -= kRowHeight;
    }
    MakeButton(box, "Defaults", {-200, -312}, {380, 56}, Color(0, 0.89f, 0.21f, 1), "RESTORE DEFAULTS",
               gameObject(), "RestoreDefaults");
    Button* back =
        MakeButton(box, "Back", {200, -312}, {300, 56}, kYellow, "BACK", gameObject(), "CloseControls");
    back->hotkey = "Escape";
    // The row buttons were made with empty labels, and this fills them in.
    Refresh();
}

void ControlsScreen::Refresh() {
    const Bindings& b = Keys();
    for (size_t i = 0; i < keyButtons_.size(); ++i) {
        const int a = static_cast<int>(i);
        if (UIText* t = ui_build::LabelOf(keyButtons_[i].get())) t->text = Shown(b, a, BindDevice::Keyboard);
        if (UIText* t = ui_build::LabelOf(padButtons_[i].get()))
            t->text = Bindable(a, BindDevice::Pad) ? Shown(b, a, BindDevice::Pad) : "sticks";
    }
    // While listening, the prompt belongs to Listen and is left alone.
    if (status_ && !listening()) {
        status_->text = "Choose an action's key or button to change it";
        status_->color = kLight;
    }
}

void ControlsScreen::Listen(std::string what) {
    // The shortest valid text is three characters, such as "k:0"; "p:12" selects the controller
    // button of action 12.
    if (what.size() < 3 || what[1] != ':') return;
    const int action = std::atoi(what.c_str() + 2);
    const bool pad = what[0] == 'p';
    if (action < 0 || static_cast<size_t>(action) >= Bindings::Actions().size()) return;
    if (!Bindable(action, pad ? BindDevice::Pad : BindDevice::Keyboard)) return;
    action_ = action;
    pad_ = pad;
    listenFrom_ = time().frameCount + 1;  // the press that chose the action is not the new key
    // Escape is also the hotkey of BACK, so with hotkeys on, cancelling a wait could close the
    // whole screen.
    SetHotkeys(engine(), false);
    // If another row was already waiting, this puts its binding back in place of the dots. It has
    // to run before the new row's dots are written, or it would wipe them.
    Refresh();
    auto& button = (pad ? padButtons_ : keyButtons_)[static_cast<size_t>(action)];
    if (UIText* t = ui_build::LabelOf(button.get())) t->text = "...";
    if (status_) {
        status_->text = std::string("Press the new ") + (pad ? "controller button" : "key") + " for " +
                        Bindings::Actions()[static_cast<size_t>(action)].label + " (Escape cancels)";
        status_->color = kWaiting;
    }
}

void ControlsScreen::Update() {
    if (!listening() || time().frameCount < listenFrom_) return;
    const Input* input = engine().service<Input>();
    if (!input) return;
    // Each path through the body returns, so only the first key of a frame counts. Keys are looked
    // at before controller buttons, so a key cancels a controller wait even if a button is pressed
    // in the same frame.
    for (const std::string& key : input->pressedKeys()) {
        if (key == "escape" || pad_) {  // Escape, or any key while a button is awaited, cancels
            StopListening();
            Refresh();
            return;
        }
        Take(key);
        return;
    }
    if (pad_ && !input->pressedButtons().empty()) Take(input->pressedButtons().front());
}

void ControlsScreen::Take(const std::string& name) {
    const BindDevice device = pad_ ? BindDevice::Pad : BindDevice::Keyboard;
    Bindings::Refusal why;
    // Copied because StopListening resets action_ to -1 before the rebinding uses it.
    const int action = action_;
    StopListening();
    if (Keys().Rebind(action, device, name, &why)) {
        Keys().Save(OptionsStore::Of(engine()).store());
        Refresh();
        return;
    }
    // Must come before the refusal text: listening has ended, so Refresh writes the standard
    // prompt into the status line and would overwrite the reason.
    Refresh();
    if (status_) {
        status_->text = why.reason + ": not changed";
        status_->color = kRefused;
    }
}

void ControlsScreen::StopListening() {
    // Does nothing to the hotkeys unless a wait is under way, so CloseControls and RestoreDefaults
    // can call this at any time.
    if (action_ >= 0) SetHotkeys(engine(), true);
    action_ = -1;
}

void ControlsScreen::RestoreDefaults() {
    // Ends a pending wait first; otherwise the next key pressed would change a binding that was
    // just reset.
    StopListening();
    Keys().RestoreDefaults();
    Keys().Save(OptionsStore::Of(engine()).store());
    Refresh();
}

std::string ControlsScreen::status() const {
    return status_ ? status_->text : "";
}
