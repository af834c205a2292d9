/*
 * Turns the text of a recording back into input and feeds it to the game frame by frame. Load
 * reads the file and passes its text to Parse, which expects a header, then frame lines in rising
 * order, then at most one end line, and gives up with a line number at the first thing that
 * doesn't fit. Since a frame has a line only where the input changed, StateAt searches the sorted
 * list for the state still in force, and ReplayInputDevice::Sample asks it once per call.
 */
#include "platform/diag/InputReplay.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/data/DataProblems.h"

namespace {
using json = nlohmann::json;

std::string TooLong(const std::string& what, int64_t frame) {
    return what + ": expected a frame number of at most " + std::to_string(InputReplay::kMaxFrames) +
           " (a day of play), got " + std::to_string(frame);
}
}  // namespace

std::unique_ptr<InputReplay> InputReplay::Load(const std::string& path, std::string& error) {
    std::string text, readError;
    if (!ReadTextFile(path, text, readError)) {
        error = path + ": " + readError;
        return nullptr;
    }
    return Parse(text, path, error);
}

std::unique_ptr<InputReplay> InputReplay::Parse(const std::string& text, const std::string& file,
                                                std::string& error) {
    auto replay = std::make_unique<InputReplay>();
    size_t lineNo = 0, pos = 0;
    bool header = false;
    auto fail = [&](const std::string& what) {
        error = file + ": line " + std::to_string(lineNo) + ": " + what;
        return nullptr;
    };
    while (pos < text.size()) {
        // A last line without a newline still counts: find gives npos, min turns that into
        // text.size(), and pos then steps past the end and stops the loop.
        const size_t eol = std::min(text.find('\n', pos), text.size());
        const std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        // Blank lines are skipped after lineNo has counted them, so error messages keep the file's
        // own line numbers.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (replay->complete_) return fail("expected nothing after the end line");
        // The false turns exceptions off, so bad JSON comes back as a discarded value to test for.
        const json j = json::parse(line, nullptr, false);
        if (j.is_discarded()) return fail("expected one JSON object on the line");
        std::string why;
        if (!header) {
            if (!InputRunInfo::FromJson(j, replay->info_, why)) return fail(why);
            header = true;
            continue;
        }
        if (j.is_object() && j.size() == 1 && j.contains("end")) {
            const json& e = j["end"];
            if (!e.is_number_integer() || e.get<int64_t>() < 0)
                return fail("\"end\": expected the last frame number");
            const int64_t end = e.get<int64_t>();
            if (end > kMaxFrames) return fail(TooLong("\"end\"", end));
            // The end may equal the last recorded frame but not precede it: after a line for frame
            // 40, an end of 40 passes and 39 is refused.
            if (!replay->frames_.empty() && end < replay->frames_.back().first) {
                return fail("\"end\": expected a frame at or after the last recorded one (" +
                            std::to_string(replay->frames_.back().first) + "), got " + std::to_string(end));
            }
            replay->end_ = end;
            replay->complete_ = true;
            continue;
        }
        if (!j.is_object() || !j.contains("frame") || !j["frame"].is_number_integer()) {
            return fail("expected {\"frame\": N, ...} or {\"end\": N}");
        }
        const int64_t frame = j["frame"].get<int64_t>();
        if (frame > kMaxFrames) return fail(TooLong("\"frame\"", frame));
        // Frames must start at 1 or later and rise strictly, because StateAt's binary search
        // relies on sorted entries without duplicates.
        if (frame < 1 || (!replay->frames_.empty() && frame <= replay->frames_.back().first)) {
            return fail("\"frame\": expected a frame number above " +
                        std::to_string(replay->frames_.empty() ? 0 : replay->frames_.back().first) +
                        ", got " + std::to_string(frame));
        }
        InputState state;
        if (!InputState::FromJson(j, state, why)) return fail(why);
        replay->frames_.emplace_back(frame, std::move(state));
    }
    if (!header) {
        lineNo = std::max<size_t>(lineNo, 1);
        return fail("expected the header {\"format\": \"squarefall-input\", ...} of an input recording");
    }
    // Without an end line the run ends at the last frame that has a line of its own, or at 0 when
    // there is none.
    if (!replay->complete_) replay->end_ = replay->frames_.empty() ? 0 : replay->frames_.back().first;
    return replay;
}

const InputState& InputReplay::StateAt(int64_t frame) const {
    // upper_bound finds the first entry after the frame, so the one before it applies. With
    // entries at 1 and 40, frame 39 gets the state of 1, frame 40 its own, and frame 0 gets none_.
    auto it =
        std::upper_bound(frames_.begin(), frames_.end(), frame,
                         [](int64_t f, const std::pair<int64_t, InputState>& e) { return f < e.first; });
    return it == frames_.begin() ? none_ : std::prev(it)->second;
}

// A null live device is replaced by a NullInputDevice, so Sample can call device_ without a check.
ReplayInputDevice::ReplayInputDevice(std::unique_ptr<InputDevice> live, std::unique_ptr<InputReplay> replay)
    : device_(live ? std::move(live) : std::make_unique<NullInputDevice>()), replay_(std::move(replay)) {}

void ReplayInputDevice::Sample(Input& input, Engine& engine) {
    // The real device writes into live_, never into the game's input, so a person at the keyboard
    // can't disturb the replay.
    live_.ClearFrame();
    device_->Sample(live_, engine);
    const int64_t frame = engine.time().frameCount;
    replay_->StateAt(frame).ApplyTo(input);
    // The quit request comes after the state is applied, so the last frame still receives its
    // recorded input.
    if (frame >= replay_->endFrame()) engine.RequestQuit();
}
