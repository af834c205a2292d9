// The player's options: their own file beside the progress, defaults until chosen, clamped, saved at the
// end of the frame that changed them, and a damaged file gives the defaults back with one warning.
#include "platform/settings/OptionsStore.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/settings/FileSettingsStore.h"
#include "platform/settings/SettingsTestDir.h"
#include "progress/GameOptions.h"
#include "support/TestWorld.h"

namespace {

// Key, default, lowest and highest value. The default 80 differs from both bounds, so a clamped
// value cannot be mistaken for it.
constexpr OptionKey kVolume{"musicVolume", 80, 0, 100};

// Tests here work on options.json in the directory `dir`. Opening it again from a second TestWorld
// stands for the next start of the game, so what is read there has gone through the file.
class OptionsFileTest : public SettingsDirTest {
protected:
    // Opens the options of `dir` on a fresh engine, as the game does at start.
    OptionsStore& Open(TestWorld& world) {
        return OptionsStore::Install(world.engine(),
                                     std::make_unique<FileSettingsStore>(dir, "options.json"));
    }
};

TEST(OptionsStore, EveryGameOptionReadsItsDefaultUntilSetAndValuesAreClampedIntoRange) {
    TestWorld world;
    OptionsStore& options = OptionsStore::Of(world.engine());
    for (const OptionKey& o : GameOptions::All()) {
        EXPECT_EQ(options.Get(o), o.fallback) << o.key;
        // Set clamps, so a default outside its own range could not be chosen again through Set.
        EXPECT_GE(o.fallback, o.min) << o.key;
        EXPECT_LE(o.fallback, o.max) << o.key;
    }
    EXPECT_EQ(options.Get(GameOptions::kScreenShake), 100);
    EXPECT_TRUE(options.On(GameOptions::kFlashes));
    EXPECT_FALSE(options.On(GameOptions::kSafePalette));

    // Set moves a value to the nearest bound, 250 to 100 and -5 to 0, while Reset goes back to the
    // default.
    options.Set(kVolume, 250);
    EXPECT_EQ(options.Get(kVolume), 100);
    options.Set(kVolume, -5);
    EXPECT_EQ(options.Get(kVolume), 0);  // 0 is a real choice (silence), not "unset"
    options.Reset(kVolume);
    EXPECT_EQ(options.Get(kVolume), 80);
}

TEST(OptionsStore, AValueOutOfRangeInTheStoreReadsAsTheDefault) {
    TestWorld world;
    OptionsStore& options = OptionsStore::Of(world.engine());
    // Writes to the underlying store directly, bypassing the clamping in Set. Get does not move
    // such a value to the nearest bound but answers with the default.
    options.store().SetInt(GameOptions::kScreenShake.key, 400);
    EXPECT_EQ(options.Get(GameOptions::kScreenShake), 100);
    options.store().SetInt(GameOptions::kAberration.key, -1);
    EXPECT_EQ(options.Get(GameOptions::kAberration), 1);
}

TEST_F(OptionsFileTest, ChoicesRoundTripThroughTheirOwnFileAndTheProgressKeepsOnlyItsKeys) {
    {
        TestWorld world;
        // Progress and options are two stores in the same directory; this one takes the default
        // file name, read below as settings.json.
        world.engine().SetSettings(std::make_unique<FileSettingsStore>(dir));
        OptionsStore& options = Open(world);
        options.Set(GameOptions::kScreenShake, 25);
        options.Set(GameOptions::kSafePalette, 1);
        options.Set(GameOptions::kEffectsVolume, 0);
        world.engine().settings().SetInt("playerMoney", 7);
        world.Frames(1);  // saved at the end of the frame
        ASSERT_TRUE(ReadText(File("options.json")).has_value());
        world.engine().settings().Flush();
    }
    const std::string progress = ReadText(File("settings.json")).value_or("");
    // Shows first that the progress file was really written. The searches for absent option keys
    // would also succeed on a missing file.
    EXPECT_NE(progress.find("playerMoney"), std::string::npos);
    for (const OptionKey& o : GameOptions::All()) EXPECT_EQ(progress.find(o.key), std::string::npos) << o.key;

    // The new engine has nothing in memory, so the choices can only come from options.json. The
    // effects volume of 0 must return as a choice, and the music volume, never set, as its
    // default.
    TestWorld again;
    OptionsStore& options = Open(again);
    EXPECT_EQ(options.Get(GameOptions::kScreenShake), 25);
    EXPECT_TRUE(options.On(GameOptions::kSafePalette));
    EXPECT_EQ(options.Get(GameOptions::kEffectsVolume), 0);
    EXPECT_EQ(options.Get(GameOptions::kMusicVolume), GameOptions::kMusicVolume.fallback);
}

TEST_F(OptionsFileTest, ADamagedFileGivesTheDefaultsWithOneWarningNamingItAndIsKeptAside) {
    // The text breaks off after a key, so it is not valid JSON although its first pair is
    // complete. The 25 must not be rescued: every option has to read its default.
    WriteText(File("options.json"), "{ \"screenShake\": 25, \"flashes\": ");
    TestWorld world;
    std::string warning;
    // A pointer, because a reference could not be declared here and bound inside the lambda, and
    // the store is needed after the capture ends.
    OptionsStore* options = nullptr;
    warning = StderrOf([&] { options = &Open(world); });
    EXPECT_NE(warning.find("options.json"), std::string::npos) << warning;
    EXPECT_EQ(LineCount(warning), 1) << warning;
    for (const OptionKey& o : GameOptions::All()) EXPECT_EQ(options->Get(o), o.fallback) << o.key;
    // Exactly one file with this prefix may exist, so the damaged text is kept, and kept once.
    EXPECT_EQ(NamesIn(dir, "options.json.corrupt-").size(), 1u);

    // The next choice writes a good file again.
    options->Set(GameOptions::kFlashes, 0);
    world.Frames(1);
    TestWorld again;
    EXPECT_FALSE(Open(again).On(GameOptions::kFlashes));
}

}  // namespace
