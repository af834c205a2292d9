/*
 * Renders small UI trees through a headless device and checks the pixels that come back, so
 * layout, tint, fill, text and letterbox rules are judged by what reaches the frame. A test hangs
 * its objects under the fixture's canvas, calls Frame to draw and read back, then compares chosen
 * pixels with Near or measures where the ink lies. The shared device is 1280 x 720, so rectangle
 * coordinates and output pixels coincide; tests of other window sizes open their own device and
 * scale the coordinates. The device and the sprite library are static and outlive a single test,
 * while the world is new for each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/render/RenderDevice.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiTestScene.h"
#include "support/TestWorld.h"

namespace {

using uitest::MakeCanvas;
using uitest::MakeRect;

// One headless device for the suite; each test builds a small canvas, draws one frame and reads pixels.
class UiRendererTest : public ::testing::Test {
protected:
    // googletest calls this once before the first test of a suite. The parameterised fixtures
    // inherit it, so it runs again for each of them. The sprites must be in the library before
    // Open, which loads the library into the device it creates.
    static void SetUpTestSuite() {
        Sprite white;
        white.name = "white";
        white.image = Bitmap(8, 8);
        // Opaque white leaves a multiplying tint unchanged, so a pixel of this sprite shows the
        // image's own colour.
        for (Rgba8& p : white.image.pixels) p = {255, 255, 255, 255};
        library_.Add(white);
        Sprite wide;
        wide.name = "wide";
        // Twice as wide as it is high, which gives the aspect test something to letterbox.
        wide.image = Bitmap(16, 8);
        for (Rgba8& p : wide.image.pixels) p = {255, 255, 255, 255};
        library_.Add(wide);
        // A 16 x 16 frame: a white border two pixels thick around a red middle.
        Sprite frame;
        frame.name = "frame";
        frame.image = Bitmap(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Columns and rows 0, 1, 14 and 15 are border, which leaves a 12 x 12 middle.
                const bool edge = x < 2 || y < 2 || x >= 14 || y >= 14;
                frame.image.pixels[size_t(y * 16 + x)] =
                    edge ? Rgba8{255, 255, 255, 255} : Rgba8{255, 0, 0, 255};
            }
        library_.Add(frame);
        // The raw static pointer takes ownership here, and TearDownTestSuite deletes it. A failed
        // Open leaves it null, which SetUp turns into a failure of each test.
        device_ = Open(1280, 720).release();
    }
    static void TearDownTestSuite() {
        delete device_;
        device_ = nullptr;
    }
    // Creates a headless device of the given size with the library loaded. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value, so a caller must test the
    // pointer itself before drawing.
    static std::unique_ptr<RenderDevice> Open(int w, int h) {
        RenderDeviceOptions o;
        o.headless = true;
        o.width = w;
        o.height = h;
        std::string error;
        auto dev = RenderDevice::Create(o, error);
        EXPECT_NE(dev, nullptr) << error;
        if (dev) {
            // A failed load is reported, but the device is still returned.
            EXPECT_TRUE(dev->LoadSprites(library_, error)) << error;
        }
        return dev;
    }
    // A fatal failure in SetUp makes googletest skip the test body, so the tests may dereference
    // device_ without a check.
    void SetUp() override { ASSERT_NE(device_, nullptr); }

    // Draws the scene's canvases over a black world and reads the frame back.
    Bitmap Frame(RenderDevice& dev) {
        // Nothing is drawn between BeginFrame and FinishWorld, so a pixel that no canvas touches
        // stays black. The tests rely on that for their "nothing here" probes.
        dev.BeginFrame(Color(0, 0, 0));
        dev.FinishWorld();
        DrawCanvases(world.scene(), dev);
        Bitmap out;
        // The pixels are read after the canvases are drawn and before Present ends the frame.
        EXPECT_TRUE(dev.ReadPixels(out));
        dev.Present();
        return out;
    }
    Bitmap Frame() { return Frame(*device_); }

    // Adds an image at r, in view pixels from the top-left corner. A null parent means the
    // fixture's canvas; another parent must have its top-left corner at the view's, because
    // MakeRect measures from the parent's corner.
    Image* AddImage(RectF r, Color c, const std::string& sprite = "", GameObject* parent = nullptr) {
        Image* img = MakeRect(world.scene(), parent ? parent : canvas, "Image", r)->AddComponent<Image>();
        img->color = c;
        img->sprite = sprite;
        return img;
    }

    // Compares each colour channel on its own and ignores alpha. With the default tolerance an
    // expected 92 accepts 86 to 98, which absorbs rounding in blending.
    static bool Near(Rgba8 p, int r, int g, int b, int tolerance = 6) {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
               std::abs(p.b - b) <= tolerance;
    }

    TestWorld world;
    // Must stay below world: members are initialised in order of declaration, and this initialiser
    // uses world.scene().
    GameObject* canvas = MakeCanvas(world.scene(), "Canvas");
    static RenderDevice* device_;
    static SpriteLibrary library_;
};
RenderDevice* UiRendererTest::device_ = nullptr;
SpriteLibrary UiRendererTest::library_;

const Color kRed{1, 0, 0, 1};

// The image covers x 100 to 299 and y 100 to 199. The probes lie one or two pixels to either side
// of its edges, so a shifted or wrongly sized rectangle fails.
TEST_F(UiRendererTest, PlainImageFillsItsRectangle) {
    AddImage({100, 100, 200, 100}, kRed);
    const Bitmap f = Frame();
    EXPECT_TRUE(Near(f.At(101, 101), 255, 0, 0));
    EXPECT_TRUE(Near(f.At(298, 198), 255, 0, 0));
    EXPECT_TRUE(Near(f.At(98, 150), 0, 0, 0));
    EXPECT_TRUE(Near(f.At(200, 202), 0, 0, 0));
}

// One fill setting and the probes that must be red under it. The flags are compared for equality,
// so false demands that the point is not red.
struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    // Probes inside the 200 x 200 rectangle at (100, 100): the quadrants and the middle of each half.
    bool topLeft, topRight, bottomLeft, bottomRight;
};

class UiFills : public UiRendererTest, public ::testing::WithParamInterface<FillCase> {};

// The probes sit at 140 and 260 on both axes, 60 pixels from the centre lines at 200. A half fill
// ends at 200, so no probe falls on a boundary.
TEST_P(UiFills, ShowOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    Image* img = AddImage({100, 100, 200, 200}, kRed, "white");
    // The component stores the method as an int, hence the cast.
    img->fillMethod = int(c.method);
    img->fillAmount = c.amount;
    const Bitmap f = Frame();
    auto red = [&](int x, int y) { return Near(f.At(x, y), 255, 0, 0); };
    EXPECT_EQ(red(140, 140), c.topLeft);
    EXPECT_EQ(red(260, 140), c.topRight);
    EXPECT_EQ(red(140, 260), c.bottomLeft);
    EXPECT_EQ(red(260, 260), c.bottomRight);
}

// The radial rows show the fill growing clockwise from the top: a quarter is the top right, a half
// adds the bottom right, three quarters add the bottom left. The last argument makes each row's
// name part of the test's name, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiFills,
    ::testing::Values(
        FillCase{"NoFillIgnoresTheAmount", FillMethod::None, 0.1f, true, true, true, true},
        FillCase{"HorizontalShowsTheLeft", FillMethod::Horizontal, 0.5f, true, false, true, false},
        FillCase{"VerticalShowsTheBottom", FillMethod::Vertical, 0.5f, false, false, true, true},
        FillCase{"RadialQuarterIsTopRight", FillMethod::Radial360, 0.25f, false, true, false, false},
        FillCase{"RadialHalfIsTheRightSide", FillMethod::Radial360, 0.5f, false, true, false, true},
        FillCase{"RadialThreeQuarters", FillMethod::Radial360, 0.75f, false, true, true, true},
        FillCase{"EmptyShowsNothing", FillMethod::Radial360, 0, false, false, false, false},
        FillCase{"FullShowsAll", FillMethod::Vertical, 1, true, true, true, true}),
    [](const auto& tp) { return tp.param.name; });

// The first image leaves preserveAspect alone, so this test also pins its default to on. The kept
// sprite spans y 125 to 175: the probe at y 110 is in the gap above it, while the same height in
// the stretched image is white.
TEST_F(UiRendererTest, PreservedAspectLetterboxesTheSpriteInItsRectangle) {
    Image* kept = AddImage({100, 100, 100, 100}, Color(1, 1, 1, 1), "wide");
    Image* stretched = AddImage({300, 100, 100, 100}, Color(1, 1, 1, 1), "wide");
    stretched->preserveAspect = false;
    const Bitmap f = Frame();
    // The 2:1 sprite is 100 x 50 in the middle of the kept rectangle.
    EXPECT_TRUE(Near(f.At(150, 110), 0, 0, 0));
    EXPECT_TRUE(Near(f.At(150, 150), 255, 255, 255));
    EXPECT_TRUE(Near(f.At(350, 110), 255, 255, 255));
    (void)kept;
}

TEST_F(UiRendererTest, ButtonsTintTheirImageAndShrinkWhileHeld) {
    Button* rest = uitest::MakeButton(world.scene(), canvas, "Rest", {100, 100, 100, 100});
    Button* held = uitest::MakeButton(world.scene(), canvas, "Held", {300, 100, 100, 100});
    Button* locked = uitest::MakeButton(world.scene(), canvas, "Locked", {500, 100, 100, 100});
    // Sets the held state directly, with no touch or pointer input.
    held->SetHeld(true);
    locked->interactable = false;
    const Bitmap f = Frame();
    EXPECT_TRUE(Near(f.At(150, 150), 255, 255, 255));
    // 191 is 0.75 of 255: the held tint multiplied into the white image.
    EXPECT_TRUE(Near(f.At(350, 150), 191, 191, 191));
    // Disabled colour 0.6 at opacity 0.6 over black.
    EXPECT_TRUE(Near(f.At(550, 150), 92, 92, 92));
    // Held: drawn 6% smaller about its centre, so its edge pixels show the background.
    EXPECT_TRUE(Near(f.At(301, 150), 0, 0, 0));
    // 6% off 100 pixels leaves 94, so the held button spans about 303 to 397 and x 301 falls in
    // the gap. The resting button is white at the same offset, which ties the gap to the held
    // state.
    EXPECT_TRUE(Near(f.At(101, 150), 255, 255, 255));
    // The image keeps its own colour: the tint multiplies it.
    rest->GetComponent<Image>()->color = kRed;
    // The button is at rest, where its tint is white, so the image's red comes through unchanged.
    const Bitmap g = Frame();
    EXPECT_TRUE(Near(g.At(150, 150), 255, 0, 0));
}

// The turned bar is centred on (200, 200), so upright it covers x 180 to 220 and y 100 to 300. It
// turns about its rectangle's centre even though MakeRect puts the pivot in the top-left corner.
// The filled bar has the same rotation but keeps x 500 to 700, of which the half fill shows 500 to
// 600.
TEST_F(UiRendererTest, AWholeImageTurnsWithItsObjectAndAFilledOneStaysUpright) {
    // 200 x 40 bars about their centres: the first turned a quarter, the second half filled and turned too.
    Image* turned = AddImage({100, 180, 200, 40}, kRed, "white");
    // The sprite is square. With its aspect kept it would be drawn as a 40 x 40 square, and a
    // quarter turn would not show.
    turned->preserveAspect = false;
    turned->gameObject()->SetLocalRotation(90);
    Image* filled = AddImage({500, 180, 200, 40}, kRed, "white");
    filled->preserveAspect = false;
    filled->fillMethod = int(FillMethod::Horizontal);
    filled->fillAmount = 0.5f;
    filled->gameObject()->SetLocalRotation(90);
    const Bitmap f = Frame();
    EXPECT_TRUE(Near(f.At(200, 110), 255, 0, 0)) << "the turned bar stands upright";
    EXPECT_TRUE(Near(f.At(200, 290), 255, 0, 0));
    EXPECT_TRUE(Near(f.At(120, 200), 0, 0, 0)) << "and no longer lies across";
    EXPECT_TRUE(Near(f.At(520, 200), 255, 0, 0)) << "the filled bar keeps its left half";
    EXPECT_TRUE(Near(f.At(680, 200), 0, 0, 0));
}

// Opacity multiplies down the tree. Under the panel alone 255 becomes 128; under panel and inner
// group it is 0.5 x 0.5 x 255, about 64. The slider is included because it draws its colours
// itself, without an Image.
TEST_F(UiRendererTest, ACanvasGroupFadesEverythingBelowItAndGroupsMultiply) {
    GameObject* panel = MakeRect(world.scene(), canvas, "Panel", {0, 0, 1280, 720});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    AddImage({100, 100, 100, 100}, kRed, "", panel);
    GameObject* bar = MakeRect(world.scene(), panel, "Bar", {300, 100, 200, 40});
    Slider* s = bar->AddComponent<Slider>();
    // A full slider, so the probe in the middle of the bar lands on the fill colour.
    s->value = s->maxValue;
    s->fillColor = Color(0, 1, 0, 1);
    // Covers the whole view like its parent, so the image inside it can still be placed in view
    // coordinates.
    GameObject* inner = MakeRect(world.scene(), panel, "Inner", {0, 0, 1280, 720});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    AddImage({600, 100, 100, 100}, Color(0, 0, 1, 1), "", inner);
    AddImage({800, 100, 100, 100}, kRed);  // outside the groups
    Bitmap f = Frame();
    EXPECT_TRUE(Near(f.At(150, 150), 128, 0, 0, 10));
    EXPECT_TRUE(Near(f.At(400, 120), 0, 128, 0, 10));
    EXPECT_TRUE(Near(f.At(650, 150), 0, 0, 64, 10));
    EXPECT_TRUE(Near(f.At(850, 150), 255, 0, 0));
    // Zero on the outer group hides the inner group's image too, since 0 x 0.5 is still 0.
    panel->GetComponent<CanvasGroup>()->alpha = 0;
    f = Frame();
    EXPECT_TRUE(Near(f.At(150, 150), 0, 0, 0));
    EXPECT_TRUE(Near(f.At(650, 150), 0, 0, 0));
}

// The bar covers x 100 to 500. A value of 50 out of 200 fills a quarter, up to x 200, so x 150
// shows the fill and x 400 the back colour.
TEST_F(UiRendererTest, SliderShowsItsValueInFillColourOrThroughItsFillImage) {
    GameObject* bar = MakeRect(world.scene(), canvas, "Bar", {100, 300, 400, 20});
    Slider* s = bar->AddComponent<Slider>();
    s->maxValue = 200;
    s->value = 50;
    s->fillColor = kRed;
    s->backColor = Color(0, 0, 1, 1);
    Bitmap f = Frame();
    EXPECT_TRUE(Near(f.At(150, 310), 255, 0, 0));
    EXPECT_TRUE(Near(f.At(400, 310), 0, 0, 255));

    // The empty rectangle leaves sizeDelta at zero. Once the anchors below stretch from corner to
    // corner, the image is exactly as large as the bar.
    Image* fill = AddImage({0, 0, 0, 0}, Color(0, 1, 0, 1), "", bar);
    fill->gameObject()->name = "Fill";
    UIRect* fr = fill->GetComponent<UIRect>();  // stretched over the bar
    fr->anchorMin = {0, 0};
    fr->anchorMax = {1, 1};
    fr->anchoredPosition = {0, 0};
    // From here the fill takes the image's green instead of fillColor's red, so the colour tells
    // which of the two was drawn.
    s->fillImage = fill;
    s->value = 300;  // beyond the maximum: full
    f = Frame();
    EXPECT_TRUE(Near(f.At(490, 310), 0, 255, 0));
    // 100 of 200 is half, so the fill ends at x 300, between the two probes.
    s->value = 100;
    f = Frame();
    EXPECT_TRUE(Near(f.At(250, 310), 0, 255, 0));
    EXPECT_TRUE(Near(f.At(350, 310), 0, 0, 255));
    // The boss bar empties by making the fill image transparent.
    fill->color = Color(0, 0, 0, 0);
    // The probe must be the blue back colour. Red would mean that the slider had fallen back to
    // fillColor while a fill image is set.
    f = Frame();
    EXPECT_TRUE(Near(f.At(250, 310), 0, 0, 255));
}

// Alignment 0 is left and 2 is right. The rectangle is far wider than the word, so its ink stays
// near one side and the other side must be dark.
TEST_F(UiRendererTest, TextIsDrawnInsideItsRectangleByAlignment) {
    UIText* left = MakeRect(world.scene(), canvas, "Left", {100, 400, 600, 60})->AddComponent<UIText>();
    left->text = "HELLO";
    left->alignment = 0;
    const Bitmap f = Frame();
    // Tells whether a column range holds a bright pixel within the rectangle's height. It reads
    // the first frame only, so the second one is scanned by the loop further down.
    auto lit = [&](int x0, int x1) {
        for (int y = 400; y < 460; ++y)
            for (int x = x0; x < x1; ++x)
                if (f.At(x, y).r > 128) return true;
        return false;
    };
    EXPECT_TRUE(lit(100, 250));
    EXPECT_FALSE(lit(450, 700));
    left->alignment = 2;
    const Bitmap g = Frame();
    bool right = false, leftSide = false;
    for (int y = 400; y < 460; ++y) {
        for (int x = 100; x < 700; ++x) {
            if (g.At(x, y).r <= 128) continue;
            (x >= 550 ? right : leftSide) = true;
        }
    }
    EXPECT_TRUE(right);
    EXPECT_FALSE(leftSide);
}

// Where a text drew its ink: the bounding box of lit pixels in the whole frame (empty when nothing is lit).
struct Ink {
    // The box starts inside out, so the first lit pixel sets all four sides. With no lit pixel x1
    // stays -1, which is what any() tests.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool any() const { return x1 >= 0; }
    // x1 and y1 are the last lit pixels, while the rectangle's right and bottom edges are
    // exclusive, hence the strict comparison. An empty box can pass this check, so callers assert
    // any() first.
    bool Within(const RectF& r) const { return x0 >= r.x && y0 >= r.y && x1 < r.x + r.w && y1 < r.y + r.h; }
};
// Reads only the red channel, over the black ground that Frame draws. The low threshold counts
// soft glyph edges as ink, which makes the "stays inside" checks stricter.
Ink InkOf(const Bitmap& f) {
    Ink ink;
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            if (f.At(x, y).r <= 60) continue;
            ink.x0 = std::min(ink.x0, x);
            ink.y0 = std::min(ink.y0, y);
            ink.x1 = std::max(ink.x1, x);
            ink.y1 = std::max(ink.y1, y);
        }
    }
    return ink;
}

// The fit cases need this to be much wider than 400 pixels at size 32, so that it spills out or
// has to wrap.
const char* const kLongTitle = "TRY IT AGAIN, AND WHEN YOU FUCK IT UP AGAIN, TRY IT ONE MORE TIME! :D";

// The settings of one text and three separate expectations: where the ink lies, how many lines
// there are and which size was used.
struct FitCase {
    const char* name;
    const char* text;
    RectF rect;
    float fontSize;
    bool wrap, bestFit;
    int alignment;
    bool inside;    // no ink outside the rectangle
    bool oneLine;   // laid out as a single line (else several)
    bool fullSize;  // drawn at fontSize (else smaller)
};

class UiTextFit : public UiRendererTest, public ::testing::WithParamInterface<FitCase> {};

// Checks one text in two ways: by the pixels drawn, and by the layout that the text reports.
// Reading both catches a correct layout that is drawn in the wrong place.
TEST_P(UiTextFit, LaysTheTextOutInItsRectangle) {
    const FitCase& c = GetParam();
    UIText* t = MakeRect(world.scene(), canvas, "Text", c.rect)->AddComponent<UIText>();
    t->text = c.text;
    t->fontSize = c.fontSize;
    t->wrap = c.wrap;
    t->bestFit = c.bestFit;
    t->alignment = c.alignment;
    const Bitmap f = Frame();
    const Ink ink = InkOf(f);
    ASSERT_TRUE(ink.any());
    EXPECT_EQ(ink.Within(c.rect), c.inside)
        << "ink " << ink.x0 << "," << ink.y0 << " .. " << ink.x1 << "," << ink.y1;
    // Asked for the same width and height that were just drawn, so the lines and sizes describe
    // the ink measured above.
    const UIText::Layout& l = t->LayoutFor(*device_, {c.rect.w, c.rect.h}, 1);
    EXPECT_EQ(l.lines.size() == 1, c.oneLine) << l.lines.size() << " lines";
    if (c.fullSize) {
        EXPECT_EQ(l.sizePx, c.fontSize);
    } else {
        EXPECT_LT(l.sizePx, c.fontSize);
        // Shrinking has a floor: bestFit must not go below minFontSize.
        EXPECT_GE(l.sizePx, t->minFontSize);
    }
    if (c.inside) {
        // The block sits in the middle: the space above and below the ink differs by less than a line.
        const float above = float(ink.y0) - c.rect.y, below = c.rect.y + c.rect.h - float(ink.y1 + 1);
        // y1 is the last lit row, so the space below starts at y1 + 1. Ink on rows 320 to 339 in a
        // rectangle from 300 to 360 leaves 20 above and 20 below. A difference under one line is
        // allowed because ink does not fill its line's height evenly.
        EXPECT_LT(std::abs(above - below), l.lineSkipPx) << above << " above, " << below << " below";
    }
    if (c.inside && !c.oneLine && c.alignment == 0) {
        // The 8 pixels leave room for the blank space that a glyph carries on its left side.
        EXPECT_LT(ink.x0, c.rect.x + 8) << "left-aligned lines start at the left edge";
    }
}

// After the font size the values are wrap, bestFit, alignment, inside, oneLine and fullSize. Wrap
// alone breaks lines and keeps the size, bestFit alone keeps one line and shrinks it, and together
// they may do both. A short text must come through both unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiTextFit,
    ::testing::Values(
        // Without help the long title runs out of its rectangle: the probe sees ink outside.
        FitCase{"PlainLongLineSpillsOut",
                kLongTitle,
                {440, 300, 400, 60},
                32,
                false,
                false,
                1,
                false,
                true,
                true},
        FitCase{"WrappedLongTextStaysInside",
                kLongTitle,
                {440, 200, 400, 300},
                32,
                true,
                false,
                1,
                true,
                false,
                true},
        FitCase{"WrappedLeftAlignedStaysInside",
                kLongTitle,
                {440, 200, 400, 300},
                32,
                true,
                false,
                0,
                true,
                false,
                true},
        FitCase{"BestFitShrinksALongLine",
                kLongTitle,
                {240, 300, 800, 60},
                48,
                false,
                true,
                1,
                true,
                true,
                false},
        FitCase{"WrapAndBestFitInAShortBanner",
                kLongTitle,
                {240, 300, 800, 76},
                64,
                true,
                true,
                1,
                true,
                false,
                false},
        FitCase{"ShortTextKeepsItsSize", "RIP", {440, 300, 400, 80}, 48, true, true, 1, true, true, true},
        // A word longer than the whole width cannot be broken: it keeps a line of its own, and bestFit
        // shrinks it.
        FitCase{"OverlongWordIsShrunk",
                "SUPERCALIFRAGILISTIC OK",
                {540, 300, 200, 120},
                40,
                true,
                true,
                1,
                true,
                false,
                false}),
    [](const auto& tp) { return tp.param.name; });

// A margin keeps a fitted title off the rectangle's side edges (a banner as wide as the screen) without
// changing the rectangle that the banner's image fills.
TEST_F(UiRendererTest, AMarginKeepsAFittedTextOffTheSideEdges) {
    const RectF banner{0, 300, 1280, 110};
    UIText* t = MakeRect(world.scene(), canvas, "Banner", banner)->AddComponent<UIText>();
    t->text = "UPGRADE YOUR WEAPON AND TEACH THAT SQUARE WHO COMMANDS! :D";
    t->fontSize = 64;
    t->wrap = true;
    t->bestFit = true;
    const Ink tight = InkOf(Frame());
    ASSERT_TRUE(tight.any());
    // Changing the margin alone must be enough to lay the text out again on the next frame.
    t->margin = 40;
    const Ink kept = InkOf(Frame());
    ASSERT_TRUE(kept.any());
    // 40 pixels off each side leave 1200 of 1280, so the ink must lie from x 40 up to, but not
    // including, 1240.
    EXPECT_TRUE(kept.Within({40, banner.y, banner.w - 80, banner.h}))
        << "ink " << kept.x0 << " .. " << kept.x1;
    // Keeps the check above meaningful: the same text without a margin does enter the strip that
    // the margin clears.
    EXPECT_LT(tight.x0, 40) << "without the margin the fitted line reaches nearer the edge";
}

TEST_F(UiRendererTest, TextLayoutIsKeptUntilTheTextOrItsRectangleChanges) {
    // 100 px high: one line of the display font at 64 px fits (its line is taller than its em).
    GameObject* o = MakeRect(world.scene(), canvas, "Text", {240, 300, 800, 100});
    UIText* t = o->AddComponent<UIText>();
    t->text = kLongTitle;
    t->fontSize = 64;
    t->wrap = t->bestFit = true;
    Frame();
    Frame();
    // Two frames but one layout: the second frame reused the first one's result.
    EXPECT_EQ(t->layoutsComputed(), 1);
    t->text = "RIP";
    Frame();
    EXPECT_EQ(t->layoutsComputed(), 2);
    // This query must be answered from the kept layout. If it computed a new one, the count after
    // the next frame would be 4 and not 3.
    EXPECT_EQ(t->LayoutFor(*device_, {800, 100}, 1).sizePx, 64);
    // The text is unchanged here; the new height alone must cause a new layout.
    o->GetComponent<UIRect>()->sizeDelta = {800, 40};
    Frame();
    EXPECT_EQ(t->layoutsComputed(), 3);
    EXPECT_LT(t->LayoutFor(*device_, {800, 40}, 1).sizePx, 64) << "a lower rectangle shrinks the text";
    // The size limit is part of what a layout depends on, so changing it also counts as a change.
    t->minFontSize = 60;
    Frame();
    EXPECT_EQ(t->layoutsComputed(), 4);
    EXPECT_EQ(t->LayoutFor(*device_, {800, 40}, 1).sizePx, 60) << "never below minFontSize";
    Frame();
    EXPECT_EQ(t->layoutsComputed(), 4);
}

TEST_F(UiRendererTest, JoystickKnobFollowsTheDeflection) {
    Joystick* j = uitest::MakeStick(world.scene(), canvas, "Stick", {900, 300, 200, 200}, 1, false);
    j->baseSprite = "";
    j->knobSprite = "";
    Bitmap f = Frame();
    EXPECT_GT(f.At(1000, 400).r, 150);  // the knob at rest in the middle
    EXPECT_LT(f.At(1080, 400).r, 60);
    j->SetInput({0.8f, 0});
    f = Frame();
    EXPECT_LT(f.At(1000, 400).r, 60);
    EXPECT_GT(f.At(1080, 400).r, 150);
}

TEST_F(UiRendererTest, CanvasesDrawBySortingOrderAndHiddenThingsAreNotDrawn) {
    // Front is created first but has the higher order. Drawing in order of creation would put red
    // on top, so green proves the sort.
    GameObject* front = MakeCanvas(world.scene(), "Front", 3);
    GameObject* back = MakeCanvas(world.scene(), "Back", -3);
    AddImage({100, 100, 100, 100}, Color(0, 1, 0, 1), "", front);
    AddImage({100, 100, 100, 100}, kRed, "", back);
    Image* off = AddImage({300, 100, 100, 100}, kRed);
    // Two ways to hide an image: disabling the component here, and deactivating its whole object
    // below. Neither may draw.
    off->SetEnabled(false);
    Image* hidden = AddImage({500, 100, 100, 100}, kRed);
    hidden->gameObject()->SetActive(false);
    const Bitmap f = Frame();
    EXPECT_TRUE(Near(f.At(150, 150), 0, 255, 0));
    EXPECT_TRUE(Near(f.At(350, 150), 0, 0, 0));
    EXPECT_TRUE(Near(f.At(550, 150), 0, 0, 0));
}

// A window size with two output pixels, worked out by hand from the view's scale and offset.
struct SizeCase {
    const char* name;
    int width, height;
    int insideX, insideY;    // output pixel inside the image at reference (100, 100, 200, 100)
    int outsideX, outsideY;  // output pixel just outside it, or in a letterbox bar
};

class UiAtWindowSizes : public UiRendererTest, public ::testing::WithParamInterface<SizeCase> {};

// The half-transparent blue is added last and so is drawn over the red, giving (128, 0, 128)
// inside the image and (0, 0, 128) in the rest of the view.
TEST_P(UiAtWindowSizes, ScalesIntoTheLetterboxedView) {
    const SizeCase& c = GetParam();
    // The shared device is fixed at 1280 x 720, so another window size needs its own device.
    auto dev = Open(c.width, c.height);
    ASSERT_NE(dev, nullptr);
    AddImage({100, 100, 200, 100}, kRed);
    AddImage({0, 0, 1280, 720}, Color(0, 0, 1, 0.5f));  // the whole view, half see-through
    const Bitmap f = Frame(*dev);
    EXPECT_EQ(f.width, c.width);
    EXPECT_TRUE(Near(f.At(c.insideX, c.insideY), 128, 0, 128, 8));
    // Two results are accepted because the outside point may be in the view or in a bar. (460,
    // 290) in the wide window is in the view and blue, while (500, 100) in the tall one lies above
    // the view's top at y 219 and is black.
    EXPECT_TRUE(Near(f.At(c.outsideX, c.outsideY), 0, 0, 128, 8) ||
                Near(f.At(c.outsideX, c.outsideY), 0, 0, 0));
}

// 1920 x 1080: scale 1.5, the image covers 150..450 x 150..300. 1000 x 1000: scale 0.78, view from y 219,
// the image covers 78..234 x 297..375.
INSTANTIATE_TEST_SUITE_P(Cases, UiAtWindowSizes,
                         ::testing::Values(SizeCase{"Wide", 1920, 1080, 440, 290, 460, 290},
                                           SizeCase{"Tall", 1000, 1000, 200, 370, 200, 380},
                                           SizeCase{"TallBar", 1000, 1000, 100, 300, 500, 100}),
                         [](const auto& tp) { return tp.param.name; });

// At 1000 x 1000 the view is 562.5 pixels high, from about y 219 to 781. An image over the whole
// view must stop there, so y 100 and y 900 stay black.
TEST_F(UiRendererTest, LetterboxBarsStayBlackUnderAFullViewImage) {
    auto dev = Open(1000, 1000);
    ASSERT_NE(dev, nullptr);
    AddImage({0, 0, 1280, 720}, kRed);
    const Bitmap f = Frame(*dev);
    EXPECT_TRUE(Near(f.At(500, 100), 0, 0, 0));
    EXPECT_TRUE(Near(f.At(500, 900), 0, 0, 0));
    EXPECT_TRUE(Near(f.At(500, 500), 255, 0, 0));
}

// A sliced frame keeps its border the same thickness on every side, whatever the rectangle's size and the
// window's: two sprite pixels are two reference pixels, cut on whole window pixels.
struct SliceCase {
    const char* name;
    int width, height;  // window
    float scale;        // window pixels per reference pixel
    int border;         // the border's thickness in window pixels
};

class UiSlices : public UiRendererTest, public ::testing::WithParamInterface<SliceCase> {};

// At scale 1.5 the image spans x 150 to 750 with a border of 3: x 152 is the last white pixel on
// the left and 153 the first red, while on the right 747 is white and 746 red. Each pair of probes
// pins a border's inner edge to the pixel.
TEST_P(UiSlices, KeepTheFrameEvenlyThickAtAnySize) {
    const SliceCase& c = GetParam();
    auto dev = Open(c.width, c.height);
    ASSERT_NE(dev, nullptr);
    Image* img = AddImage({100, 100, 400, 120}, Color(1, 1, 1), "frame");
    // The sprite is square and the rectangle is not, so the aspect must be released for the frame
    // to fill it.
    img->preserveAspect = false;
    // Matches the two-pixel border painted into the sprite; the corners and sides are cut at this
    // distance.
    img->slice = 2;
    const Bitmap f = Frame(*dev);
    // x1 and y1 are one past the last pixel of the image, which is why the right and bottom probes
    // subtract the border without a further 1.
    const int x0 = int(std::lround(100 * c.scale)), x1 = int(std::lround(500 * c.scale));
    const int y0 = int(std::lround(100 * c.scale)), y1 = int(std::lround(220 * c.scale));
    const int midX = (x0 + x1) / 2, midY = (y0 + y1) / 2;
    // Left, right, top and bottom: white for `border` pixels, then red.
    EXPECT_TRUE(Near(f.At(x0 + c.border - 1, midY), 255, 255, 255));
    EXPECT_TRUE(Near(f.At(x0 + c.border, midY), 255, 0, 0));
    EXPECT_TRUE(Near(f.At(x1 - c.border, midY), 255, 255, 255));
    EXPECT_TRUE(Near(f.At(x1 - c.border - 1, midY), 255, 0, 0));
    EXPECT_TRUE(Near(f.At(midX, y0 + c.border - 1), 255, 255, 255));
    EXPECT_TRUE(Near(f.At(midX, y0 + c.border), 255, 0, 0));
    EXPECT_TRUE(Near(f.At(midX, y1 - c.border), 255, 255, 255));
    EXPECT_TRUE(Near(f.At(midX, y1 - c.border - 1), 255, 0, 0));
    EXPECT_TRUE(Near(f.At(x0 - 1, midY), 0, 0, 0)) << "nothing outside";
}

// These windows all have the view's 16:9 shape, so there are no bars and the test needs only the
// scale, not an offset.
INSTANTIATE_TEST_SUITE_P(Cases, UiSlices,
                         ::testing::Values(SliceCase{"Native", 1280, 720, 1.0f, 2},
                                           SliceCase{"Large", 1920, 1080, 1.5f, 3},
                                           SliceCase{"Double", 2560, 1440, 2.0f, 4}),
                         [](const auto& tp) { return tp.param.name; });

}  // namespace
