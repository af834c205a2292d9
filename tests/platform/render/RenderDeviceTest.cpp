#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "platform/render/RenderDevice.h"

namespace {

// One headless device for the whole suite: opening GL contexts is the slow part.
class RenderDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RenderDeviceOptions o;
        o.headless = true;
        std::string error;
        device_ = RenderDevice::Create(o, error).release();
        ASSERT_NE(device_, nullptr) << error;
        // A sprite whose left half is red and right half blue, top row green: shows turns and flips.
        Sprite s;
        s.name = "halves";
        s.image = Bitmap(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                s.image.At(x, y) = y == 0 ? Rgba8{0, 255, 0, 255} : x < 4 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 255, 255};
        halves_ = library_.Add(std::move(s));
        ASSERT_TRUE(device_->LoadSprites(library_, error)) << error;
    }
    static void TearDownTestSuite() {
        delete device_;
        device_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(device_, nullptr);
        device_->SetChromaticAberration(0);
    }
    static Rgba8 Px(const Bitmap& img, int x, int y) { return img.At(x, y); }

    static RenderDevice* device_;
    static SpriteLibrary library_;
    static SpriteId halves_;
};
RenderDevice* RenderDeviceTest::device_ = nullptr;
SpriteLibrary RenderDeviceTest::library_;
SpriteId RenderDeviceTest::halves_ = kNoSprite;

constexpr Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

TEST_F(RenderDeviceTest, DrawsRectsAndSpritesWhereAsked) {
    device_->BeginFrame(Color::FromBytes(10, 20, 30));
    device_->FillRect({100, 100, 50, 40}, Color(1, 1, 0));
    device_->DrawSprite(halves_, {400, 300}, {80, 80}, 0, Color(1, 1, 1));
    device_->DrawSprite(halves_, {600, 300}, {80, 80}, 0, Color(1, 1, 1), true, false);
    device_->DrawSprite(halves_, {800, 300}, {80, 80}, 90, Color(1, 1, 1));
    device_->FinishWorld();
    Bitmap img;
    ASSERT_TRUE(device_->ReadPixels(img));
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    EXPECT_EQ(Px(img, 5, 5), (Rgba8{10, 20, 30, 255}));
    EXPECT_EQ(Px(img, 101, 101), (Rgba8{255, 255, 0, 255}));
    EXPECT_EQ(Px(img, 148, 138), (Rgba8{255, 255, 0, 255}));
    EXPECT_EQ(Px(img, 151, 141), (Rgba8{10, 20, 30, 255}));
    // Plain: red left, blue right, green top row.
    EXPECT_EQ(Px(img, 370, 310), kRed);
    EXPECT_EQ(Px(img, 430, 310), kBlue);
    EXPECT_EQ(Px(img, 400 - 20, 263), kGreen);
    // Flipped horizontally: blue left.
    EXPECT_EQ(Px(img, 570, 310), kBlue);
    EXPECT_EQ(Px(img, 630, 310), kRed);
    // Turned 90 degrees counter-clockwise: the right half (blue) is now on top, the green row on the left.
    EXPECT_EQ(Px(img, 810, 280), kBlue);
    EXPECT_EQ(Px(img, 810, 320), kRed);
    EXPECT_EQ(Px(img, 763, 310), kGreen);
    device_->Present();
}

TEST_F(RenderDeviceTest, TintAndOpacityMultiply) {
    device_->BeginFrame(Color(0, 0, 0));
    device_->FillRect({0, 0, 100, 100}, Color(1, 1, 1));
    device_->DrawSprite(halves_, {50, 50}, {80, 80}, 0, Color(1, 1, 1, 0.5f));
    device_->DrawSprite(halves_, {250, 50}, {80, 80}, 0, Color(0.5f, 1, 1, 1));
    Bitmap img;
    ASSERT_TRUE(device_->ReadPixels(img));
    Rgba8 half = Px(img, 30, 60);  // red at half opacity over white
    EXPECT_EQ(half.r, 255);
    EXPECT_NEAR(half.g, 128, 2);
    EXPECT_NEAR(Px(img, 230, 60).r, 128, 2);
    device_->Present();
}
}  // namespace
