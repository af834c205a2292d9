// libFuzzer target: arbitrary bytes as an input recording. The replay reader must refuse a broken or
// oversized recording with a message naming the line, never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/diag/InputReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto replay = InputReplay::Parse(text, "fuzz.jsonl", error);
    if (!replay) {
        if (error.rfind("fuzz.jsonl: line ", 0) != 0) __builtin_trap();
        return 0;
    }
    // Whatever was accepted stays within what a run can play.
    if (replay->endFrame() < 0 || replay->endFrame() > InputReplay::kMaxFrames) __builtin_trap();
    for (int64_t frame : {int64_t{0}, int64_t{1}, replay->endFrame()}) {
        if (replay->StateAt(frame).touches.size() > InputReplay::kMaxTouches) __builtin_trap();
    }
    return 0;
}
