// Notes for the player stay for their seconds of real time, also while the game is paused.
#include "platform/app/ScreenNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/TestWorld.h"

namespace {

using Shown = std::vector<std::string>;

TEST(ScreenNotice, NotesShowForTheirSecondsOfRealTimeEvenWhilePaused) {
    TestWorld world;
    ScreenNotice& notice = ScreenNotice::Install(world.engine());
    // The installed notice can be found again through the engine, as the same object.
    EXPECT_EQ(ScreenNotice::Of(world.engine()), &notice);
    notice.Post("Screenshot saved: /tmp/a.png", 1.0f);
    notice.Post("The progress file was damaged: its last good copy was restored", 2.0f);
    // With game time stopped, a countdown in scaled time would never end, so the notes can expire
    // only by real time.
    world.engine().time().timeScale = 0;  // paused
    // Frame counts add up across the steps: 1, then 35, then 65 in total. At 30 frames a second
    // that is 1.17 s, past the first note's 1 s but not the second's 2 s, and then 2.17 s, past
    // both.
    const struct {
        int frames;
        Shown shown;
    } steps[] = {
        {1,
         {"Screenshot saved: /tmp/a.png", "The progress file was damaged: its last good copy was restored"}},
        {34, {"The progress file was damaged: its last good copy was restored"}},  // 1.17 s
        {30, {}},                                                                  // 2.17 s
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.frames);
        world.Frames(step.frames);
        EXPECT_EQ(notice.Shown(), step.shown);
    }
}

}  // namespace
