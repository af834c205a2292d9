// Outlines: a sprite's rim is its silhouette grown by one pixel, drawn behind it in the renderer's
// outline colour, so a dark body still reads on a dark floor.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteRim.h"
#include "support/RenderTestKit.h"
#include "support/TestWorld.h"

namespace {

TEST(SpriteRim, GrowsTheSilhouetteByOnePixelAroundTheSamePivotPoint) {
    Sprite s;
    s.name = "dot";
    s.pixelsPerUnit = 4;
    s.pivot = {0, 0};
    s.image = Bitmap(3, 2);
    s.image.At(0, 0) = Rgba8{10, 20, 30, 255};  // top-left pixel only
    const Sprite rim = SpriteRim::Of(s);
    EXPECT_EQ(rim.name, "dot~rim");
    ASSERT_EQ(rim.image.width, 5);
    ASSERT_EQ(rim.image.height, 4);
    EXPECT_EQ(rim.pixelsPerUnit, 4);
    // The pixel moves to (1, 1) in the rim; it and its eight neighbours are solid white, the rest clear.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool near = x <= 2 && y <= 2;
            EXPECT_EQ(rim.image.At(x, y).a, near ? 255 : 0) << x << ", " << y;
            if (near) {
                EXPECT_EQ(rim.image.At(x, y), (Rgba8{255, 255, 255, 255}));
            }
        }
    }
    // The sprite's pivot, its bottom-left corner, is one pixel in from the rim's.
    EXPECT_FLOAT_EQ(rim.pivot.x, 1.0f / 5);
    EXPECT_FLOAT_EQ(rim.pivot.y, 1.0f / 4);
}

TEST(SpriteRim, TheSecondRingGrowsTwoPixels) {
    Sprite s;
    s.name = "dot";
    s.image = Bitmap(1, 1);
    s.image.At(0, 0) = Rgba8{0, 0, 0, 255};
    const Sprite outer = SpriteRim::Of(s, 2);
    EXPECT_EQ(outer.name, "dot~rim2");
    ASSERT_EQ(outer.image.width, 5);
    for (const Rgba8& p : outer.image.pixels) EXPECT_EQ(p.a, 255) << "a 5 x 5 block around one pixel";
    EXPECT_FLOAT_EQ(outer.pivot.x, 0.5f);
}

TEST(SpriteRim, LargePicturesGetNone) {
    SpriteLibrary lib;
    Sprite small, big;
    small.name = "small";
    small.image = Bitmap(8, 8);
    big.name = "floor";
    big.image = Bitmap(SpriteRim::kMaxSide + 1, 4);
    lib.Add(small);
    lib.Add(big);
    SpriteRim::AddAll(lib);
    EXPECT_NE(lib.Find("small~rim"), kNoSprite);
    EXPECT_NE(lib.Find("small~rim2"), kNoSprite);
    EXPECT_EQ(lib.Find("floor~rim"), kNoSprite);
    EXPECT_EQ(lib.Find("floor~rim2"), kNoSprite);
}

class SpriteOutline : public ::testing::Test {
protected:
    void SetUp() override {
        rs = InstallHeadlessRender(w);
        ASSERT_NE(rs, nullptr);
        AddMainCamera(w, 1, Color::FromBytes(0, 0, 80));  // 360 view pixels per unit
        // The 8-pixel square at 8 pixels per unit: 360 view pixels wide, each of its pixels 45 wide.
        sr = w.Create("Square")->AddComponent<SpriteRenderer>();
        sr->sprite = "square";
        sr->pixelsPerUnit = 8;
        sr->color = Color::FromBytes(0, 0, 0);
    }
    Bitmap Draw() {
        w.Frames(1);
        rs->DrawScene(w.scene());
        Bitmap img;
        EXPECT_TRUE(rs->device()->ReadPixels(img));
        rs->device()->Present();
        return img;
    }
    TestWorld w;
    RenderSystem* rs = nullptr;
    SpriteRenderer* sr = nullptr;
};

TEST_F(SpriteOutline, AColouredRimShowsJustOutsideTheSpriteAndNoneWhenClear) {
    ASSERT_EQ(rs->sprites().Get(rs->sprites().Find("square")).image.width, 8);
    const int edge = 640 + 180;  // the square's right edge in view pixels
    Bitmap plain = Draw();
    EXPECT_EQ(plain.At(edge + 20, 360), (Rgba8{0, 0, 80, 255})) << "no outline: the floor shows beside it";

    sr->outlineColor = Color::FromBytes(255, 255, 0);
    Bitmap rimmed = Draw();
    EXPECT_EQ(rimmed.At(edge + 20, 360), (Rgba8{255, 255, 0, 255})) << "one texel out: the rim";
    EXPECT_EQ(rimmed.At(edge + 70, 360), (Rgba8{0, 0, 80, 255})) << "two texels out: the floor again";
    EXPECT_EQ(rimmed.At(640, 360), plain.At(640, 360)) << "the sprite covers its own rim";

    sr->outerOutlineColor = Color::FromBytes(255, 0, 255);
    Bitmap two = Draw();
    EXPECT_EQ(two.At(edge + 20, 360), (Rgba8{255, 255, 0, 255})) << "the first ring stays next to the sprite";
    EXPECT_EQ(two.At(edge + 65, 360), (Rgba8{255, 0, 255, 255})) << "the second ring beyond it";
    EXPECT_EQ(two.At(edge + 110, 360), (Rgba8{0, 0, 80, 255}));
    sr->outerOutlineColor = Color(0, 0, 0, 0);

    sr->color.a = 0.5f;  // a fading body fades its rim with it
    const Rgba8 half = Draw().At(edge + 20, 360);
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.b, 40, 3);
}

}  // namespace
