#include "menu/EndingScript.h"

#include <cstdio>

#include "menu/UiBuild.h"
#include "platform/core/Engine.h"
#include "progress/RunTotals.h"

namespace {
const Color kBackground{0.04f, 0.05f, 0.09f, 1};
const Color kGold{1.0f, 0.93f, 0.15f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kPink{1.0f, 0.47f, 0.66f, 1};
}  // namespace

void EndingScript::Describe(ClassInfo<EndingScript>& c) {
    c.Method("GoToMenu", &EndingScript::GoToMenu);
}

std::string EndingScript::Clock(double seconds) {
    const long long total = seconds > 0 ? static_cast<long long>(seconds) : 0;
    char buffer[32];
    if (total >= 3600) {
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    } else {
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", total / 60, total % 60);
    }
    return buffer;
}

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
    ui_build::Text(panel, "EndingTitle", {0, 270}, {1200, 120}, "THE END", 100, kGold);
    ui_build::Text(panel, "EndingCredits", {0, 150}, {1200, 100}, "Squarefall team\nThanks for playing!", 34,
                   kPink);
    ui_build::Text(panel, "EndingTotals", {0, -50}, {800, 200},
                   TotalsText(RunTotals::Of(engine()), time().time), 34, kWhite);
    ui_build::MakeButton(panel, "EndingBack", {0, -255}, {440, 80}, kGold, "Back to the menu", gameObject(),
                         "GoToMenu");
}

void EndingScript::GoToMenu() {
    engine().LoadScene("Menu");
}
