/*
 * Checks a health display made of six orbs: the first frame fits the row to the stored maximum
 * health, and each later ChangeAnimations call lights or blackens the orbs that remain. The rig
 * builds the display and condenses the orbs' animator states into a six-character row, which most
 * expectations compare. Settings and orb slots must be in place before the first frame, because
 * the display reads them when it starts.
 */
#include <gtest/gtest.h>

#include <array>

#include "menu/HubbyScript.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Animator.h"
#include "support/PlayerTestKit.h"
#include "support/TestWorld.h"

namespace {

// The health display "hubby" with its six orbs, each with an animator that knows the two orb states.
struct HubbyRig {
    explicit HubbyRig(int maxHealth) : services(w.engine()) {
        services.AddState("VornBounce", 1, true);
        services.AddState("vornblack", 1, false);
        // Stored before any frame runs, since the display sizes its row from this value at start.
        w.engine().settings().SetInt("MaxHealth", maxHealth);
        GameObject* hubby = w.Create("hubby");
        display = hubby->AddComponent<HubbyScript>();
        Ref<GameObject>* slots[] = {&display->vorn1, &display->vorn2, &display->vorn3,
                                    &display->vorn4, &display->vorn5, &display->vorn6};
        for (size_t i = 0; i < 6; ++i) {
            GameObject* orb = w.Create("Vorn" + std::to_string(i + 1), {}, hubby);
            orbs[i] = orb->AddComponent<Animator>();
            *slots[i] = orb;
        }
    }

    // 'L' lit, 'B' black, '-' removed, '?' never set, for orbs 1..6.
    std::string Row() const {
        std::string out;
        // An orb the display removed leaves an empty Ref here, which is how a missing orb is told
        // from a black one.
        for (const Ref<Animator>& a : orbs) {
            if (!a) {
                out += '-';
            } else if (a->currentState() == "VornBounce") {
                out += 'L';
            } else if (a->currentState() == "vornblack") {
                out += 'B';
            } else {
                out += '?';
            }
        }
        return out;
    }

    // Must stay declared above services, whose initialiser calls w.engine(); members are
    // constructed in declaration order.
    TestWorld w;
    PlayerServices services;
    HubbyScript* display = nullptr;
    std::array<Ref<Animator>, 6> orbs;
};

TEST(HubbyScript, StartKeepsOneOrbPerPointOfMaximumHealthAllLit) {
    struct Case {
        int maxHealth;
        const char* row;
    };
    const Case cases[] = {{3, "LLL---"}, {4, "LLLL--"},   {5, "LLLLL-"},  {6, "LLLLLL"},
                          {2, "LLL---"}, {0, "LLL---"},   {-4, "LLL---"},  // below the range: three
                          {7, "LLLLLL"}, {1000, "LLLLLL"}};                // above it: six
    // Each case needs its own rig, because removed orbs do not come back.
    for (const Case& c : cases) {
        HubbyRig rig(c.maxHealth);
        rig.w.Frames(1);
        EXPECT_EQ(rig.Row(), c.row) << "MaxHealth " << c.maxHealth;
        for (const Ref<Animator>& a : rig.orbs) {
            if (a) {
                EXPECT_FLOAT_EQ(a->speed, 0.4f);
            }
        }
    }
}

TEST(HubbyScript, ChangeAnimationsLightsOrbsUpToHealth) {
    struct Case {
        int maxHealth, health;
        const char* row;
    };
    // Orb i is lit when i is at most the health: with maximum 5 and health 1, orb 1 is lit, 2 to 5
    // are black and 6 is gone. Zero and negative health both give an all-black row.
    const Case cases[] = {
        {3, 3, "LLL---"}, {3, 2, "LLB---"}, {3, 1, "LBB---"}, {3, 0, "BBB---"}, {3, -1, "BBB---"},
        {6, 6, "LLLLLL"}, {6, 4, "LLLLBB"}, {5, 1, "LBBBB-"}, {4, 9, "LLLL--"},  // above the maximum: every
                                                                                 // kept orb lit and nothing
                                                                                 // more
    };
    for (const Case& c : cases) {
        HubbyRig rig(c.maxHealth);
        rig.w.Frames(1);
        SendMessage(rig.display->gameObject(), "ChangeAnimations", c.health);
        EXPECT_EQ(rig.Row(), c.row) << "max " << c.maxHealth << " health " << c.health;
    }
}

TEST(HubbyScript, EveryChangeRestartsTheRowOutOfStep) {
    HubbyRig rig(6);
    rig.w.Frames(20);
    SendMessage(rig.display->gameObject(), "ChangeAnimations", 4);
    // Each orb starts 0.05 behind the one before it, so orb 4 is at 0.5 - 3 * 0.05 = 0.35. No
    // frame runs after the message, so these are the exact restart positions, for the black orbs 5
    // and 6 as well.
    const float expected[] = {0.5f, 0.45f, 0.4f, 0.35f, 0.3f, 0.25f};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(rig.orbs[i]->normalizedTime(), expected[i]) << "orb " << i + 1;
}

TEST(HubbyScript, BounceSpeedGoesToLitOrbsAndAlwaysToTheFirstTwo) {
    HubbyRig rig(6);
    rig.w.Frames(1);
    // Overwrites the speed set at start, so an orb that a change leaves alone still reads 1.
    for (const Ref<Animator>& a : rig.orbs) a->speed = 1;
    rig.display->ChangeAnimations(0);
    const float expected[] = {0.4f, 0.4f, 1, 1, 1, 1};
    for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(rig.orbs[i]->speed, expected[i]) << "orb " << i + 1;
    rig.display->ChangeAnimations(5);
    // Orbs 3 to 5 are lit now and go from 1 to 0.4; orb 6 stays black and keeps its 1.
    const float lit[] = {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 1};
    for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(rig.orbs[i]->speed, lit[i]) << "orb " << i + 1;
}

TEST(HubbyScript, AFloatHealthArrivesAsItsWholePart) {
    HubbyRig rig(5);
    rig.w.Frames(1);
    // Cut to 2, not rounded to 3, so only two orbs are lit.
    SendMessage(rig.display->gameObject(), "ChangeAnimations", 2.9f);
    EXPECT_EQ(rig.Row(), "LLBBB-");
}

TEST(HubbyScript, MissingOrbsAreSkipped) {
    HubbyRig rig(6);
    // The two gaps differ: orb 3 still exists but the display no longer points to it, so it never
    // gets a state and reads '?', while orb 5 is destroyed and reads '-'. Both are made before the
    // first frame, so the start has to cope with them as well as the later change.
    rig.display->vorn3 = nullptr;
    rig.w.scene().Destroy(rig.display->vorn5.get());
    rig.w.Frames(1);
    rig.display->ChangeAnimations(6);
    EXPECT_EQ(rig.Row(), "LL?L-L");
}

}  // namespace
