// Every shipped level carries the effect player and the music player under their names, with a clip in
// every field, so no sound message of a level goes unanswered.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/AudioManagerController.h"
#include "audio/musicScript.h"
#include "platform/audio/AudioSource.h"
#include "progress/GameKeys.h"
#include "support/ShippedAssets.h"
#include "support/ShippedLevel.h"

namespace {

// The level scenes of the shipped index: the level table's names and any other "LVL" scene.
std::vector<std::string> LevelScenes() {
    std::ifstream index(ShippedAssetsDir() + "/scenes/index.json");
    const auto scenes = nlohmann::json::parse(index, nullptr, true, true).at("scenes");
    std::vector<std::string> names;
    for (const auto& [name, file] : scenes.items())
        if (GameKeys::LevelOfScene(name) != 0 || name.rfind("LVL", 0) == 0) names.push_back(name);
    return names;
}

class LevelPlayers : public ShippedLevel, public ::testing::WithParamInterface<std::string> {};

// Every clip field of a component is filled.
void ExpectEveryClip(Component* c, const std::string& where) {
    for (const FieldInfo& f : c->Info().fields()) {
        if (f.type.asset != "clip") continue;
        EXPECT_FALSE(static_cast<std::string*>(f.address(c))->empty())
            << where << ": " << f.name << " is empty";
    }
}

TEST_P(LevelPlayers, HasBothPlayersWithAllTheirClips) {
    const std::string name = GetParam();
    Load(name);
    auto* effects = Get<AudioManagerController>("AudioManager");
    ASSERT_NE(effects, nullptr);
    EXPECT_NE(Get<AudioSource>("AudioManager"), nullptr);
    ExpectEveryClip(effects, "AudioManager");
    auto* music = Get<musicScript>("MusicManager");
    ASSERT_NE(music, nullptr);
    EXPECT_NE(Get<AudioSource>("MusicManager"), nullptr);
    ExpectEveryClip(music, "MusicManager");
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelPlayers, ::testing::ValuesIn(LevelScenes()),
                         [](const ::testing::TestParamInfo<std::string>& tp) {
                             std::string id;
                             for (char ch : tp.param)
                                 id += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return id;
                         });

}  // namespace
