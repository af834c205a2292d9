// Start-up renders only the music that is played: the menu's first frame synthesises the menu's song
// and no level's, and a level renders its own track when it starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/musicScript.h"
#include "platform/audio/AudioSystem.h"
#include "support/ShippedAssets.h"
#include "support/ShippedLevel.h"

namespace {

// The opening and the body of track 0 are separate clips, so both are listed beside the two
// single-clip tracks.
const std::vector<std::string> kLevelTracks = {"xxintro", "xx", "biscuitsLoop", "thermalLoop"};

class LazyMusic : public ShippedLevel {
protected:
    void SetUp() override {
        // The audio system goes into the engine before a test loads any scene, so whatever gets
        // rendered later is the work of that scene.
        AudioSetup setup;
        setup.headless = true;
        setup.assetsDir = ShippedAssetsDir();
        std::string error;
        audio = AudioSystem::Install(w.engine(), setup, error);
        // The tests use this pointer without checking it, so a failed install has to end the test
        // here.
        ASSERT_NE(audio, nullptr) << error;
        ASSERT_TRUE(audio->assetErrors().empty());
    }
    bool Rendered(const std::string& clip) const { return audio->library().IsRendered(clip); }

    AudioSystem* audio = nullptr;
};

TEST_F(LazyMusic, NothingIsSynthesisedBeforeAScenePlaysIt) {
    for (const std::string& name : audio->library().Names()) EXPECT_FALSE(Rendered(name)) << name;
}

TEST_F(LazyMusic, TheMenusFirstFrameRendersTheMenuSongAndNoLevelTrack) {
    Load("Menu");
    w.Frames(1);
    EXPECT_TRUE(Rendered("menuLoop"));
    for (const std::string& track : kLevelTracks) EXPECT_FALSE(Rendered(track)) << track;
}

TEST_F(LazyMusic, ALevelRendersTheTrackItDrewAndItsBossLayer) {
    Load("LVL1");
    w.Frames(1);
    auto* music = Get<musicScript>("MusicManager");
    ASSERT_NE(music, nullptr);
    // The expected clip follows from the track actually drawn, so the test holds for any seed.
    const std::string played = music->randomMusic == 0   ? "xxintro"
                               : music->randomMusic == 1 ? "biscuitsLoop"
                                                         : "thermalLoop";
    EXPECT_TRUE(Rendered(played));
    // Track 0 is the odd one: its layer is "xxBoss", not "xxintroBoss", while the others append to
    // the loop's name, as in "biscuitsLoopBoss".
    EXPECT_TRUE(Rendered(played == "xxintro" ? "xxBoss" : played + "Boss"))
        << "the boss layer comes with its song, ready before any fight";
    EXPECT_FALSE(Rendered("menuLoop"));
}

}  // namespace
