// The boss bar's caption between a boss's fall and its next form.
#include <gtest/gtest.h>

#include "level/BossHealthBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIText.h"
#include "support/BossFightKit.h"

namespace {

TEST(BossBarCaption, AFallenBossWithAFormToComeSaysSoUntilItIsGone) {
    struct Case {
        const char* name;
        std::string nextFormText;
        float health;
        const char* caption;
    };
    const Case cases[] = {
        {"fighting", "NEXT FORM", 30, "BOSS"},
        {"fallen, another form to come", "NEXT FORM", 0, "NEXT FORM"},
        {"below zero in its death sequence", "NEXT FORM", -12, "NEXT FORM"},
        {"fallen, no form to come", "", 0, "BOSS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        const BossFightParts fight = MakeBossFight(w, "Boss", {}, 40, true);
        auto* label = w.Create("Label", {}, fight.bar->gameObject())->AddComponent<UIText>();
        label->text = "BOSS";
        fight.bar->label = label;
        fight.bar->nextFormText = c.nextFormText;
        w.Frames(2);
        EXPECT_EQ(label->text, "BOSS");
        fight.boss->health = c.health;
        w.Frames(1);
        EXPECT_EQ(label->text, c.caption);
        EXPECT_GE(fight.bar->slider->value, 0);
        fight.boss->health = 40;  // a bar that follows a boss back to health reads as a fight again
        w.Frames(1);
        EXPECT_EQ(label->text, "BOSS");
    }
}

}  // namespace
