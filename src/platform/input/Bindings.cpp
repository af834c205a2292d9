/*
 * Keeps, for every action, the keys and pad buttons that trigger it, and turns a press into the
 * fixed key name of its action, so that rebinding changes only the lookup. A position in Actions()
 * is the action's index in both tables and in the calls that take an index. The constructor fills
 * the tables with defaults, Load lays stored codes over them, Rebind replaces one entry and Save
 * puts what differs into the store. Rebind and Load both keep a name from serving two actions on
 * one device, which ActionOf relies on.
 */
#include "platform/input/Bindings.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/SdlKeyNames.h"

namespace {

// Kept for the window (debug overlay, fullscreen, screenshots) and its Alt+Return.
const std::vector<std::string> kKeptKeys = {"f3", "f11", "f12", "return", "left alt", "right alt"};
// The d-pad moves; the guide button belongs to the system.
const std::vector<std::string> kKeptButtons = {"dpup", "dpdown", "dpleft", "dpright", "guide"};
// Stored for an action back on its defaults.
constexpr int32_t kDefaultCode = -1;

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The action's id is part of the stored key, as in "scan.Fire" and "pad.Fire", so renaming an id
// orphans the bindings players have saved.
std::string StoreKey(BindDevice device, const char* id) {
    return std::string(device == BindDevice::Keyboard ? "scan." : "pad.") + id;
}

std::string OldKeyCodeKey(const char* id) {
    return std::string("key.") + id;
}

// Keys are kept in the file as SDL scancodes (places on the keyboard) under "scan.", buttons as SDL button
// numbers (triggers past them) under "pad."; files written before keys were bound by place hold SDL key
// codes under "key.", which are read and left as they are.
int32_t Code(BindDevice device, const std::string& name) {
    return device == BindDevice::Keyboard ? KeyPlaceCode(name) : PadButtonCode(name);
}

// The name of a stored code, or "" for a code that is no key or button.
std::string NameOf(BindDevice device, int32_t code) {
    return device == BindDevice::Keyboard ? KeyPlaceName(code) : PadButtonName(code);
}

// True when a name occurs twice anywhere in the table, within one action or across two. Empty
// lists, such as the pad lists of the movement actions, add nothing.
bool HasClash(const std::vector<std::vector<std::string>>& table) {
    std::vector<std::string> seen;
    for (const auto& names : table) {
        for (const std::string& n : names) {
            if (Contains(seen, n)) return true;
            seen.push_back(n);
        }
    }
    return false;
}

std::string Joined(const std::vector<std::string>& names, BindDevice device, const char* separator) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : separator) + Bindings::DisplayName(device, n);
    return out;
}

}  // namespace

const std::vector<BindAction>& Bindings::Actions() {
    // The first four entries must stay the moves and the next four the aims, because
    // DefaultControlsTable takes them by position. The third value of each entry is the key
    // Translate returns; it stays the same when the player rebinds, unlike the default lists
    // copied into the tables.
    static const std::vector<BindAction> actions = {
        {"MoveUp", "Move up", "w", "left on-screen stick", {"w"}, {}},
        {"MoveLeft", "Move left", "a", "left on-screen stick", {"a"}, {}},
        {"MoveDown", "Move down", "s", "left on-screen stick", {"s"}, {}},
        {"MoveRight", "Move right", "d", "left on-screen stick", {"d"}, {}},
        {"AimUp", "Aim and fire up", "up", "right on-screen stick", {"up"}, {}},
        {"AimLeft", "Aim and fire left", "left", "right on-screen stick", {"left"}, {}},
        {"AimDown", "Aim and fire down", "down", "right on-screen stick", {"down"}, {}},
        {"AimRight", "Aim and fire right", "right", "right on-screen stick", {"right"}, {}},
        {"Fire",
         "Fire at the target",
         "space",
         "tap the right stick",
         {"space"},
         {"a", "rightshoulder", "rightstick"}},
        {"Ability1", "Ability 1: roll", "1", "ability button 1", {"1"}, {"x"}},
        {"Ability2", "Ability 2: fire-rate boost", "2", "ability button 2", {"2"}, {"y"}},
        {"Ability3", "Ability 3: parry", "3", "ability button 3", {"3"}, {"b"}},
        {"Ability4", "Ability 4: life steal", "4", "ability button 4", {"4"}, {"leftshoulder"}},
        {"Ability5", "Ability 5: vanish", "5", "ability button 5", {"5"}, {"leftstick"}},
        {"Ability6", "Ability 6: all-directions fire", "6", "ability button 6", {"6"}, {"righttrigger"}},
        {"Pause", "Pause; back a screen in the menu", "escape", "pause button", {"escape"}, {"start"}},
    };
    return actions;
}

