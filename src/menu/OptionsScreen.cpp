/*
 * Shows the options as an overlay built in code when it is opened and destroyed when it is closed.
 * A fixed table of rows drives it: Build makes a label, two arrows and a value text per row, and
 * the arrows send "key:+" or "key:-" to ChangeOption. That stores the new value through
 * OptionsStore and rewrites the value texts. While the overlay is up, the objects listed in `hide`
 * are switched off, and closing brings back just those that were on.
 */
#include "menu/OptionsScreen.h"

#include <string_view>

#include "menu/ControlsScreen.h"
#include "menu/UiBuild.h"
#include "platform/core/ViewShape.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"
#include "progress/GameOptions.h"

namespace {

constexpr Color kBox{0.11f, 0.17f, 0.33f, 0.97f};
constexpr Color kLight{1.0f, 0.95f, 0.91f, 1};
constexpr Color kYellow{1.0f, 0.93f, 0.15f, 1};
constexpr Color kArrow{0.16f, 0.68f, 1.0f, 1};

struct Row {
    const OptionKey* option;
    const char* label;
};

// The order here is the order on screen. Build places the rows 56 apart from 200 downwards, so the
// eighth sits at -192; a ninth would land at -248, among the buttons at -270.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {&GameOptions::kMusicVolume, "Music volume"},
        {&GameOptions::kEffectsVolume, "Effects volume"},
        {&GameOptions::kScreenShake, "Screen shake"},
        {&GameOptions::kAberration, "Chromatic aberration"},
        {&GameOptions::kFlashes, "Flashes"},
        {&GameOptions::kFullscreen, "Fullscreen"},
        {&GameOptions::kSafePalette, "Colour-blind-safe shots"},
        {&GameOptions::kRumble, "Controller rumble"},
    };
    return rows;
}

// Decided by the range alone, so a new option from 0 to 1 becomes an On/Off row without further
// code.
bool IsSwitch(const OptionKey& o) {
    return o.min == 0 && o.max == 1;
}

bool IsShake(const OptionKey& o) {
    return std::string_view(o.key) == GameOptions::kScreenShake.key;
}

int StepOf(const OptionKey& o) {
    return IsShake(o) ? GameOptions::kShakeStep : GameOptions::kVolumeStep;
}

}  // namespace

void OptionsScreen::Describe(ClassInfo<OptionsScreen>& c) {
    c.Field("hide", &OptionsScreen::hide);
    c.Field("sortingOrder", &OptionsScreen::sortingOrder).Range(range::kSortingOrder);
    // Build's buttons call these methods by name, so a renamed method needs its string changed in
    // both places.
    c.Method("OpenOptions", &OptionsScreen::OpenOptions);
    c.Method("CloseOptions", &OptionsScreen::CloseOptions);
    c.Method("ChangeOption", &OptionsScreen::ChangeOption);
    c.Method("OpenControls", &OptionsScreen::OpenControls);
}

void OptionsScreen::OpenOptions() {
    // A second call while open must stop here, or it would clear hidden_ and CloseOptions could no
    // longer bring those objects back.
    if (overlay_) return;
    hidden_.clear();
    for (const Ref<GameObject>& o : hide) {
        if (o && o->activeSelf()) {
            o->SetActive(false);
            hidden_.push_back(o);
        }
    }
    Build();
}

void OptionsScreen::CloseOptions() {
    if (overlay_) scene().Destroy(overlay_.get());
    overlay_ = nullptr;
    // The value texts belong to the overlay destroyed above, so they are dropped along with it.
    values_.clear();
    for (const Ref<GameObject>& o : hidden_) {
        if (o) o->SetActive(true);
    }
    hidden_.clear();
}

void OptionsScreen::Build() {
    using namespace ui_build;
    GameObject* root = Overlay(scene(), "OptionsScreen", sortingOrder);
    overlay_ = root;
    Panel(root, "Dim", {0, 0}, {kViewMaxWidth, kViewHeight}, Color(0, 0, 0, 0.6f), true);
    GameObject* box = Panel(root, "Box", {0, 0}, {860, 660}, kBox, true);
    Text(box, "Title", {0, 280}, {800, 80}, "OPTIONS", 64, kYellow);
    float y = 200;
    for (const Row& row : Rows()) {
        const std::string key = row.option->key;
        Text(box, key + "Label", {-180, y}, {420, 52}, row.label, 34, kLight, 0);
        MakeButton(box, key + "Down", {90, y}, {60, 50}, kArrow, "<", gameObject(), "ChangeOption",
                   key + ":-");
        values_.emplace_back(key, Text(box, key + "Value", {210, y}, {170, 52}, "", 34, kYellow));
        MakeButton(box, key + "Up", {330, y}, {60, 50}, kArrow, ">", gameObject(), "ChangeOption",
                   key + ":+");
        y -= 56;
    }
    MakeButton(box, "Controls", {-170, -270}, {300, 70}, Color(0, 0.89f, 0.21f, 1), "CONTROLS", gameObject(),
               "OpenControls");
    Button* back =
        MakeButton(box, "Back", {170, -270}, {300, 70}, kYellow, "BACK", gameObject(), "CloseOptions");
    back->hotkey = "Escape";
    // The value texts are created empty and get their content here.
    Refresh();
}

std::string OptionsScreen::ValueText(const std::string& key) const {
    const OptionKey* o = GameOptions::Find(key);
    if (!o) return "";
    const int v = OptionsStore::Of(engine()).Get(*o);
    if (IsSwitch(*o)) return v ? "On" : "Off";
    // Shake of 0 reads "Off", 50 reads "50%" and 100 reads "Full"; a volume of 0 stays "0%".
    if (IsShake(*o)) return v == 0 ? "Off" : v == 100 ? "Full" : std::to_string(v) + "%";
    return std::to_string(v) + "%";
}

void OptionsScreen::Refresh() {
    for (auto& [key, text] : values_) {
        if (text) text->text = ValueText(key);
    }
}

void OptionsScreen::ChangeOption(std::string change) {
    // Splits at the last colon, so a key may contain one itself. Without a colon or with an
    // unknown key nothing changes.
    const size_t colon = change.rfind(':');
    const OptionKey* o = colon == std::string::npos ? nullptr : GameOptions::Find(change.substr(0, colon));
    if (!o) return;
    OptionsStore& options = OptionsStore::Of(engine());
    const bool up = change.substr(colon + 1) == "+";
    if (IsSwitch(*o)) {
        // Both arrows flip a switch, whatever their direction.
        options.Set(*o, options.On(*o) ? 0 : 1);
    } else {
        options.Set(*o, options.Get(*o) + (up ? StepOf(*o) : -StepOf(*o)));
    }
    // Runs after the new value is stored, because ApplyFullscreen reads it from there.
    if (std::string_view(o->key) == GameOptions::kFullscreen.key) ApplyFullscreen();
    Refresh();
}

void OptionsScreen::ApplyFullscreen() {
    RenderDevice* device = engine().service<RenderDevice>();
    if (!device || device->IsHeadless()) return;
    const bool want = OptionsStore::Of(engine()).On(GameOptions::kFullscreen);
    if (device->IsFullscreen() != want) device->SetFullscreen(want);
}

void OptionsScreen::OpenControls() {
    if (auto* controls = GetComponent<ControlsScreen>()) controls->OpenControls();
}
