// The music and sound switch buttons: start state, presses, the stored value written first and the
// pictures always matching the stored value.
#include "audio/MusicButtonScript.h"
#include "audio/soundButtonScript.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Image.h"
#include "progress/GameKeys.h"
#include "support/TestWorld.h"

namespace {

// Each test builds a small world with named audio players and a switch button, runs one frame so
// that the button starts, and then presses it by calling ChangeMusicMode. After that it compares
// the stored switch, the player's volume and the button's picture. Stored values, players and the
// button's fields have to be in place before that first frame, because the start state comes from
// them. Unless a test sets the button's player field, only the object name, "MusicManager" or
// "AudioManager", links a button to its source.
struct SwitchRig {
    TestWorld world;
    SettingsStore& store() { return world.engine().settings(); }
    AudioSource* Player(const char* name, float volume) {
        AudioSource* s = world.CreateWith<AudioSource>(name);
        s->volume = volume;
        return s;
    }
    // Both kinds of button get the same object: an Image, then the script beside it. The image is
    // handed back through the reference so that a test can read the picture later.
    template <class Button>
    Button* MakeButton(Image*& image) {
        GameObject* o = world.Create("Switch");
        image = o->AddComponent<Image>();
        // Neither button uses this sprite, so a picture check can pass only after the button has
        // written its own.
        image->sprite = "scene-picture";
        return o->AddComponent<Button>();
    }
};

// The button comes back before it has started, which leaves the caller time to set player ahead of
// the first frame.
MusicButtonScript* MusicButton(SwitchRig& r, Image*& image) {
    auto* b = r.MakeButton<MusicButtonScript>(image);
    b->musicON = "musicOn";
    b->musicOFF = "musicOff";
    return b;
}

soundButtonScript* SoundButton(SwitchRig& r, Image*& image) {
    auto* b = r.MakeButton<soundButtonScript>(image);
    b->soundON = "soundOn";
    b->soundOFF = "soundOff";
    return b;
}

TEST(MusicSwitchTest, StartSetsTheMusicVolumeFromTheStoredSwitch) {
    struct Case {
        int stored;
        float volume;
        const char* picture;
    };
    for (const Case& c : {Case{1, 0.6f, "musicOn"}, Case{0, 0.0f, "musicOff"}}) {
        SwitchRig r;
        r.store().SetInt(GameKeys::kMusic, c.stored);
        // The source begins at 0.3, which is neither expected result, so the button must have
        // written the volume in both cases.
        AudioSource* music = r.Player("MusicManager", 0.3f);
        Image* image = nullptr;
        MusicButton(r, image);
        r.world.Frames(1);
        EXPECT_FLOAT_EQ(music->volume, c.volume);
        EXPECT_EQ(image->sprite, c.picture);
    }
}

TEST(MusicSwitchTest, PressesFlipTheStoredSwitchTheVolumeAndThePicture) {
    SwitchRig r;
    r.store().SetInt(GameKeys::kMusic, 0);
    AudioSource* music = r.Player("MusicManager", 0);
    Image* image = nullptr;
    MusicButtonScript* b = MusicButton(r, image);
    r.world.Frames(1);
    // No frame runs between a press and its checks: store, volume and picture must all change
    // inside the call.
    b->ChangeMusicMode();
    EXPECT_EQ(r.store().GetInt(GameKeys::kMusic), 1);
    // A press gives 0.4, while starting with the switch on gives 0.6; the two tests hold these
    // levels apart.
    EXPECT_FLOAT_EQ(music->volume, 0.4f) << "on at once, without a fade";
    EXPECT_EQ(image->sprite, "musicOn");
    b->ChangeMusicMode();
    EXPECT_EQ(r.store().GetInt(GameKeys::kMusic), 0);
    EXPECT_EQ(music->volume, 0.0f);
    EXPECT_EQ(image->sprite, "musicOff");
}

TEST(SoundSwitchTest, StartMutesOnlyWhenTheSwitchIsOff) {
    for (int stored : {1, 0}) {
        SwitchRig r;
        r.store().SetInt(GameKeys::kSound, stored);
        AudioSource* effects = r.Player("AudioManager", 0.7f);
        Image* image = nullptr;
        SoundButton(r, image);
        r.world.Frames(1);
        // Starting with sound on leaves the scene's 0.7 alone, whereas the music button writes a
        // level of its own.
        EXPECT_FLOAT_EQ(effects->volume, stored ? 0.7f : 0.0f);
        EXPECT_EQ(image->sprite, stored ? "soundOn" : "soundOff");
    }
}

TEST(SoundSwitchTest, OffAndOnAgainRestoresFullVolume) {
    SwitchRig r;
    r.store().SetInt(GameKeys::kSound, 1);
    // A value other than 1 shows below that switching back on does not return to the volume found
    // at start.
    AudioSource* effects = r.Player("AudioManager", 0.35f);
    Image* image = nullptr;
    soundButtonScript* b = SoundButton(r, image);
    r.world.Frames(1);
    b->ChangeMusicMode();
    EXPECT_EQ(r.store().GetInt(GameKeys::kSound), 0);
    EXPECT_EQ(effects->volume, 0.0f);
    EXPECT_EQ(image->sprite, "soundOff");
    b->ChangeMusicMode();
    EXPECT_EQ(r.store().GetInt(GameKeys::kSound), 1);
    EXPECT_FLOAT_EQ(effects->volume, 1.0f) << "whatever the scene's starting volume was";
    EXPECT_EQ(image->sprite, "soundOn");
}

// No AudioSource exists in this world, so both the start and the press must cope with finding
// none. The switches still go from 1 to 0 and the pictures follow.
TEST(SwitchTest, WithoutAPlayerTheChoiceIsStillStored) {
    SwitchRig r;
    r.store().SetInt(GameKeys::kMusic, 1);
    r.store().SetInt(GameKeys::kSound, 1);
    Image* musicImage = nullptr;
    Image* soundImage = nullptr;
    MusicButtonScript* m = MusicButton(r, musicImage);
    soundButtonScript* s = SoundButton(r, soundImage);
    r.world.Frames(1);
    m->ChangeMusicMode();
    s->ChangeMusicMode();
    EXPECT_EQ(r.store().GetInt(GameKeys::kMusic), 0);
    EXPECT_EQ(r.store().GetInt(GameKeys::kSound), 0);
    EXPECT_EQ(musicImage->sprite, "musicOff");
    EXPECT_EQ(soundImage->sprite, "soundOff");
}

TEST(SwitchTest, ANamedPlayerIsSwitchedInsteadOfTheLevelOnes) {
    SwitchRig r;
    r.store().SetInt(GameKeys::kSound, 1);
    AudioSource* level = r.Player("AudioManager", 0.5f);
    AudioSource* menu = r.Player("MENUSOUND", 0.5f);
    Image* image = nullptr;
    soundButtonScript* b = SoundButton(r, image);
    // Set before the first frame, so the button already has its named player when it starts. Both
    // sources begin at 0.5, which makes it plain which one the press changed.
    b->player = menu;
    r.world.Frames(1);
    b->ChangeMusicMode();
    EXPECT_EQ(menu->volume, 0.0f);
    EXPECT_FLOAT_EQ(level->volume, 0.5f);
}

TEST(SwitchTest, ANamedMusicPlayerKeepsItsVolumeAndReturnsAtFull) {
    SwitchRig r;
    r.store().SetInt(GameKeys::kMusic, 1);
    AudioSource* level = r.Player("MusicManager", 0.2f);
    AudioSource* menu = r.Player("SlidePanel", 1.0f);
    Image* image = nullptr;
    MusicButtonScript* b = MusicButton(r, image);
    // A named player changes the levels: it stays at 1.0 on start instead of going to 0.6, and
    // switching it back on gives 1.0 instead of 0.4.
    b->player = menu;
    r.world.Frames(1);
    EXPECT_FLOAT_EQ(menu->volume, 1.0f) << "the menu's music keeps the volume its scene gave it";
    b->ChangeMusicMode();
    EXPECT_EQ(menu->volume, 0.0f);
    b->ChangeMusicMode();
    EXPECT_FLOAT_EQ(menu->volume, 1.0f);
    EXPECT_FLOAT_EQ(level->volume, 0.2f) << "the level's player is left alone";
}

}  // namespace

namespace {

// The store is written directly here, with no press, so the buttons have to notice the new value
// by themselves within one frame.
TEST(SwitchTest, ThePictureFollowsAStoredValueWrittenAfterStart) {
    SwitchRig r;
    AudioSource* menuMusic = r.Player("SlidePanel", 1.0f);
    Image* musicImage = nullptr;
    Image* soundImage = nullptr;
    MusicButtonScript* m = MusicButton(r, musicImage);
    m->player = menuMusic;
    SoundButton(r, soundImage);
    r.world.Frames(1);  // a fresh store: both switches read 0
    EXPECT_EQ(musicImage->sprite, "musicOff");
    EXPECT_FLOAT_EQ(menuMusic->volume, 1.0f) << "the menu sets its own music's volume";
    r.store().SetInt(GameKeys::kMusic, 1);  // the menu's first-run values
    r.store().SetInt(GameKeys::kSound, 1);
    r.world.Frames(1);
    EXPECT_EQ(musicImage->sprite, "musicOn");
    EXPECT_EQ(soundImage->sprite, "soundOn");
}

}  // namespace
