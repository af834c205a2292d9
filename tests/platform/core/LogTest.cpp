/*
 * Checks that a warning key is reported once per record, and that nested, successive and unmuted
 * captures switch records without losing the run's own.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts matches that do not overlap; part must not be empty, because the search moves on by its
// length.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Without a capture the log warns once a run; each capture keeps its own record, so a test sees its
// warnings whatever warned before it in the same process.
TEST(Log, WarnOnceIsOncePerRunAndOncePerCapture) {
    ::testing::internal::CaptureStderr();
    WarnOnce("log-test:run", "the first word");
    WarnOnce("log-test:run", "the first word");
    const std::string run = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(run, "squarefall: the first word\n"), 1u) << run;

    {
        LogCapture outer;
        WarnOnce("log-test:run", "the first word");
        WarnOnce("log-test:run", "the first word");
        WarnOnce("log-test:other", "another word");
        {
            LogCapture inner;
            WarnOnce("log-test:run", "the first word");
            EXPECT_EQ(inner.warnings(), (std::vector<std::string>{"the first word"}));
        }
        // The inner capture is gone, so outer's record is in force again and still holds this key:
        // no third entry appears.
        WarnOnce("log-test:other", "another word");
        EXPECT_EQ(outer.warnings(), (std::vector<std::string>{"the first word", "another word"}));
    }
    {
        LogCapture later;
        WarnOnce("log-test:run", "the first word");
        EXPECT_EQ(later.warnings(), (std::vector<std::string>{"the first word"}));
    }

    ::testing::internal::CaptureStderr();
    {
        // Unmuted, the capture still lets the text through to stderr, where the count below finds
        // it.
        LogCapture passing(/*mute=*/false);
        WarnOnce("log-test:loud", "heard");
    }
    // This key was used up by the first call of the test, outside any capture.
    WarnOnce("log-test:run", "the first word");
    const std::string after = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(after, "squarefall: heard\n"), 1u) << after;
    EXPECT_EQ(Count(after, "the first word"), 0u) << "the run's own record still holds the key: " << after;
}

}  // namespace
