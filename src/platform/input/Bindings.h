#pragma once
#include <string>
#include <vector>

class SettingsStore;

/// Which kind of control a binding is for.
enum class BindDevice { Keyboard, Pad };
/// How a controller prints its buttons: the face buttons and shoulders differ by maker.
enum class PadStyle { Xbox, PlayStation, Nintendo };

/// One thing the player does with a key or a controller button. The game reads the action through its
/// `key` ("w", "space", "1", "escape"): the input device turns whatever key or button is bound to the
/// action into that key, so rebinding changes nothing in the game.
struct BindAction {
    const char* id;                     ///< stable name in the options file ("MoveUp")
    const char* label;                  ///< shown on the controls screen ("Move up")
    const char* key;                    ///< the key the game reads for it
    const char* touch;                  ///< what does it on a touch screen (for the controls table)
    std::vector<std::string> keyboard;  ///< default keys: places on the keyboard (SDL scancode names in lower
                                        ///< case, named as on a US layout: "w" is the key left of "e")
    std::vector<std::string> pad;  ///< default controller buttons (SDL names, "righttrigger"); empty: none
};

/// The player's key and controller bindings: each action's keys and buttons, defaults until rebound.
/// A key or button drives at most one action; the window's own keys (F3, F11, F12, Return, Alt) and the
/// d-pad (it moves) cannot be bound. An engine-wide service owned by the input system.
class Bindings {
public:
    /// Why a rebinding was refused.
    struct Refusal {
        int takenBy = -1;    ///< index of the action that already has the key, or -1
        std::string reason;  ///< one line for the player ("Space already fires at the target")
    };

    /// Every action, in the order the controls screen lists them.
    static const std::vector<BindAction>& Actions();
    /// The index of the action with that id, or -1.
    static int Find(const std::string& id);
    /// A key or button name as the player reads it: a key by what the keyboard's layout prints on that
    /// place ("w" -> "W", or "Z" on a French layout), a button by the pad's style ("leftshoulder" -> "LB",
    /// "L1", "L"; "a" -> "A", "Cross", "B").
    static std::string DisplayName(BindDevice device, const std::string& name,
                                   PadStyle style = PadStyle::Xbox);
    /// DisplayName in the style of the controller in use.
    std::string Name(BindDevice device, const std::string& name) const {
        return DisplayName(device, name, padStyle_);
    }
    /// The style of the controller in use (the input device sets it when a pad is used).
    PadStyle padStyle() const { return padStyle_; }
    void SetPadStyle(PadStyle style) { padStyle_ = style; }
    /// The key the game reads when the key at `place` goes down, whose layout prints `printed`: the bound
    /// action's key; else, so that letter shortcuts follow the layout, `printed` unless it is some action's
    /// key (then "", so only a bound place drives an action).
    std::string TranslateKey(const std::string& place, const std::string& printed) const;
    /// The README's controls table (Markdown) for the default bindings.
    static std::string DefaultControlsTable();

    /// The default bindings.
    Bindings();

    /// The keys (or buttons) bound to action `index`.
    const std::vector<std::string>& Bound(int index, BindDevice device) const;
    /// Binds `name` alone to action `index`. Refused, changing nothing, when another action has it or it
    /// is one of the kept keys; true on success (binding an action's own key again is a success).
    bool Rebind(int index, BindDevice device, const std::string& name, Refusal* refusal = nullptr);
    /// Every action back to its default keys and buttons.
    void RestoreDefaults();
    /// The action `name` is bound to, or -1.
    int ActionOf(BindDevice device, const std::string& name) const;
    /// The key the game reads when `name` goes down or up: the bound action's key; "" for a key that is
    /// some action's key but bound elsewhere now (so an old key no longer drives it); the name itself for
    /// any other key (F11, F12, Return...).
    std::string Translate(BindDevice device, const std::string& name) const;

    /// Reads the bindings kept in `store` (others keep their defaults). Keys are kept by place; bindings
    /// kept by key code (before keys were bound by place) are carried over to the place that key has now.
    /// A stored code that is no key or button is refused with a warning naming `fileName`, and the action
    /// keeps its default.
    void Load(const SettingsStore& store, const std::string& fileName = "options.json");
    /// Writes every binding into `store`.
    void Save(SettingsStore& store) const;

private:
    std::vector<std::vector<std::string>>& Table(BindDevice device);
    const std::vector<std::vector<std::string>>& Table(BindDevice device) const;
    bool Kept(BindDevice device, const std::string& name) const;

    std::vector<std::vector<std::string>> keyboard_, pad_;
    PadStyle padStyle_ = PadStyle::Xbox;
};
