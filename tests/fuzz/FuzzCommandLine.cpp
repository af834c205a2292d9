// libFuzzer target: arbitrary bytes as a command line (arguments split at zero bytes), parsed with a
// table of every kind of option. Parsing must end with the options set or one message, never crash.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"squarefall"};
    std::string current;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());

    bool headless = false, autoplay = false;
    int64_t frames = -1, seed = -1;
    std::string scene, dump, mode;
    std::vector<std::string> sets, positional;
    CommandLine cl;
    cl.AddFlag("headless", "no window", &headless);
    cl.AddInt("frames", "N", "frames", &frames, 0, std::numeric_limits<int32_t>::max());
    cl.AddInt("seed", "S", "seed", &seed, 0, std::numeric_limits<int64_t>::max());
    cl.AddString("scene", "NAME", "scene", &scene);
    cl.AddString("dump-state", "FILE", "dump", &dump);
    cl.AddList("set", "KEY=VALUE", "store", &sets);
    cl.AddOptional("autoplay", "lose", "pilot", &autoplay, &mode);
    std::string error;
    const bool ok =
        cl.Parse(static_cast<int>(argv.size()), argv.data(), error, size % 2 ? &positional : nullptr);
    if (ok != error.empty()) __builtin_trap();
    if (ok && (frames < -1 || frames > std::numeric_limits<int32_t>::max() || seed < -1)) __builtin_trap();
    // A value is never another option taken in its place.
    if (ok && (scene.rfind("--", 0) == 0 || dump.rfind("--", 0) == 0)) {
        bool given = false;
        for (const std::string& a : args)
            given = given || a == "--scene=" + scene || a == "--dump-state=" + dump;
        if (!given) __builtin_trap();
    }
    (void)cl.Help("squarefall");
    return 0;
}
