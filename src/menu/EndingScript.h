#pragma once
#include <string>

#include "platform/core/Core.h"

class RunTotals;

/// The closing screen after the last level is won: the credits and this run's totals (time played, kills,
/// deaths, coins), with a button back to the menu.
class EndingScript : public Component {
    SF_COMPONENT(EndingScript, Component)
public:
    void Start() override;
    void GoToMenu();
    static void Describe(ClassInfo<EndingScript>& c);

    /// "12:05" for 725 s; hours show as "1:02:03".
    static std::string Clock(double seconds);
    /// The four totals lines for a run that lasted `seconds` of game time.
    static std::string TotalsText(const RunTotals* totals, double seconds);
};
