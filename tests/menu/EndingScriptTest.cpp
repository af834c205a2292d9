// The closing screen: the run's totals as a player reads them, and the way back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "menu/EndingScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"
#include "progress/RunTotals.h"
#include "support/TestWorld.h"

namespace {

TEST(Ending, ClockReadsMinutesAndSecondsAndHoursWhenLong) {
    // Fractions are dropped, not rounded (59.9 gives 0:59), hours appear from 3600 on, and a
    // negative time reads as zero. 3723 is 1 h, 2 min and 3 s, with the minutes padded once hours
    // show.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "0:00"},       {59.9, "0:59"},    {725, "12:05"},
                 {3600, "1:00:00"}, {3723, "1:02:03"}, {-5, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(EndingScript::Clock(c.seconds), c.text) << c.seconds;
}

TEST(Ending, ShowsTheRunTotalsAndGoesBackToTheMenu) {
    TestWorld w;
    RunTotals* totals = RunTotals::Install(w.engine());
    // Lost levels count towards the sums too: 120 + 30 + 90 kills and 35 + 8 + 40 coins; the
    // single false is the one death.
    totals->LevelEnded(120, 35, true);
    totals->LevelEnded(30, 8, false);
    totals->LevelEnded(90, 40, true);
    // 1955 frames are about 65.17 s; the five spare frames keep a small rounding error from
    // showing 1:04.
    w.Frames(30 * 65 + 5);  // a run of a little over 65 s
    auto* ending = w.CreateWith<EndingScript>("Ending");
    w.Frames(1);
    GameObject* text = w.scene().Find("EndingTotals");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<UIText>()->text, "Time: 1:05\nKills: 240\nDeaths: 1\nCoins: 83");
    GameObject* back = w.scene().Find("EndingBack");
    ASSERT_NE(back, nullptr);
    auto* button = back->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // The button holds its handler as a name, so that name is checked here and the message is then
    // sent directly.
    ASSERT_EQ(button->methods.size(), 1u);
    EXPECT_EQ(button->methods[0], "GoToMenu");
    SendMessage(ending->gameObject(), "GoToMenu");
    w.Frames(1);
    EXPECT_EQ(w.scene().name(), "Menu");
}

TEST(Ending, WithoutTotalsTheScreenShowsZeros) {
    EXPECT_EQ(EndingScript::TotalsText(nullptr, 0), "Time: 0:00\nKills: 0\nDeaths: 0\nCoins: 0");
}

}  // namespace
