#include "menu/WonLevelMarks.h"

#include "platform/core/SettingsStore.h"
#include "progress/GameKeys.h"

void WonLevelMarks::Describe(ClassInfo<WonLevelMarks>& c) {
    c.Field("marks", &WonLevelMarks::marks);
}

void WonLevelMarks::Update() {
    const SettingsStore& store = settings();
    for (size_t i = 0; i < marks.size(); ++i) {
        GameObject* mark = marks[i].get();
        if (!mark) continue;
        const int level = static_cast<int>(i) + 1;
        // A won level whose button is still locked (its predecessor not won) shows its lock alone.
        const bool open = level == 1 || store.GetInt(GameKeys::Kill(level - 1)) == 1;
        const bool won = open && store.GetInt(GameKeys::Kill(level)) == 1;
        if (mark->activeSelf() != won) mark->SetActive(won);
    }
}
