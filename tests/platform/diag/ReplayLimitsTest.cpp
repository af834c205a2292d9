// A recording may not ask for more than a real run makes: an end frame beyond a day of play (the run would
// go on for ever), or a frame holding more touches or keys than hands and keyboards have (each frame's
// input would take seconds to route). Such a recording is refused with the line and the bound.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/diag/InputReplay.h"

namespace {

using json = nlohmann::json;

const std::string kHeader =
    R"({"format":"squarefall-input","version":1,"build":"0.1.0","seed":7,"scene":"LVL1","sceneFile":"","autopilot":"","settings":{}})"
    "\n";

std::string FrameWith(const char* key, size_t count) {
    json frame = {{"frame", 1}};
    json list = json::array();
    for (size_t i = 0; i < count; ++i) {
        if (std::string(key) == "touches")
            list.push_back({{"id", i}, {"x", 1.5}, {"y", 2.5}, {"phase", 1}});
        else
            list.push_back("k" + std::to_string(i));
    }
    frame[key] = list;
    return frame.dump() + "\n";
}

struct ReplayCase {
    const char* name;
    std::string body;      // the lines after the header
    std::string expected;  // "" when the recording is good
};

TEST(ReplayLimits, ARecordingBeyondWhatARunMakesIsRefused) {
    const std::string day = std::to_string(InputReplay::kMaxFrames);
    const ReplayCase cases[] = {
        {"the longest end", "{\"end\":" + day + "}\n", ""},
        {"an end that never comes", "{\"end\":9223372036854775807}\n",
         "r.jsonl: line 2: \"end\": expected a frame number of at most 2592000 (a day of play), got "
         "9223372036854775807"},
        {"a frame line past a day, without an end",
         "{\"frame\":" + std::to_string(InputReplay::kMaxFrames + 1) + "}\n",
         "r.jsonl: line 2: \"frame\": expected a frame number of at most 2592000 (a day of play), got "
         "2592001"},
        {"as many touches as allowed", FrameWith("touches", InputReplay::kMaxTouches) + "{\"end\":10}\n", ""},
        {"100,000 touches in a frame", FrameWith("touches", 100000) + "{\"end\":10}\n",
         "r.jsonl: line 2: \"touches\": expected at most 64 touches in a frame, got 100000"},
        {"a key list longer than a keyboard", FrameWith("keys", 100000),
         "r.jsonl: line 2: \"keys\": expected at most 512 keys in a frame, got 100000"},
        {"a pressed-key list longer than a keyboard", FrameWith("keysDown", 513),
         "r.jsonl: line 2: \"keysDown\": expected at most 512 keys in a frame, got 513"},
    };
    for (const ReplayCase& k : cases) {
        SCOPED_TRACE(k.name);
        std::string error;
        auto replay = InputReplay::Parse(kHeader + k.body, "r.jsonl", error);
        EXPECT_EQ(error, k.expected);
        EXPECT_EQ(replay != nullptr, k.expected.empty());
        if (replay) {
            EXPECT_LE(replay->endFrame(), InputReplay::kMaxFrames);
        }
    }
}

TEST(ReplayLimits, AGoodRecordingKeepsEveryTouchOfAFullFrame) {
    std::string error;
    auto replay =
        InputReplay::Parse(kHeader + FrameWith("touches", InputReplay::kMaxTouches), "r.jsonl", error);
    ASSERT_TRUE(replay) << error;
    ASSERT_EQ(replay->StateAt(1).touches.size(), InputReplay::kMaxTouches);
    EXPECT_EQ(replay->StateAt(1).touches.back().id, static_cast<int>(InputReplay::kMaxTouches) - 1);
}

}  // namespace
