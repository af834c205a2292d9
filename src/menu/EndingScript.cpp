/*
 * Builds the whole closing screen once in Start and then just waits for its button, which loads
 * the "Menu" scene. The totals are turned into text at that moment and are not updated afterwards.
 * Clock and TotalsText are static and work from their arguments alone, so they can be used without
 * a scene.
 */
#include "menu/EndingScript.h"

#include <cstdio>
#include <iterator>

#include "menu/UiBuild.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "progress/RunTotals.h"

namespace {
const Color kBackground{0.04f, 0.05f, 0.09f, 1};
const Color kGold{1.0f, 0.93f, 0.15f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kPink{1.0f, 0.47f, 0.66f, 1};

// The squares of the campaign on either side of the last boss, in a row under the title.
constexpr const char* kGallery[] = {"enemy_red",    "enemy_blue",   "enemy_green", "boss8_body",
                                    "enemy_yellow", "enemy_purple", "enemy_orange"};

void Gallery(GameObject* panel) {
    constexpr float kStep = 96;
    // Centres the row on x = 0: seven pictures 96 apart start at -96 * 6 / 2 = -288 and end at
    // 288.
    const float first = -kStep * (std::size(kGallery) - 1) / 2.0f;
    for (size_t i = 0; i < std::size(kGallery); ++i) {
        // The middle entry, index 7 / 2 = 3, is treated as the boss and gets the larger size and
        // the eye. The list therefore needs an odd length with the boss in its centre.
        const bool boss = i == std::size(kGallery) / 2;
        const float side = boss ? 112 : 56;
        GameObject* o = ui_build::Panel(panel, "EndingPicture", {first + kStep * i, 182}, {side, side},
                                        Color{1, 1, 1, 1}, false);
        o->GetComponent<Image>()->sprite = kGallery[i];
        o->GetComponent<Image>()->preserveAspect = true;
        if (!boss) continue;
        // The last boss's eye, closed for good.
        GameObject* eye = ui_build::Panel(o, "EndingEye", {0, -15}, {48, 33}, Color{1, 1, 1, 1}, false);
        eye->GetComponent<Image>()->sprite = "eye_closed";
    }
}
}  // namespace

void EndingScript::Describe(ClassInfo<EndingScript>& c) {
    // The button made in Start refers to this method by its name as text, so the two spellings
    // must agree.
    c.Method("GoToMenu", &EndingScript::GoToMenu);
}

// Fractions are cut off, not rounded, so 59.9 shows as "0:59"; zero and negative times show as
// "0:00".
std::string EndingScript::Clock(double seconds) {
    const long long total = seconds > 0 ? static_cast<long long>(seconds) : 0;
    char buffer[32];
    if (total >= 3600) {
        // For 3723 s: 3723 / 3600 = 1 hour, 3723 / 60 = 62 and 62 % 60 = 2 minutes, 3723 % 60 = 3
        // seconds, giving "1:02:03".
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    } else {
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", total / 60, total % 60);
    }
    return buffer;
}

// Without totals the three counts read 0, so the text keeps its four lines.
std::string EndingScript::TotalsText(const RunTotals* totals, double seconds) {
    const long long kills = totals ? static_cast<long long>(totals->kills) : 0;
    const long long deaths = totals ? static_cast<long long>(totals->deaths) : 0;
    const long long coins = totals ? static_cast<long long>(totals->coins) : 0;
    return "Time: " + Clock(seconds) + "\nKills: " + std::to_string(kills) +
           "\nDeaths: " + std::to_string(deaths) + "\nCoins: " + std::to_string(coins);
}

void EndingScript::Start() {
    GameObject* canvas = ui_build::Overlay(scene(), "EndingCanvas", 50);
    GameObject* panel = ui_build::Panel(canvas, "EndingPanel", {0, 0}, {4000, 4000}, kBackground, true);
    ui_build::Text(panel, "EndingTitle", {0, 292}, {1200, 110}, "THE END", 96, kGold);
    Gallery(panel);
    ui_build::Text(panel, "EndingCredits", {0, 78}, {1200, 90}, "Squarefall team\nThanks for playing!", 32,
                   kPink);
    ui_build::Text(panel, "EndingTotals", {0, -88}, {800, 190},
                   TotalsText(RunTotals::Of(engine()), time().time), 32, kWhite);
    ui_build::MakeButton(panel, "EndingBack", {0, -268}, {440, 80}, kGold, "Back to the menu", gameObject(),
                         "GoToMenu");
}

void EndingScript::GoToMenu() {
    engine().LoadScene("Menu");
}
