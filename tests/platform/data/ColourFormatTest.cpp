/*
 * Puts one table of colour texts through scene fields, sprite palettes and animation colour tracks
 * and expects the same verdict and the same colour from each. A text is raw JSON that is spliced
 * into a minimal document for each reader. Scenes and animations keep channels as floats from 0 to
 * 1, while sprite images hold bytes, so the expected colour is converted before pixels are
 * compared. A second test covers the fill and outline colours of shapes.
 */
#include <cmath>
#include <optional>

#include "DataTestSupport.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/SpriteLibrary.h"

namespace datatest {
namespace {

// One colour text and what it must mean in every kind of file (nothing: refused everywhere).
struct ColourCase {
    // Raw JSON, so hex colours carry their own quotes while arrays and objects do not.
    const char* text;
    std::optional<Color> colour;
};

// Short hex doubles each digit, so "#f80" is ff, 88, 00. Alpha is 1 when left out, and in the
// eight-digit form the last pair gives it: 80 is 128.
const ColourCase kColours[] = {
    {R"("#ff0000")", Color{1, 0, 0, 1}},
    {R"("#f80")", Color::FromBytes(0xff, 0x88, 0x00)},
    {R"("#00ff0080")", Color::FromBytes(0, 255, 0, 128)},
    {R"([1, 0, 0])", Color{1, 0, 0, 1}},
    {R"([0.25, 0.5, 0.75, 0.5])", Color{0.25f, 0.5f, 0.75f, 0.5f}},
    {R"({"r": 0, "g": 0.5, "b": 1})", Color{0, 0.5f, 1, 1}},
    {R"([255, 0, 0])", std::nullopt},
    {R"([0, 0, 1.5])", std::nullopt},
    {R"([-0.1, 0, 0])", std::nullopt},
    {R"([1, 0])", std::nullopt},
    {R"("#12345")", std::nullopt},
    {R"("#ggg")", std::nullopt},
    {R"("red")", std::nullopt},
};

// Rounds instead of cutting off, as the sprite images must too: 0.5 * 255 is 127.5 and becomes
// 128, not 127.
Rgba8 Bytes(const Color& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

class ColourFormat : public DataTest {};

// `[255, 0, 0]` must never be red in one file and an error in another: a scene field, a sprite palette
// and an animation colour track read every form alike.
TEST_F(ColourFormat, EveryKindOfFileReadsAColourTheSameWay) {
    for (const ColourCase& c : kColours) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;

        const bool scene =
            Load(R"({"objects": [{"name": "P", "components": [{"type": "Probe", "fields": {"tint": )" + text +
                 "}}]}]}");
        const std::string sceneProblems = Problems();
        EXPECT_EQ(scene, c.colour.has_value()) << sceneProblems;

        // New libraries for each colour, so the counts of exactly one problem below hold.
        SpriteLibrary sprites;
        // The picture is a single pixel that uses palette entry "x", so pixel (0, 0) is the colour
        // under test.
        const bool sprite = sprites.LoadText(
            R"({"sprites": {"dot": {"palette": {"x": )" + text + R"(}, "pixels": ["x"]}}})", "dot.json");
        EXPECT_EQ(sprite, c.colour.has_value()) << sprites.problems().Join();

        AnimationLibrary animations;
        // A track is a list of pairs of time and value. The colour is the second item of the first
        // pair, which is why the problem path ends in /0/1.
        const bool animation = animations.LoadText(
            "fx", R"({"states": {"Tint": {"tracks": {"color": [[0, )" + text + "]]}}}}", "fx.json");
        EXPECT_EQ(animation, c.colour.has_value()) << animations.problems().Join();

        if (!c.colour) {
            EXPECT_NE(sceneProblems.find("0 to 1"), std::string::npos) << sceneProblems;
            ASSERT_EQ(sprites.problems().size(), 1u);
            EXPECT_EQ(sprites.problems().list()[0].path, "/sprites/dot/palette/x");
            EXPECT_EQ(sprites.problems().list()[0].message.rfind("expected a colour", 0), 0u);
            ASSERT_EQ(animations.problems().size(), 1u);
            EXPECT_EQ(animations.problems().list()[0].path, "/states/Tint/tracks/color/0/1");
            EXPECT_EQ(animations.problems().list()[0].message.rfind("expected a colour", 0), 0u);
            continue;
        }
        // Stops here if a reader refused the colour, since the object, sprite or state looked up
        // below would then be missing.
        ASSERT_TRUE(scene && sprite && animation);
        EXPECT_EQ(Get<Probe>("P")->tint, *c.colour);
        EXPECT_EQ(sprites.Get(sprites.Find("dot")).image.At(0, 0), Bytes(*c.colour));
        const AnimationState* state = animations.Find("fx", "Tint");
        ASSERT_NE(state, nullptr);
        // With a single key at time 0, sampling at 0 gives that key's colour unblended, so it can
        // be compared exactly.
        EXPECT_EQ(AnimationState::Sample(state->color, 0), *c.colour);
    }
}

// Shapes take the same colours as palettes.
TEST(ColourFormatShapes, ShapeColoursUseTheSameFormat) {
    SpriteLibrary sprites;
    ASSERT_TRUE(sprites.LoadText(
        R"({"sprites": {"disc": {"shape": "square", "size": 4, "soft": 0, "color": [0, 0.5, 1], "outline": 1, "outlineColor": "#f00"}}})",
        "disc.json"))
        << sprites.problems().Join();
    // In this 4 by 4 square with an outline of 1, (2, 2) lies in the fill and (0, 0) on the
    // outline. The fill's 0.5 becomes byte 128.
    const Bitmap& disc = sprites.Get(sprites.Find("disc")).image;
    EXPECT_EQ(disc.At(2, 2), (Rgba8{0, 128, 255, 255}));
    EXPECT_EQ(disc.At(0, 0), (Rgba8{255, 0, 0, 255}));
    // The same library is used again. The first load left no problems, so the one counted below
    // belongs to this file.
    EXPECT_FALSE(sprites.LoadText(R"({"sprites": {"bad": {"shape": "circle", "outlineColor": [0, 0, 255]}}})",
                                  "bad.json"));
    ASSERT_EQ(sprites.problems().size(), 1u);
    EXPECT_EQ(sprites.problems().list()[0].ToString().rfind(
                  "bad.json: /sprites/bad/outlineColor: expected a colour", 0),
              0u)
        << sprites.problems().Join();
}

}  // namespace
}  // namespace datatest
