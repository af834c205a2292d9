/*
 * Runs the player's start-up and checks what it leaves in the scene. A rig is built from four
 * stored numbers (weapon index, hat index, maximum health, colour index) and start-up waits until
 * Start is called, so whatever it reads has to be set between those two steps. The case tables
 * build a new rig for each row, which keeps one row's objects out of the next.
 */
#include <gtest/gtest.h>

#include "player/PlayerRig.h"

namespace {

TEST(PlayerStart, WeaponAndHatFollowTheStoredIndices) {
    struct Case {
        int weapon, hat;
        const char* weaponName;
        const char* hatName;
    };
    const Case cases[] = {
        {0, 0, "Weapon0(Clone)", "Hat0(Clone)"},
        {3, 7, "Weapon3(Clone)", "Hat7(Clone)"},
        {6, 12, "Weapon6(Clone)", "Hat12(Clone)"},
        {1, 9, "Weapon1(Clone)", "Hat9(Clone)"},
        // Indices the game never writes fall back to the first weapon and hat, which everyone owns.
        {7, 13, "Weapon0(Clone)", "Hat0(Clone)"},
        {-1, -1, "Weapon0(Clone)", "Hat0(Clone)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "weapon " << c.weapon << " hat " << c.hat);
        PlayerRig rig({c.weapon, c.hat, 3, 0}, false);
        // Moved off the origin first, so that the hat's position check would fail for a hat left
        // at the world's zero point.
        rig.player->SetPosition({4, -2, 0});
        rig.Start();
        ASSERT_TRUE(rig.pc->weapon);
        EXPECT_EQ(rig.pc->weapon->name, c.weaponName);
        EXPECT_EQ(rig.pc->weapon->parent(), rig.player);
        EXPECT_EQ(rig.pc->weapon->localScale(), (Vec3{2.5f, 2.5f, 1}));
        ASSERT_TRUE(rig.pc->hat());
        EXPECT_EQ(rig.pc->hat()->name, c.hatName);
        EXPECT_EQ(rig.pc->hat()->parent(), rig.player);
        EXPECT_EQ(rig.pc->hat()->localScale(), (Vec3{1.5f, 1.5f, 1})) << "the hat keeps its own scale";
        EXPECT_EQ(rig.pc->hat()->position(), (Vec3{4, -2, 0}));
        EXPECT_EQ(rig.pc->weaponSprite.get(), rig.pc->weapon->FindChild("Container/Sprite"));
    }
}

TEST(PlayerStart, ReadsHealthFindsTheCoinTextAndPacesFramesAtThirty) {
    PlayerRig rig({0, 0, 5, 0}, false);
    // Both settings begin at values other than the expected ones, so the checks at the end prove
    // that start-up writes them.
    rig.w.time().targetFrameRate = 60;
    rig.w.time().vSync = true;
    rig.pc->moveSpeed = 1.25f;
    rig.Start();
    EXPECT_EQ(rig.pc->maxHealth, 5);
    EXPECT_EQ(rig.pc->health, 5);
    EXPECT_FLOAT_EQ(rig.pc->moveSpeedBase, 1.25f);
    EXPECT_EQ(rig.pc->coinsText.get(), rig.coinText);
    // layer_mask holds one bit per layer, not the layer's number: an index of 8 would give 1 << 8,
    // which is 256.
    EXPECT_EQ(rig.pc->layer_mask, 1 << Physics2D::Layers(rig.w.scene()).NameToLayer("Enemy"));
    EXPECT_EQ(rig.w.time().targetFrameRate, 30);
    EXPECT_FALSE(rig.w.time().vSync);
}

TEST(PlayerStart, MissingTemplatesLeaveNoWeaponOrHat) {
    PlayerRig rig({2, 4, 3, 0}, false);
    // The stored indices count from zero and the fields from one, so weapon 2 is weaponPrefab3 and
    // hat 4 is hatPref5.
    rig.pc->weaponPrefab3 = nullptr;
    rig.pc->hatPref5 = nullptr;
    rig.Start();
    EXPECT_FALSE(rig.pc->weapon);
    EXPECT_EQ(rig.pc->hat(), nullptr);
    EXPECT_FALSE(rig.pc->weaponSprite);
    rig.w.Frames(3);  // messages to a missing weapon do nothing
    EXPECT_EQ(rig.pc->health, 3);
}

TEST(PlayerStart, BodyColourByStoredIndex) {
    struct Case {
        int stored;
        Color expected;
    };
    // Equal to none of the eight table colours, so a row that expects it cannot pass if one of
    // those was applied.
    const Color scene(0.5f, 0.25f, 0.75f, 1);
    const Case cases[] = {
        {1, Color::FromBytes(255, 255, 255)},
        {2, Color::FromBytes(255, 255, 0)},
        {3, Color::FromBytes(255, 72, 0)},
        {4, Color::FromBytes(96, 0, 0)},
        {5, Color::FromBytes(255, 0, 245)},
        {6, Color::FromBytes(0, 0, 123)},
        {7, Color::FromBytes(0, 82, 0)},
        {8, Color::FromBytes(79, 39, 0)},
        {0, scene},
        {9, scene},
        {-3, scene},  // outside 1..8 the scene's colour stays
    };
    for (const Case& c : cases) {
        PlayerRig rig({0, 0, 3, c.stored}, false);
        rig.Start();
        EXPECT_EQ(rig.bodySprite->color, c.expected) << "playerColor " << c.stored;
    }
}

}  // namespace
