/*
 * Draws small scenes through the render device without a window and checks the pixels read back.
 * Most tests follow one path: BeginFrame clears the picture, draw calls fill it, ReadPixels copies
 * it out while the frame is still open, and Present closes it. FinishWorld marks where the world
 * ends and the interface begins, which matters for the screen effect. The fixture's tests share
 * one device, so a setting changed by one test must be put back for the next. The later tests open
 * their own devices to cover the atlas, letterboxing, the software fallback, window sizes and
 * refused windows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/render/RenderDevice.h"
#include "support/ShippedAssets.h"

namespace {

// One headless device for the whole suite: opening GL contexts is the slow part.
class RenderDeviceTest : public ::testing::Test {
protected:
    // Runs once for each suite built on this fixture, so RenderSorting, which derives from it,
    // gets a device of its own. The library is static and outlives both, which is why the sprite's
    // id is taken afresh from Add each time.
    static void SetUpTestSuite() {
        RenderDeviceOptions o;
        o.headless = true;
        std::string error;
        // The static pointer owns the device from here on; TearDownTestSuite deletes it.
        device_ = RenderDevice::Create(o, error).release();
        ASSERT_NE(device_, nullptr) << error;
        // A sprite whose left half is red and right half blue, top row green: shows turns and flips.
        Sprite s;
        s.name = "halves";
        s.image = Bitmap(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                s.image.At(x, y) = y == 0  ? Rgba8{0, 255, 0, 255}
                                   : x < 4 ? Rgba8{255, 0, 0, 255}
                                           : Rgba8{0, 0, 255, 255};
        halves_ = library_.Add(std::move(s));
        // The device draws from what LoadSprites hands it, so the sprite has to be in the library
        // before this call.
        ASSERT_TRUE(device_->LoadSprites(library_, error)) << error;
    }
    static void TearDownTestSuite() {
        delete device_;
        // Cleared so that a later suite whose device fails to open sees null and not the deleted
        // one.
        device_ = nullptr;
    }
    void SetUp() override {
        // A failed assertion in the suite's setup does not keep the tests from running, so each
        // one stops here before it would use a null device.
        ASSERT_NE(device_, nullptr);
        // The aberration test leaves the effect switched on in the shared device; without this
        // reset, pixels near edges would be off in whichever test runs next.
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

// Sprites are placed by their centre, rectangles by their top-left corner. The 8 x 8 sprite drawn
// at 80 x 80 turns each of its pixels into a block of 10: centred on (400, 300) it covers x 360 to
// 439 and y 260 to 339, with the green row in y 260 to 269.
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
    // The rectangle covers x 100 to 149 and y 100 to 139: this point is just inside its far
    // corner, the next one just outside.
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
    // The sprite starts at (10, 10) with blocks of 10 pixels, so (30, 60) is in column 2, on the
    // red half. Red stays 255 over white, while green and blue keep half of the white: 127.5,
    // hence the tolerance.
    Rgba8 half = Px(img, 30, 60);  // red at half opacity over white
    EXPECT_EQ(half.r, 255);
    EXPECT_NEAR(half.g, 128, 2);
    // A tint of 0.5 on red alone halves 255 in the same way, here over black and at full opacity.
    EXPECT_NEAR(Px(img, 230, 60).r, 128, 2);
    device_->Present();
}
}  // namespace

namespace {

// Sorting: layer first, then order in layer, then submission order; later-submitted lower layers stay below.
struct SortCase {
    // Shown when a case fails; the test's own name uses the index instead.
    const char* name;
    const char* firstLayer;
    int firstOrder;
    const char* secondLayer;
    int secondOrder;
    // Whether the rectangle submitted first is the one seen in the overlap.
    bool firstOnTop;
};

class RenderSorting : public RenderDeviceTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(RenderSorting, DecidesWhichOverlapShows) {
    const SortCase& c = GetParam();
    device_->BeginFrame(Color(0, 0, 0));
    // The draw order applies to the draws that follow, so it is set anew before each rectangle.
    device_->SetDrawOrder(device_->SortingLayerIndex(c.firstLayer), c.firstOrder);
    device_->FillRect({100, 100, 100, 100}, Color(1, 0, 0));
    device_->SetDrawOrder(device_->SortingLayerIndex(c.secondLayer), c.secondOrder);
    device_->FillRect({150, 150, 100, 100}, Color(0, 0, 1));
    Bitmap img;
    ASSERT_TRUE(device_->ReadPixels(img));
    // The squares cover 100 to 199 and 150 to 249 on both axes, so (175, 175) lies in the overlap.
    // The two points after it lie in one square each and show that both were drawn.
    EXPECT_EQ(img.At(175, 175), c.firstOnTop ? kRed : kBlue) << c.name;
    EXPECT_EQ(img.At(120, 120), kRed);
    EXPECT_EQ(img.At(230, 230), kBlue);
    device_->Present();
}

// The third case shows that the layer outweighs the order: Numbers at -5 still covers Background
// at 100. In the last, the unknown layer falls back to Default, where order 1 beats 0. GoogleTest
// allows only letters, digits and underscores in a test name, so the cases are named by index.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderSorting,
    ::testing::Values(SortCase{"same key: later on top", "Default", 0, "Default", 0, false},
                      SortCase{"higher layer first", "UI", 0, "Default", 0, true},
                      SortCase{"later lower layer below", "Numbers", -5, "Background", 100, true},
                      SortCase{"higher order first", "Default", 3, "Default", 2, true},
                      SortCase{"negative order below", "Default", -1, "Default", 0, false},
                      SortCase{"unknown layer counts as Default", "NoSuchLayer", 1, "Default", 0, true}),
    [](const ::testing::TestParamInfo<SortCase>& i) { return "Case" + std::to_string(i.index); });

TEST_F(RenderDeviceTest, SortingLayersComeFromData) {
    device_->SetSortingLayers({"Back", "Front"});
    EXPECT_EQ(device_->SortingLayers().front(), "Default");  // always present
    EXPECT_LT(device_->SortingLayerIndex("Back"), device_->SortingLayerIndex("Front"));
    // A name that is not in the list gets Default's index, so a misspelt layer still draws.
    EXPECT_EQ(device_->SortingLayerIndex("Nope"), device_->SortingLayerIndex("Default"));
    // An empty list brings back the built-in layers. This also leaves the shared device as the
    // other tests expect it.
    device_->SetSortingLayers({});
    EXPECT_LT(device_->SortingLayerIndex("Background"), device_->SortingLayerIndex("Default"));
    EXPECT_LT(device_->SortingLayerIndex("Numbers"), device_->SortingLayerIndex("UI"));
}

// The bounding box of pixels that differ from black.
RectF Ink(const Bitmap& img) {
    // Starts inside out, with the minimum at the far edge and the maximum at -1, so that the first
    // inked pixel sets all four values and an x1 still at -1 means none was found.
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Rgba8 p = img.At(x, y);
            // The threshold on the sum of the channels leaves out very faint pixels, which would
            // otherwise widen the box.
            if (p.r + p.g + p.b > 60) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    // Both ends are inclusive, hence the + 1: ink from x 10 to 12 is 3 wide. A picture without ink
    // gives an empty rectangle.
    return x1 < 0 ? RectF{} : RectF{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

TEST_F(RenderDeviceTest, TextDrawsInkPlacedByAlignment) {
    // The size grows with the number of characters, the number of lines and the font size. The
    // factors below are kept under the ideal 5, 2 and 2 to leave room for spacing and rounding.
    const Vec2 wide = device_->MeasureText("12345", 32), narrow = device_->MeasureText("1", 32);
    EXPECT_GT(wide.x, narrow.x * 3);
    EXPECT_GT(device_->MeasureText("1\n2", 32).y, narrow.y * 1.8f);
    EXPECT_GT(device_->MeasureText("12345", 64).x, wide.x * 1.8f);

    // Three pairs are enough to use each horizontal and each vertical alignment once.
    struct Case {
        HAlign h;
        VAlign v;
    } cases[] = {
        {HAlign::Left, VAlign::Top}, {HAlign::Center, VAlign::Middle}, {HAlign::Right, VAlign::Bottom}};
    for (const Case& c : cases) {
        device_->BeginFrame(Color(0, 0, 0));
        device_->DrawText("HEAL 25!", {640, 360}, 40, Color(1, 1, 0), c.h, c.v);
        Bitmap img;
        ASSERT_TRUE(device_->ReadPixels(img));
        const RectF ink = Ink(img);
        // Comes before the alignment checks, since an empty box at (0, 0) would make them fail
        // with misleading numbers.
        ASSERT_GT(ink.w, 100) << "text drew nothing";
        // The pixel font sets each glyph in its cell with up to three of its pixels (8 px here) of side
        // bearing, so the ink edge may stand that far inside the aligned edge.
        const float cx = ink.x + ink.w / 2, cy = ink.y + ink.h / 2;
        if (c.h == HAlign::Left) {
            EXPECT_NEAR(ink.x, 640, 9);
        }
        if (c.h == HAlign::Center) {
            EXPECT_NEAR(cx, 640, 6);
        }
        if (c.h == HAlign::Right) {
            EXPECT_NEAR(ink.x + ink.w, 640, 9);
        }
        // The vertical checks for top and bottom are one-sided: the ink may stand away from the
        // anchor line but may cross it by less than 5 pixels.
        if (c.v == VAlign::Top) {
            EXPECT_GT(ink.y, 355);
        }
        if (c.v == VAlign::Middle) {
            EXPECT_NEAR(cy, 360, 8);
        }
        if (c.v == VAlign::Bottom) {
            EXPECT_LT(ink.y + ink.h, 365);
        }
        device_->Present();
    }
}

TEST_F(RenderDeviceTest, OutlinedTextHasADarkBandAroundItsFill) {
    // White text on a light grey floor: an outline rings the white fill with blue; below half a pixel there
    // is none.
    struct Case {
        float outlinePx;
        bool band;
    };
    // 0.3 lies under the half-pixel limit and must look like no outline at all; 3 is clearly above
    // it.
    for (const Case& c : {Case{0, false}, Case{0.3f, false}, Case{3, true}}) {
        SCOPED_TRACE(c.outlinePx);
        device_->BeginFrame(Color(0.7f, 0.7f, 0.7f));
        device_->DrawTextOutlined("25", {640, 360}, 48, Color(1, 1, 1), Color(0, 0, 1), c.outlinePx,
                                  HAlign::Center, VAlign::Middle);
        Bitmap img;
        ASSERT_TRUE(device_->ReadPixels(img));
        int band = 0, fill = 0;
        // Scans only a box of 160 x 120 pixels around the anchor at (640, 360), where the centred
        // text lies.
        for (int y = 300; y < 420; ++y) {
            for (int x = 560; x < 720; ++x) {
                const Rgba8 p = Px(img, x, y);
                // Counts nearly pure blue for the outline and nearly pure white for the fill. The
                // grey floor is about 178 in each channel and so falls in neither count, as do
                // most blended edge pixels.
                band += p.r < 60 && p.g < 60 && p.b > 200;
                fill += p.r > 240 && p.g > 240 && p.b > 240;
            }
        }
        // Compares two truth values, so a case without a band fails as soon as more than 50 blue
        // pixels turn up.
        EXPECT_EQ(band > 50, c.band) << band << " outline pixels";
        EXPECT_GT(fill, 50) << "the fill is drawn over the band";
        device_->Present();
    }
}

TEST_F(RenderDeviceTest, ManyDistinctGlyphSizesDoNotBreakText) {
    // Far more glyph sizes than the glyph rows hold: the cache starts over and text still draws.
    for (int round = 0; round < 3; ++round) {
        device_->BeginFrame(Color(0, 0, 0));
        // 60 sizes from 20 to 197 with 36 characters each ask for 2160 different glyphs in a
        // single frame.
        for (int size = 20; size < 200; size += 3)
            device_->MeasureText("AbcdefgHIJKLMNOPqrstuvwxyz0123456789", float(size));
        // Drawn in the same frame, right after the cache was overrun, so these glyphs must be
        // available again at once. Three rounds repeat this with a cache that is already full.
        device_->DrawText("OK", {10, 10}, 50, Color(1, 1, 1));
        Bitmap img;
        ASSERT_TRUE(device_->ReadPixels(img));
        EXPECT_GT(Ink(img).w, 40);
        device_->Present();
    }
}

TEST_F(RenderDeviceTest, ChromaticAberrationFringesEdgesAndKeepsTheCentre) {
    // Draws the same picture at a given strength. The white rectangle lies well to the right of
    // the view's centre, because the colour copies drift apart with the distance from it.
    auto frame = [&](float intensity) {
        device_->SetChromaticAberration(intensity);
        device_->BeginFrame(Color(0, 0, 0));
        device_->FillRect({1000, 200, 200, 300}, Color(1, 1, 1));
        // The effect covers what was drawn up to this call, so the green square after it must keep
        // its exact colour.
        device_->FinishWorld();
        device_->FillRect({10, 10, 20, 20}, Color(0, 1, 0));  // UI after the world: untouched
        Bitmap img;
        // A lambda that returns a value cannot use an ASSERT macro, which returns without one.
        EXPECT_TRUE(device_->ReadPixels(img));
        device_->Present();
        return img;
    };
    // The two initialisers run in this order, so the effect is still at full strength afterwards;
    // SetUp turns it off for the next test.
    Bitmap plain = frame(0), shifted = frame(1);
    EXPECT_EQ(plain.At(1100, 350), (Rgba8{255, 255, 255, 255}));
    // Deep inside the rectangle the shifted copies still overlap and add up to white.
    EXPECT_EQ(shifted.At(1100, 350), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(shifted.At(20, 20), kGreen);
    // Just right of the square's right edge, the enlarged red copy shows alone.
    bool fringe = false;
    // The rectangle ends at x 1199. The exact width of the fringe is left open: one pixel with red
    // and no blue in the next 15 is enough.
    for (int x = 1200; x < 1215; ++x) {
        const Rgba8 p = shifted.At(x, 350);
        if (p.r > 200 && p.b < 50) fringe = true;
    }
    EXPECT_TRUE(fringe);
    EXPECT_EQ(plain.At(1205, 350), (Rgba8{0, 0, 0, 255}));
}

TEST_F(RenderDeviceTest, SavesPngOfTheFrame) {
    device_->BeginFrame(Color(0.2f, 0.4f, 0.6f));
    const std::string path = ::testing::TempDir() + "render_frame.png";
    // Has to come before Present, while the frame is still there to be read.
    ASSERT_TRUE(device_->SavePng(path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // 24 bytes reach just far enough: 8 of signature, 8 for the length and name of the first
    // chunk, then width and height with 4 each.
    unsigned char head[24] = {};
    ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
    std::fclose(f);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    // PNG stores numbers with the highest byte first, so 1280 arrives as 0, 0, 5, 0.
    const int w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    const int h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // A path that cannot be written is reported by the return value, and the frame can still be
    // presented afterwards.
    EXPECT_FALSE(device_->SavePng("/nonexistent-dir/x.png"));
    device_->Present();
}

TEST(RenderDeviceAtlas, EveryShippedSpriteDrawsWithItsOwnPixels) {
    SpriteLibrary lib;
    ASSERT_TRUE(lib.LoadDirectory(ShippedAssetsDir() + "/sprites"));
    RenderDeviceOptions o;
    o.headless = true;
    std::string error;
    auto dev = RenderDevice::Create(o, error);
    ASSERT_NE(dev, nullptr) << error;
    ASSERT_TRUE(dev->LoadSprites(lib, error)) << error;
    // Carries on over the frames: each pass of the outer loop fills one picture and goes on with
    // the first sprite that did not fit.
    int next = 0;
    while (next < lib.Count()) {
        // Lay out as many sprites as fit at 1:1 on a black frame, then compare opaque pixels.
        dev->BeginFrame(Color(0, 0, 0));
        std::vector<std::pair<int, Vec2>> placed;
        int x = 0, y = 0, rowH = 0;
        for (; next < lib.Count(); ++next) {
            const Bitmap& b = lib.Get(next).image;
            // Starts a new row below the tallest sprite of the current one. The gap of 2 pixels
            // keeps neighbours from touching.
            if (x + b.width + 2 > 1280) {
                x = 0;
                y += rowH + 2;
                rowH = 0;
            }
            // Leaves the loop without counting this sprite, so the next frame begins with it.
            if (y + b.height > 720) break;
            placed.push_back({next, {float(x), float(y)}});
            // DrawSprite takes the centre, so half the size is added as a fraction: a sprite 7
            // wide at x 0 is centred on 3.5 and its pixels fall exactly on those of the screen.
            dev->DrawSprite(next, {x + b.width / 2.0f, y + b.height / 2.0f},
                            {float(b.width), float(b.height)}, 0, Color(1, 1, 1));
            x += b.width + 2;
            rowH = std::max(rowH, b.height);
        }
        // Also ends the test for a sprite too tall for an empty frame; next would not move on and
        // the outer loop would run forever.
        ASSERT_FALSE(placed.empty());
        Bitmap img;
        ASSERT_TRUE(dev->ReadPixels(img));
        for (const auto& [id, at] : placed) {
            const Bitmap& b = lib.Get(id).image;
            int wrong = 0;
            for (int py = 0; py < b.height; ++py)
                for (int px = 0; px < b.width; ++px) {
                    const Rgba8 want = b.At(px, py);
                    // Pixels that are not fully opaque are blended with the black background and
                    // cannot be compared directly.
                    if (want.a != 255) continue;
                    const Rgba8 got = img.At(int(at.x) + px, int(at.y) + py);
                    // Allows 2 steps per channel for rounding on the way through the graphics
                    // driver.
                    if (std::abs(got.r - want.r) > 2 || std::abs(got.g - want.g) > 2 ||
                        std::abs(got.b - want.b) > 2)
                        ++wrong;
                }
            EXPECT_EQ(wrong, 0) << lib.Get(id).name;
        }
        dev->Present();
    }
}

TEST(RenderDeviceView, LetterboxesToSixteenByNine) {
    RenderDeviceOptions o;
    o.headless = true;
    o.width = 1000;
    o.height = 1000;
    std::string error;
    auto dev = RenderDevice::Create(o, error);
    ASSERT_NE(dev, nullptr) << error;
    // A width of 1000 gives a height of 562.5 at 16:9, cut to 562. The remaining 438 rows are
    // split into bars of 219 above and below.
    const RectF v = dev->View();
    EXPECT_FLOAT_EQ(v.w, 1000);
    EXPECT_FLOAT_EQ(v.h, 562);
    EXPECT_FLOAT_EQ(v.y, 219);
    // The interface is laid out for a height of 720, so its scale here is about 0.78.
    EXPECT_NEAR(dev->UiScale(), 562.0f / 720, 1e-4);
    // Row 219 of the window is the first row of the view.
    const Vec2 p = dev->WindowToView({500, 219});
    EXPECT_NEAR(p.x, 500, 0.5f);
    EXPECT_NEAR(p.y, 0, 0.5f);
    dev->BeginFrame(Color(1, 0, 0));
    dev->FillRect({0, 0, 10, 10}, Color(0, 0, 1));  // view coordinates: the view's top-left
    Bitmap img;
    // Reads the whole output, bars included, so the points below are in window coordinates: (5,
    // 224) is (5, 5) in the view, inside the blue square, while (5, 214) lies in the upper bar.
    ASSERT_TRUE(dev->ReadPixels(img));
    EXPECT_EQ(img.At(500, 100), (Rgba8{0, 0, 0, 255}));  // bar above the view
    EXPECT_EQ(img.At(500, 900), (Rgba8{0, 0, 0, 255}));  // bar below
    EXPECT_EQ(img.At(500, 500), kRed);
    EXPECT_EQ(img.At(5, 224), kBlue);
    EXPECT_EQ(img.At(5, 214), (Rgba8{0, 0, 0, 255}));
}

TEST(RenderDeviceSoftware, DrawsTheSameThroughTheFallback) {
    RenderDeviceOptions o;
    o.headless = true;
    // Asks for the software renderer even where a graphics driver is present, so the fallback is
    // covered on every machine.
    o.forceSoftware = true;
    std::string error;
    auto dev = RenderDevice::Create(o, error);
    ASSERT_NE(dev, nullptr) << error;
    EXPECT_TRUE(dev->IsSoftware());
    dev->BeginFrame(Color(0, 0, 0));
    dev->FillRect({100, 100, 50, 50}, Color(1, 0, 0));
    dev->DrawText("x", {300, 300}, 30, Color(1, 1, 1));
    Bitmap img;
    ASSERT_TRUE(dev->ReadPixels(img));
    EXPECT_EQ(img.At(120, 120), kRed);
}

}  // namespace

namespace {

struct FitCase {
    int width, height;                // asked for (a stored window size)
    int displayWidth, displayHeight;  // 0: unknown
    // The size expected back, each side bounded on its own: 3000 x 500 on a 1280 x 720 display
    // becomes 1280 x 500, and the shape is not kept.
    int fitWidth, fitHeight;
    bool changed;
};

TEST(RenderDeviceFit, AWindowSizeIsBoundedByTheDisplay) {
    // The bounds are 320 x 180 at the least and the display at the most, or 16384 a side if the
    // display is unknown. Where they conflict, the least size wins. The smallest int is written as
    // a subtraction because its positive value does not fit in an int.
    const FitCase cases[] = {
        {1280, 720, 1920, 1080, 1280, 720, false},
        {1920, 1080, 1920, 1080, 1920, 1080, false},
        {2147483647, 2147483647, 1920, 1048, 1920, 1048, true},
        {16384, 16384, 1280, 720, 1280, 720, true},
        {3000, 500, 1280, 720, 1280, 500, true},
        {100, 50, 1280, 720, 320, 180, true},
        {-5, -2147483647 - 1, 1280, 720, 320, 180, true},
        {2147483647, 2147483647, 0, 0, 16384, 16384, true},  // a display of unknown size
        {1280, 720, 200, 100, 320, 180, true},               // never below the least window
    };
    for (const FitCase& c : cases) {
        // FitToDisplay changes the sizes in place, so it works on copies and the case keeps the
        // values asked for.
        int w = c.width, h = c.height;
        EXPECT_EQ(RenderDevice::FitToDisplay(w, h, c.displayWidth, c.displayHeight), c.changed)
            << c.width << " x " << c.height;
        EXPECT_EQ(w, c.fitWidth) << c.width << " x " << c.height;
        EXPECT_EQ(h, c.fitHeight) << c.width << " x " << c.height;
    }
}

}  // namespace

namespace {

// The headless backend has no window: the window calls leave it as it was opened.
TEST(RenderDeviceBackends, AHeadlessTargetIgnoresTheWindowCalls) {
    RenderDeviceOptions o;
    o.headless = true;
    o.width = 640;
    o.height = 360;
    // Asked for at opening and again by the calls below, yet IsFullscreen must stay false.
    o.fullscreen = true;
    std::string error;
    auto dev = RenderDevice::Create(o, error);
    ASSERT_NE(dev, nullptr) << error;
    Bitmap icon(4, 4);
    dev->Show();
    dev->SetIcon(icon);
    dev->SetWindowSize(1920, 1080);
    dev->SetFullscreen(true);
    dev->ToggleFullscreen();
    EXPECT_TRUE(dev->IsHeadless());
    EXPECT_FALSE(dev->IsFullscreen());
    EXPECT_FALSE(dev->IsMinimized());
    // A target without a window counts as focused and not minimised, so code that waits for either
    // state keeps running.
    EXPECT_TRUE(dev->HasFocus());
    EXPECT_EQ(dev->WindowId(), 0u);
    EXPECT_EQ(dev->RefusedWindowSize().x, 0);
    // Still the size it was opened with, although SetWindowSize asked for 1920 x 1080.
    EXPECT_EQ(dev->OutputSize().x, 640);
    EXPECT_EQ(dev->OutputSize().y, 360);
    EXPECT_EQ(dev->WindowSize().x, 640);
    EXPECT_EQ(dev->WindowSize().y, 360);
}

// Once SDL's video runs on the offscreen driver there is no display: a window is refused with a message that
// says what to do, instead of a window nobody sees.
TEST(RenderDeviceBackends, AWindowWithoutADisplayIsRefusedWithAHint) {
    RenderDeviceOptions headless;
    headless.headless = true;
    std::string error;
    // Opened first and kept until the end of the test, so that the video driver is already the
    // offscreen one when the window is asked for.
    auto offscreen = RenderDevice::Create(headless, error);
    ASSERT_NE(offscreen, nullptr) << error;
    RenderDeviceOptions window;
    // Hidden is not the same as headless: this still asks for a real window, just one that is not
    // shown.
    window.hidden = true;
    auto dev = RenderDevice::Create(window, error);
    // A refusal comes back as a null device with the reason in error, not as an exception.
    EXPECT_EQ(dev, nullptr);
    EXPECT_NE(error.find("no display to open a window on"), std::string::npos) << error;
    EXPECT_NE(error.find("run with --headless"), std::string::npos) << error;
}

}  // namespace
