// libFuzzer target: arbitrary bytes as a stored settings file. The reader must accept exactly the flat
// objects of 32-bit integers and refuse everything else with a message, never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/settings/FileSettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    SettingsStore::Values values;
    std::string problem;
    const bool good = FileSettingsStore::ParseText(text, values, problem);
    // A refusal always says why, in a bounded message; a good file always reads back the same after a save.
    if (good != problem.empty() || problem.size() > 400) __builtin_trap();
    if (good) {
        SettingsStore::Values again;
        if (!FileSettingsStore::ParseText(FileSettingsStore::Serialize(values), again, problem) ||
            again != values)
            __builtin_trap();
    }
    return 0;
}
