/*
 * Checks how SpriteLibrary turns JSON into named pictures. Most cases load inline text under an
 * invented file name, look a sprite up with Find, then read its picture with Get and compare sizes
 * and single pixels. A table of broken entries, each spliced in beside a valid one, checks that
 * the load fails with a message naming file and JSON path while the valid sprite stays usable. The
 * last case loads the shipped sprite directory and pins names and counts. Each case builds its own
 * library, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/SpriteLibrary.h"
#include "support/ShippedAssets.h"

namespace {

// Sprite a takes its scale and palette from the defaults. Sprite b overrides both: 4 pixels per
// unit, an inline palette that redefines r, and g added through colors.
TEST(SpriteLibrary, PixelArtUsesPaletteScalePivotAndDefaults) {
    SpriteLibrary lib;
    ASSERT_TRUE(lib.LoadText(R"({
      // comments are allowed
      "defaults": { "pixelsPerUnit": 8, "palette": "p" },
      "palettes": { "p": { "r": "#ff0000", "g": [0, 1, 0], "h": "#0000ff88" } },
      "sprites": {
        "a": { "pixels": ["r.g", "h r"], "pivot": [0.25, 0] },
        "b": { "pixels": ["rg"], "scale": 2, "pixelsPerUnit": 4, "palette": { "r": "#112233" }, "colors": { "g": "#fff" } }
      }})",
                             "mem.json"))
        << lib.problems().Join();
    const Sprite& a = lib.Get(lib.Find("a"));
    EXPECT_EQ(a.image.width, 3);
    EXPECT_EQ(a.image.height, 2);
    EXPECT_EQ(a.image.At(0, 0), (Rgba8{255, 0, 0, 255}));
    // The dot has no palette entry, yet it reads as a clear pixel and not as an unknown character.
    EXPECT_EQ(a.image.At(1, 0).a, 0);
    EXPECT_EQ(a.image.At(2, 0), (Rgba8{0, 255, 0, 255}));
    // Eight hex digits carry alpha in the last two, so #0000ff88 is blue with alpha 0x88.
    EXPECT_EQ(a.image.At(0, 1), (Rgba8{0, 0, 0xff, 0x88}));
    EXPECT_EQ(a.image.At(1, 1).a, 0);  // a space is transparent
    EXPECT_FLOAT_EQ(a.pixelsPerUnit, 8);
    EXPECT_EQ(a.pivot, (Vec2{0.25f, 0}));
    // Three pixels at 8 per unit make 0.375 units.
    EXPECT_FLOAT_EQ(a.WorldSize().x, 3.0f / 8);
    const Sprite& b = lib.Get(lib.Find("b"));
    // Scale 2 turns each character into a 2 x 2 block, so the single row "rg" becomes 4 x 2
    // pixels. Pixel (1, 1) is still in the r block and (2, 0) is the first of g.
    ASSERT_EQ(b.image.width, 4);
    ASSERT_EQ(b.image.height, 2);
    EXPECT_EQ(b.image.At(1, 1), (Rgba8{0x11, 0x22, 0x33, 255}));
    EXPECT_EQ(b.image.At(2, 0), (Rgba8{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(b.pixelsPerUnit, 4);
}

// Frames finds a numbered series by its base name, whether one entry lists the frames or several
// entries carry the numbers in their own names.
TEST(SpriteLibrary, FramesMakeNumberedSpritesInOrder) {
    SpriteLibrary lib;
    ASSERT_TRUE(lib.LoadText(R"({"palettes": {"p": {"x": "#ffffff", "y": "#000000"}},
      "sprites": {
        "spin": { "palette": "p", "frames": [["x"], ["y"], ["xx"]] },
        "walk_0": { "palette": "p", "pixels": ["y"] },
        "walk_1": { "palette": "p", "pixels": ["x"] }
      }})",
                             "mem.json"));
    auto frames = lib.Frames("spin");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(lib.Get(frames[0]).name, "spin_0");
    EXPECT_EQ(lib.Get(frames[2]).image.width, 2);
    // The base name of a frame list also works in Find, which gives a picture that starts with
    // frame 0's white pixel; frame 1 is black.
    EXPECT_EQ(lib.Get(lib.Find("spin")).image.At(0, 0), lib.Get(frames[0]).image.At(0, 0));
    auto walk = lib.Frames("walk");
    ASSERT_EQ(walk.size(), 2u);
    EXPECT_EQ(lib.Get(walk[1]).name, "walk_1");
    // The full name of one sprite gives a list of one, and an unknown name gives an empty list, so
    // callers must check the size before they index.
    auto single = lib.Frames("walk_0");
    ASSERT_EQ(single.size(), 1u);
    EXPECT_TRUE(lib.Frames("missing").empty());
}

// All shapes set soft to 0, and the samples lie clearly inside or outside an edge, so exact
// colours can be compared.
TEST(SpriteLibrary, GeneratedShapesHaveFillOutlineAndHoles) {
    SpriteLibrary lib;
    ASSERT_TRUE(lib.LoadText(R"({"sprites": {
        "disc": { "shape": "circle", "size": 20, "color": "#ff0000", "soft": 0 },
        "box":  { "shape": "square", "size": [20, 10], "color": "#00ff00", "outline": 2, "outlineColor": "#000000", "soft": 0 },
        "band": { "shape": "ring", "size": 20, "thickness": 4, "color": "#0000ff", "soft": 0 },
        "fade": { "shape": "square", "size": 4, "color": "#ffffff", "color2": "#000000", "soft": 0 }
      }})",
                             "mem.json"));
    const Bitmap& disc = lib.Get(lib.Find("disc")).image;
    EXPECT_EQ(disc.At(10, 10), (Rgba8{255, 0, 0, 255}));
    // The circle has radius 10 around the middle of the 20-pixel picture; the corner pixel's
    // centre is about 13.4 away.
    EXPECT_EQ(disc.At(0, 0).a, 0);  // corner outside the circle
    const Bitmap& box = lib.Get(lib.Find("box")).image;
    EXPECT_EQ(box.width, 20);
    EXPECT_EQ(box.height, 10);
    EXPECT_EQ(box.At(0, 0), (Rgba8{0, 0, 0, 255}));
    // Column 1 is the inner of the two outline columns on the left, so this fails if the outline
    // is thinner than asked.
    EXPECT_EQ(box.At(1, 5), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(box.At(10, 5), (Rgba8{0, 255, 0, 255}));
    const Bitmap& band = lib.Get(lib.Find("band")).image;
    EXPECT_EQ(band.At(10, 10).a, 0);  // the hole
    // This pixel's centre is about 8.5 from the middle, within the band that runs from 6 to 10 for
    // size 20 and thickness 4.
    EXPECT_EQ(band.At(10, 1), (Rgba8{0, 0, 255, 255}));
    const Bitmap& fade = lib.Get(lib.Find("fade")).image;
    EXPECT_GT(fade.At(1, 0).r, fade.At(1, 3).r);  // gradient top to bottom
}

// One broken entry and what its message must contain. The text is a complete "bad": value pair
// without a trailing comma, because the test pastes it in as the last member of the sprites
// object.
struct BadCase {
    const char* text;
    const char* path;  // the JSON path the message must name
    const char* what;  // a word of the explanation
};

class SpriteLibraryErrors : public ::testing::TestWithParam<BadCase> {};

// Runs once per table row, so one failing row does not hide the others.
TEST_P(SpriteLibraryErrors, NameFilePathAndKeepGoodSprites) {
    const BadCase& c = GetParam();
    SpriteLibrary lib;
    const std::string text =
        std::string(
            R"({"palettes": {"p": {"x": "#fff"}}, "sprites": {"good": {"palette": "p", "pixels": ["x"]}, )") +
        c.text + "}}";
    // False means that something was wrong, not that nothing was loaded: the good sprite must
    // still be found below.
    EXPECT_FALSE(lib.LoadText(text, "bad.json"));
    ASSERT_FALSE(lib.problems().empty());
    // Only the first problem is checked, so a row's expected message has to be the first one its
    // entry causes.
    const std::string msg = lib.problems().list().front().ToString();
    // A result of 0 from rfind with start position 0 means that the message begins with the file
    // name.
    EXPECT_EQ(msg.rfind("bad.json: ", 0), 0u) << msg;
    EXPECT_NE(msg.find(c.path), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
    EXPECT_NE(lib.Find("good"), kNoSprite);
    EXPECT_EQ(lib.Find("bad"), kNoSprite);
}

// Path numbers count from 0: in the first row "xx" sets the width to 2, so the shorter row after
// it is blamed as pixels/1, and frames/1/0 is row 0 of the second frame. The colon closing each
// path keeps a longer path from matching.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteLibraryErrors,
    ::testing::Values(
        BadCase{R"("bad": {"palette": "p", "pixels": ["xx", "x"]})", "/sprites/bad/pixels/1:", "expected 2"},
        BadCase{R"("bad": {"palette": "p", "pixels": ["xq"]})", "/sprites/bad/pixels/0:", "'q'"},
        BadCase{R"("bad": {"palette": "nope", "pixels": ["x"]})", "/sprites/bad/palette:", "nope"},
        BadCase{R"("bad": {"palette": {"xy": "#fff"}, "pixels": ["x"]})",
                "/sprites/bad/palette/xy:", "one character"},
        BadCase{R"("bad": {"palette": {"x": "#ggg"}, "pixels": ["x"]})", "/sprites/bad/palette/x:", "colour"},
        // Colour components are 0..1 in sprites as in every other file.
        BadCase{R"("bad": {"palette": {"x": [255, 0, 0]}, "pixels": ["x"]})",
                "/sprites/bad/palette/x:", "0 to 1"},
        BadCase{R"("bad": {"shape": "circle", "color": [0, 0, 2]})", "/sprites/bad/color:", "0 to 1"},
        BadCase{R"("bad": {"shape": "star"})", "/sprites/bad/shape:", "circle"},
        BadCase{R"("bad": {"shape": "circle", "size": -3})", "/sprites/bad/size:", "size"},
        BadCase{R"("bad": {"shape": "ring", "thickness": "wide"})", "/sprites/bad/thickness:", "number"},
        BadCase{R"("bad": {"palette": "p", "frames": [["x"], [7]]})", "/sprites/bad/frames/1/0:", "string"},
        BadCase{R"("bad": {"palette": "p", "pixels": ["x"], "pixelsPerUnit": 0})",
                "/sprites/bad/pixelsPerUnit:", "from"},
        BadCase{R"("bad": {"palette": "p", "pixels": ["x"], "pivot": 3})", "/sprites/bad/pivot:", "[x, y]"},
        BadCase{R"("bad": {"palette": "p", "pixels": ["x"], "pivot": [0.5, 1e30]})",
                "/sprites/bad/pivot:", "each from 0 to 1, got [0.5,1e+30]"},
        BadCase{R"("bad": {"palette": "p", "pixels": ["x"], "pivot": [-0.1, 0]})",
                "/sprites/bad/pivot:", "each from 0 to 1"},
        BadCase{R"("bad": {"palette": "p", "pixels": ["", ""]})",
                "/sprites/bad/pixels/0:", "row is empty, expected at least one palette character"},
        BadCase{R"("bad": 5)", "/sprites/bad:", "object"},
        BadCase{R"("bad": {"size": 3})", "/sprites/bad:", "pixels"}));

TEST(SpriteLibrary, BrokenJsonAndMissingFilesAreReportedNotThrown) {
    SpriteLibrary lib;
    EXPECT_FALSE(lib.LoadText("{ \"sprites\": { ", "broken.json"));
    ASSERT_EQ(lib.problems().size(), 1u);
    EXPECT_EQ(lib.problems().list()[0].file, "broken.json");
    // The text is 15 characters long and ends with two objects still open, so the error is placed
    // just past the end, at column 16.
    EXPECT_EQ(lib.problems().list()[0].path, "line 1, column 16")
        << "a syntax error is placed by line and column";
    // This is valid JSON, but its top level is an array and not an object.
    EXPECT_FALSE(lib.LoadText("[1, 2]", "array.json"));
    EXPECT_FALSE(lib.LoadFile("/nonexistent/sprites.json"));
    // Earlier loads on this library failed too, so the newest problem is the one to compare.
    EXPECT_EQ(lib.problems().list().back().file, "/nonexistent/sprites.json");
    EXPECT_FALSE(lib.LoadDirectory("/nonexistent-dir"));
    // After four failed loads the library must still be empty.
    EXPECT_EQ(lib.Count(), 0);
}

TEST(SpriteLibrary, ShippedSpritesLoadCleanAndCoverTheGame) {
    SpriteLibrary lib;
    EXPECT_TRUE(lib.LoadDirectory(ShippedAssetsDir() + "/sprites"));
    // Each problem becomes its own test failure, so one run lists them all.
    for (const DataProblem& p : lib.problems().list()) ADD_FAILURE() << p.ToString();
    int hats = 0, weapons = 0;
    for (int i = 0; i < lib.Count(); ++i) {
        const std::string& n = lib.Get(i).name;
        // The comparison adds 1 when the name starts with the prefix.
        hats += n.rfind("hat_", 0) == 0;
        weapons += n.rfind("weapon_", 0) == 0;
        // Tiny or huge pictures would be a data mistake.
        EXPECT_LE(lib.Get(i).image.width, 256) << n;
    }
    // The counts are exact: adding or removing a hat or weapon sprite means changing them here.
    // The seven weapons are the weapon_ names listed below.
    EXPECT_EQ(hats, 13);
    EXPECT_EQ(weapons, 7);
    for (const char* name : {"player_body",
                             "weapon_bow",
                             "weapon_revolver",
                             "weapon_p90",
                             "weapon_shotgun",
                             "weapon_m4",
                             "weapon_sniper",
                             "weapon_rpg",
                             "enemy_square",
                             "boss_square",
                             "vorn_full",
                             "vorn_empty",
                             "coin",
                             "wall",
                             "floor_a",
                             "arrow",
                             "bullet",
                             "rocket",
                             "enemy_bullet",
                             "fragment",
                             "icon_pause",
                             "icon_resume",
                             "icon_home",
                             "icon_roll",
                             "icon_firerate",
                             "icon_parry",
                             "icon_lifesteal",
                             "icon_vanish",
                             "icon_alldirections",
                             "icon_lock",
                             "joystick_base",
                             "joystick_knob",
                             "portal",
                             "target_marker",
                             "particle",
                             "box"})
        EXPECT_NE(lib.Find(name), kNoSprite) << name;
    // A single picture would give a list of one, so this also checks that the coin is animated.
    EXPECT_EQ(lib.Frames("coin").size(), 4u);
}

}  // namespace
