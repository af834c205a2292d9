// A second palette drawn from data: sprite NAME is drawn as NAME<suffix> where one exists.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/RenderTestKit.h"
#include "support/TestWorld.h"

namespace {

// Each test places one sprite and reads back one pixel. The camera clears to a dark green no
// tested sprite uses, so a pixel of exactly (0, 80, 0) means nothing was drawn there.
class SpriteVariantTest : public ::testing::Test {
protected:
    void SetUp() override {
        rs = InstallHeadlessRender(w);
        ASSERT_NE(rs, nullptr);
        AddMainCamera(w, 1, Color::FromBytes(0, 80, 0));  // 360 view pixels per unit
    }
    SpriteRenderer* Put(const char* sprite, Color tint) {
        auto* sr = w.Create(sprite)->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->color = tint;
        return sr;
    }
    // Runs one world frame, draws the scene and reads the image back before presenting it, then
    // returns the pixel in the middle of the view. Since each call draws afresh, a change to the
    // variant, sprite or colour made between two calls shows in the second.
    Rgba8 Centre() {
        w.Frames(1);
        rs->DrawScene(w.scene());
        Bitmap img;
        EXPECT_TRUE(rs->device()->ReadPixels(img));
        rs->device()->Present();
        return img.At(640, 360);
    }
    TestWorld w;
    RenderSystem* rs = nullptr;
};

TEST_F(SpriteVariantTest, TheVariantReplacesTheSpriteInItsOwnColoursAndOffGivesTheOriginalBack) {
    Put("enemy_bullet", Color(1, 1, 1, 1));
    const Rgba8 plain = Centre();
    EXPECT_GT(plain.r, 200) << "the plain enemy shot is light in the middle";

    rs->SetSpriteVariant("_safe");
    const Rgba8 safe = Centre();
    // The channels are bytes promoted to int, so the sum cannot wrap: it runs from 0 to 765, and
    // under 60 means an average below 20 per channel.
    EXPECT_LT(safe.r + safe.g + safe.b, 60) << "the safe enemy shot has a black core";

    rs->SetSpriteVariant("");
    EXPECT_EQ(Centre(), plain);
}

// The tint is pure red on purpose: multiplied into any picture it would leave green and blue at 0,
// so high values there can only come from a variant drawn without it.
TEST_F(SpriteVariantTest, AVariantIgnoresTheTintButKeepsTheOpacityAndSpritesWithoutOneStayTinted) {
    SpriteRenderer* shot = Put("bullet", Color(1, 0, 0, 1));  // tinted red by its template
    rs->SetSpriteVariant("_safe");
    const Rgba8 safe = Centre();
    EXPECT_GT(safe.g, 200) << "the safe player shot is near white whatever the tint";
    EXPECT_GT(safe.b, 200);
    shot->color.a = 0;
    EXPECT_EQ(Centre(), (Rgba8{0, 80, 0, 255})) << "a hidden shot stays hidden";

    shot->sprite = "square";  // no square_safe: drawn as always
    shot->color = Color(1, 0, 0, 1);
    // The variant is still switched on here, so an exact red shows that the fallback works sprite
    // by sprite and brings the tint back.
    EXPECT_EQ(Centre(), (Rgba8{255, 0, 0, 255}));
}

// What the colour-blind-safe palette promises: shots of the enemies, shots of the player and pickups
// differ in brightness and in shape, not only in hue.
TEST_F(SpriteVariantTest, TheSafePaletteKeepsShotsAndPickupsApartByBrightnessAndShape) {
    const SpriteLibrary& lib = rs->sprites();
    // Mean luma of a sprite on a scale from 0 to 1, using the Rec. 709 weights on the stored
    // bytes; pure green gives 0.7152. Pixels less than half opaque are left out, so the clear
    // surroundings don't darken the mean. A missing sprite fails the test and counts as 0.
    auto brightness = [&](const char* name) {
        const SpriteId id = lib.Find(name);
        EXPECT_TRUE(lib.Valid(id)) << name;
        if (!lib.Valid(id)) return 0.0;
        double sum = 0;
        int n = 0;
        for (const Rgba8& p : lib.Get(id).image.pixels) {
            if (p.a < 128) continue;
            sum += (0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b) / 255.0;
            ++n;
        }
        return n ? sum / n : 0.0;
    };
    // Width over height of the whole picture, so 20 x 8 gives 2.5. A missing sprite gives 0, which
    // would satisfy the pickup limit below; it is the brightness call for the same name that
    // reports it.
    auto elongation = [&](const char* name) {
        const SpriteId id = lib.Find(name);
        if (!lib.Valid(id)) return 0.0f;
        const Bitmap& b = lib.Get(id).image;
        return float(b.width) / float(b.height);
    };
    const char* playerShots[] = {"bullet_safe", "arrow_safe", "sniper_bullet_safe"};
    const char* enemyShots[] = {"enemy_bullet_safe", "enemy_rocket_safe"};
    const char* pickups[] = {"coin_0_safe", "coin_1_safe", "coin_2_safe", "coin_3_safe", "health_orb_safe"};
    // Each minimum starts at the top of the brightness range and each maximum at the bottom, so
    // the first sprite measured replaces it.
    double darkestPlayer = 1, brightestEnemy = 0, darkestPickup = 1, brightestPickup = 0;
    for (const char* s : playerShots) {
        darkestPlayer = std::min(darkestPlayer, brightness(s));
        EXPECT_GE(elongation(s), 2.5f) << s << ": player shots are long bars";
    }
    for (const char* s : enemyShots) brightestEnemy = std::max(brightestEnemy, brightness(s));
    EXPECT_FLOAT_EQ(elongation("enemy_bullet_safe"), 1) << "enemy shots are round";
    for (const char* s : pickups) {
        darkestPickup = std::min(darkestPickup, brightness(s));
        brightestPickup = std::max(brightestPickup, brightness(s));
        EXPECT_LE(elongation(s), 1.0f) << s << ": pickups are never long";
    }
    // Comparing the extremes covers every pair: if the darkest player shot beats the brightest
    // pickup, all of them do.
    EXPECT_GT(darkestPlayer, brightestPickup) << "player shots are the brightest";
    EXPECT_GT(darkestPickup, brightestEnemy + 0.1) << "enemy shots are the darkest";
}

}  // namespace
