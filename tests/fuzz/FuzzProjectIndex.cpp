// libFuzzer target: arbitrary bytes as the project file and as the scene index. Both readers must report
// problems for any input and keep only valid parts, never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/data/AssetDatabase.h"
#include "platform/data/DataProblems.h"
#include "platform/data/ProjectSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DataProblems problems;
    nlohmann::json doc;
    if (!ParseJsonText(text, "fuzz.json", doc, problems)) return 0;
    ProjectSettings project;
    ReadProjectSettings(doc, "project.json", project, problems);
    // The step the engine will take must be one it can run.
    if (project.fixedDeltaTime != 0 &&
        !(project.fixedDeltaTime >= kMinFixedStep && project.fixedDeltaTime <= kMaxFixedStep))
        __builtin_trap();
    std::map<std::string, std::string, std::less<>> scenes;
    ReadSceneIndex(doc, "index.json", scenes, problems);
    for (const auto& [name, file] : scenes) {
        // No file name that leaves the scenes folder, or is not a scene file, is ever kept.
        const bool leaves =
            file.find_first_of("/\\") != std::string::npos || file.find("..") != std::string::npos;
        const bool json = file.size() > 5 && file.compare(file.size() - 5, 5, ".json") == 0;
        if (name.empty() || leaves || !json) __builtin_trap();
    }
    return 0;
}