int Bindings::Find(const std::string& id) {
    const auto& all = Actions();
    for (size_t i = 0; i < all.size(); ++i) {
        if (id == all[i].id) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Button names where a style prints them otherwise than an Xbox pad (SDL names buttons by position, an
// Xbox pad's letters: "a" is the bottom face button).
std::string StyledButton(PadStyle style, const std::string& name) {
    static const std::map<std::string, std::string> playStation = {
        {"a", "Cross"},        {"b", "Circle"},        {"x", "Square"},        {"y", "Triangle"},
        {"back", "Share"},     {"start", "Options"},   {"leftshoulder", "L1"}, {"rightshoulder", "R1"},
        {"lefttrigger", "L2"}, {"righttrigger", "R2"}, {"leftstick", "L3"},    {"rightstick", "R3"},
    };
    // The stick clicks have no entry, so DisplayName falls back to its general wording for them.
    static const std::map<std::string, std::string> nintendo = {
        {"a", "B"},
        {"b", "A"},
        {"x", "Y"},
        {"y", "X"},
        {"back", "-"},
        {"start", "+"},
        {"leftshoulder", "L"},
        {"rightshoulder", "R"},
        {"lefttrigger", "ZL"},
        {"righttrigger", "ZR"},
    };
    // Every style but PlayStation gets the Nintendo names, which is why DisplayName does not come
    // here for Xbox.
    const auto& table = style == PadStyle::PlayStation ? playStation : nintendo;
    auto it = table.find(name);
    return it != table.end() ? it->second : "";
}

}  // namespace

// "rightshoulder" becomes "R1" for PlayStation, "R" for Nintendo and "RB" for Xbox. A button
// without an entry, such as "guide", is shown under its own name.
std::string Bindings::DisplayName(BindDevice device, const std::string& name, PadStyle style) {
    if (device == BindDevice::Pad && style != PadStyle::Xbox) {
        if (std::string styled = StyledButton(style, name); !styled.empty()) return styled;
    }
    if (device == BindDevice::Pad) {
        static const std::map<std::string, std::string> pad = {
            {"a", "A"},
            {"b", "B"},
            {"x", "X"},
            {"y", "Y"},
            {"back", "Back"},
            {"start", "Start"},
            {"leftshoulder", "LB"},
            {"rightshoulder", "RB"},
            {"lefttrigger", "LT"},
            {"righttrigger", "RT"},
            {"leftstick", "left stick click"},
            {"rightstick", "right stick click"},
        };
        auto it = pad.find(name);
        return it != pad.end() ? it->second : name;
    }
    // A place is shown as the key the layout puts there.
    std::string shown = name;
    if (std::string label = KeyLabelAt(name); !label.empty()) shown = label;
    // Capitalises each word, so "left alt" reads "Left Alt". The cast to unsigned char is needed
    // because toupper does not accept the negative values that bytes above 127 can have as char.
    bool start = true;
    for (char& c : shown) {
        if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        start = c == ' ';
    }
    return shown;
}

// Built as a Markdown table from the defaults in Actions(), whatever the player has bound.
std::string Bindings::DefaultControlsTable() {
    const auto& all = Actions();
    std::string out = "| Action | Keyboard | Gamepad | Touch |\n|---|---|---|---|\n";
    auto row = [&out](const std::string& what, const std::string& keys, const std::string& pad,
                      const std::string& touch) {
        out += "| " + what + " | " + keys + " | " + pad + " | " + touch + " |\n";
    };
    // Moving and aiming read as two rows; the sticks and the d-pad are not rebound.
    std::string move, aim;
    for (size_t i = 0; i < 4; ++i)
        move += (i ? " " : "") + Joined(all[i].keyboard, BindDevice::Keyboard, " ");
    for (size_t i = 4; i < 8; ++i)
        aim += (i > 4 ? " " : "") + Joined(all[i].keyboard, BindDevice::Keyboard, " ");
    row("Move", move, "left stick or d-pad", all[0].touch);
    row("Aim and fire", aim, "right stick", all[4].touch);
    // The mouse is not rebound: it aims at the pointer in a level and its left button held fires.
    row("Aim and fire with the mouse", "point the mouse, hold the left button", "-", "-");
    for (size_t i = 8; i < all.size(); ++i) {
        row(all[i].label, Joined(all[i].keyboard, BindDevice::Keyboard, " or "),
            Joined(all[i].pad, BindDevice::Pad, " or "), all[i].touch);
    }
    return out;
}

Bindings::Bindings() {
    RestoreDefaults();
}

std::vector<std::vector<std::string>>& Bindings::Table(BindDevice device) {
    return device == BindDevice::Keyboard ? keyboard_ : pad_;
}

const std::vector<std::vector<std::string>>& Bindings::Table(BindDevice device) const {
    return device == BindDevice::Keyboard ? keyboard_ : pad_;
}

const std::vector<std::string>& Bindings::Bound(int index, BindDevice device) const {
    // at() throws for an index out of range, a negative one included, since the cast turns that
    // into a huge number.
    return Table(device).at(static_cast<size_t>(index));
}

bool Bindings::Kept(BindDevice device, const std::string& name) const {
    return Contains(device == BindDevice::Keyboard ? kKeptKeys : kKeptButtons, name);
}

// A bad index or an empty name returns false without touching refusal, so its content then says
// nothing about the call.
bool Bindings::Rebind(int index, BindDevice device, const std::string& name, Refusal* refusal) {
    auto& table = Table(device);
    if (index < 0 || static_cast<size_t>(index) >= table.size() || name.empty()) return false;
    Refusal why;
    if (Kept(device, name)) {
        why.reason = DisplayName(device, name) + " is kept for the " +
                     (device == BindDevice::Keyboard ? "window" : "menus and moving");
    } else if (const int other = ActionOf(device, name); other >= 0 && other != index) {
        why.takenBy = other;
        why.reason =
            DisplayName(device, name) + " is already bound to " + Actions()[static_cast<size_t>(other)].label;
    } else {
        // The new name replaces the whole list: Fire starts with three pad buttons and has one
        // after a rebind. Choosing a button the action already has also ends here and drops the
        // others.
        table[static_cast<size_t>(index)] = {name};
        return true;
    }
    if (refusal) *refusal = why;
    return false;
}

void Bindings::RestoreDefaults() {
    keyboard_.clear();
    pad_.clear();
    for (const BindAction& a : Actions()) {
        keyboard_.push_back(a.keyboard);
        pad_.push_back(a.pad);
    }
}

int Bindings::ActionOf(BindDevice device, const std::string& name) const {
    const auto& table = Table(device);
    for (size_t i = 0; i < table.size(); ++i) {
        if (Contains(table[i], name)) return static_cast<int>(i);
    }
    return -1;
}

// With Fire moved to "f", "f" gives "space" and "space" gives "", so the old key stops firing. A
// key no action uses, such as "tab", passes unchanged, while an unbound pad button gives "".
std::string Bindings::Translate(BindDevice device, const std::string& name) const {
    // Looked up first, so that another action's fixed key can be reused: with Move left bound to
    // "space", pressing it gives "a".
    if (const int action = ActionOf(device, name); action >= 0)
        return Actions()[static_cast<size_t>(action)].key;
    if (device == BindDevice::Pad) return "";
    for (const BindAction& a : Actions()) {
        if (name == a.key) return "";  // that action's key, now bound elsewhere
    }
    return name;
}

// Bindings go by place, other keys by what is printed on them. On a French layout the key at place
// "q" prints "a": it is not bound, but passing "a" on would move left, so it gives "". A key with
// no printed name gives its place.
std::string Bindings::TranslateKey(const std::string& place, const std::string& printed) const {
    if (ActionOf(BindDevice::Keyboard, place) >= 0) return Translate(BindDevice::Keyboard, place);
    for (const BindAction& a : Actions()) {
        if (printed == a.key || place == a.key) return "";
    }
    return printed.empty() ? place : printed;
}

// Changes only the actions for which the store holds a usable code; the others keep what the
// tables already had.
void Bindings::Load(const SettingsStore& store, const std::string& fileName) {
    for (BindDevice device : {BindDevice::Keyboard, BindDevice::Pad}) {
        auto& table = Table(device);
        for (size_t i = 0; i < Actions().size(); ++i) {
            std::string key = StoreKey(device, Actions()[i].id);
            // The older entry counts only while the new one is absent. A "scan." entry of -1
            // therefore hides an old "key." entry, and the action is skipped below.
            const bool old = device == BindDevice::Keyboard && !store.HasKey(key) &&
                             store.HasKey(OldKeyCodeKey(Actions()[i].id));
            if (old) key = OldKeyCodeKey(Actions()[i].id);
            const int32_t code = store.GetInt(key);
            if (!store.HasKey(key) || code == kDefaultCode) continue;
            const std::string name = old ? KeyPlaceOfKeyCode(code) : NameOf(device, code);
            if (name.empty()) {
                const auto& defaults =
                    device == BindDevice::Keyboard ? Actions()[i].keyboard : Actions()[i].pad;
                Warn(fileName + ": " + key + " is " + std::to_string(code) + ", which is no " +
                     (device == BindDevice::Keyboard ? "key" : "controller button") + "; " +
                     Actions()[i].label + " keeps " +
                     (defaults.empty() ? std::string("no binding") : Joined(defaults, device, " or ")));
                continue;
            }
            // A stored name that is kept for the window or the menus is passed over without a
            // warning.
            if (!Kept(device, name)) table[i] = {name};
        }
        // A damaged file could give two actions one key: then this device goes back to its defaults.
        if (HasClash(table)) {
            Warn(std::string("the key bindings in the options file clash; the ") +
                 (device == BindDevice::Keyboard ? "keyboard" : "controller") +
                 " goes back to its default bindings");
            for (size_t i = 0; i < Actions().size(); ++i)
                table[i] = device == BindDevice::Keyboard ? Actions()[i].keyboard : Actions()[i].pad;
        }
    }
}

// An action that was never rebound gets no entry, so it follows Actions() if its defaults change
// later.
void Bindings::Save(SettingsStore& store) const {
    for (BindDevice device : {BindDevice::Keyboard, BindDevice::Pad}) {
        const auto& table = Table(device);
        for (size_t i = 0; i < Actions().size(); ++i) {
            const std::string key = StoreKey(device, Actions()[i].id);
            const auto& defaults = device == BindDevice::Keyboard ? Actions()[i].keyboard : Actions()[i].pad;
            const bool rebound = store.HasKey(key) || (device == BindDevice::Keyboard &&
                                                       store.HasKey(OldKeyCodeKey(Actions()[i].id)));
            if (table[i] == defaults) {
                // An action on its defaults is unwritten, or marked so when it was rebound before (by place
                // or, in an older file, by key code, which must not come back).
                if (rebound) store.SetInt(key, kDefaultCode);
            } else if (table[i].size() == 1) {
                // Rebind and Load set a single name, so a list that differs from its defaults has
                // one entry. Fire reduced to "a" alone differs from its three default buttons and
                // is therefore written under "pad.Fire".
                store.SetInt(key, Code(device, table[i][0]));
            }
        }
    }
}
