// LVL1 played headless by the autopilot, as the game binary runs it: with both switches on the level is
// heard from its first second to its last (effects and music), with both off the recording is silent,
// and every sound message of the run finds its receiver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

// The tests step from frames to seconds at 30 frames each: 600 / 30 = 20, and they accept one
// second less, so 19 whole seconds of audio must be there.
constexpr int kFrames = 600;  // 20 s: the fade-in, the first waves, shots, hits, deaths and coins

// Takes the arguments by value because argv needs writable strings. The program name goes in
// before any pointer is taken, since an insert afterwards would move the strings and leave the
// pointers dangling.
int Game(std::vector<std::string> args) {
    args.insert(args.begin(), "squarefall");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    LogCapture quiet;
    return RunGame(static_cast<int>(argv.size()), argv.data());
}

// The samples of all channels lie interleaved in one vector, so one second is rate * channels
// entries.
struct Wav {
    int rate = 0, channels = 0;
    std::vector<int16_t> samples;
};

// Reads a 16-bit PCM WAV, walking its chunks.
bool ReadWav(const fs::path& path, Wav& out) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // can't be opened gives an empty vector, which the size check below refuses.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Little-endian, so the bytes 44 AC 00 00 read as 0xAC44 = 44100. Each char goes through
    // uint8_t first, or a byte from 0x80 up would sign-extend and spoil the higher bits. The
    // caller makes sure four bytes are there.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) |
                                     static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                     static_cast<uint8_t>(bytes[at + 2]) << 16 |
                                     static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
    };
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF") return false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        const uint32_t size = u32(at + 4);
        // A chunk that claims more bytes than the file holds is refused before its body is copied.
        if (at + 8 + size > bytes.size()) return false;
        if (id == "fmt ") {
            out.channels = static_cast<uint8_t>(bytes[at + 10]) | static_cast<uint8_t>(bytes[at + 11]) << 8;
            out.rate = static_cast<int>(u32(at + 12));
        } else if (id == "data") {
            out.samples.resize(size / 2);
            std::memcpy(out.samples.data(), bytes.data() + at + 8, out.samples.size() * 2);
        }
        // Chunks are padded to an even length that their size field leaves out: a size of 5 moves
        // on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    // A file without a data chunk still passes with no samples, so the tests check the length of
    // the recording themselves.
    return out.rate > 0 && out.channels > 0;
}

// The loudest sample of each whole second.
std::vector<int> PeaksPerSecond(const Wav& w) {
    // Must not be zero, or the loop below would never advance; ReadWav returns true only for a
    // positive rate and channel count.
    const size_t per = static_cast<size_t>(w.rate) * w.channels;
    std::vector<int> peaks;
    // A last part of a second is dropped: 2.5 seconds give two peaks.
    for (size_t start = 0; start + per <= w.samples.size(); start += per) {
        int peak = 0;
        for (size_t i = start; i < start + per; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(w.samples[i])));
        peaks.push_back(peak);
    }
    return peaks;
}

class LevelSound : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = fs::path(::testing::TempDir()) / ("sf-level-sound-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Returns the game's exit code. The name picks both the data directory and the WAV file, so
    // two runs in one test need different names to start from separate stores.
    int Play(const std::string& name, int switches, const std::string& trace = "", int seed = 3,
             int frames = kFrames) {
        std::vector<std::string> args = {"--headless",     "--scene",
                                         "LVL1",           "--autoplay",
                                         "--seed",         std::to_string(seed),
                                         "--frames",       std::to_string(frames),
                                         "--set",          "FirstHardcode=1",
                                         "--data-dir",     (dir / name).string(),
                                         "--set",          "Sound=" + std::to_string(switches),
                                         "--set",          "Music=" + std::to_string(switches),
                                         "--record-audio", (dir / (name + ".wav")).string()};
        if (!trace.empty()) {
            args.push_back("--trace");
            args.push_back((dir / trace).string());
        }
        return Game(args);
    }
    fs::path dir;
};

TEST_F(LevelSound, HeardThroughTheLevelWithTheSwitchesOnAndEveryMessageReceived) {
    ASSERT_EQ(Play("on", 1, "trace.jsonl"), 0);
    Wav wav;
    ASSERT_TRUE(ReadWav(dir / "on.wav", wav));
    const std::vector<int> peaks = PeaksPerSecond(wav);
    ASSERT_GE(peaks.size(), static_cast<size_t>(kFrames / 30 - 1));
    // Second 0 is left out because the level is still fading in. The threshold of 300 is about one
    // percent of full scale.
    for (size_t s = 1; s < peaks.size(); ++s) EXPECT_GT(peaks[s], 300) << "second " << s << " is silent";

    std::ifstream trace(dir / "trace.jsonl");
    std::map<std::string, int> heard;
    for (std::string line; std::getline(trace, line);) {
        // With exceptions off, a line that doesn't parse gives a discarded value, which is no
        // object and is skipped.
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_object() || e.value("event", "") != "message") continue;
        const std::string target = e.value("target", "");
        if (target != "#AudioManager" && target != "#MusicManager") continue;
        const std::string name = e.value("name", "");
        EXPECT_GE(e.value("received", 0), 1) << name << " to " << target << " found no receiver";
        ++heard[name];
    }
    // Without this check a run that sent no sound messages would pass the receiver check above. A
    // name never heard is inserted here with a count of 0 and fails.
    for (const char* expected : {"ShootEmane", "ShootCollision", "Hurt1", "Die1", "CoinSound"})
        EXPECT_GT(heard[expected], 0) << expected << " was never sent: the run is too short to judge";
}

TEST_F(LevelSound, SilentWithBothSwitchesOff) {
    ASSERT_EQ(Play("off", 0), 0);
    Wav wav;
    ASSERT_TRUE(ReadWav(dir / "off.wav", wav));
    // Checked before the peak, since an empty recording would also have a peak of 0.
    ASSERT_GE(wav.samples.size(), static_cast<size_t>(wav.rate) * wav.channels * (kFrames / 30 - 1));
    int peak = 0;
    for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_EQ(peak, 0);
}

// The whole of a won level, seed 1 (about three minutes), then the end screen and the menu: heard every
// second up to the menu with the switches on, silent throughout with them off, the menu's start included
// (a player silenced in the start that played it makes no click).
TEST_F(LevelSound, AWholeWonLevelIsHeardToItsEndAndSilentWithTheSwitchesOff) {
    constexpr int kWholeLevel = 5900;
    ASSERT_EQ(Play("whole", 1, "whole.jsonl", 1, kWholeLevel), 0);
    int menuFrame = 0, fadeFrame = 0;
    std::ifstream trace(dir / "whole.jsonl");
    for (std::string line; std::getline(trace, line);) {
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_object()) continue;
        // Keeps the last load of the menu, while the fade below keeps its first message; 0 means
        // not seen.
        if (e.value("event", "") == "sceneLoad" && e.value("scene", "") == "Menu")
            menuFrame = e.value("frame", 0);
        if (e.value("event", "") == "message" && e.value("name", "") == "Degrade" && fadeFrame == 0)
            fadeFrame = e.value("frame", 0);
    }
    ASSERT_GT(menuFrame, 30 * 90) << "the level was won and left for the menu";
    ASSERT_GT(fadeFrame, 0) << "the win fades the music out";
    // Heard until the win fades the music out (from 0.4 by 0.002 every 0.01 s: silent 2 s later).
    const int heardUntil = std::min(menuFrame, fadeFrame);
    Wav wav;
    ASSERT_TRUE(ReadWav(dir / "whole.wav", wav));
    const std::vector<int> peaks = PeaksPerSecond(wav);
    ASSERT_GE(peaks.size(), static_cast<size_t>(menuFrame / 30));
    // Stops short of the second in which the fade begins and of the one before it: a fade at frame
    // 5000 falls in second 166, so seconds 1 to 164 are checked. The index stays in range because
    // heardUntil is never past menuFrame, which the peaks cover.
    for (size_t s = 1; s + 1 < static_cast<size_t>(heardUntil / 30); ++s)
        EXPECT_GT(peaks[s], 300) << "second " << s << " of the level is silent";

    ASSERT_EQ(Play("wholeOff", 0, "", 1, kWholeLevel), 0);
    Wav off;
    ASSERT_TRUE(ReadWav(dir / "wholeOff.wav", off));
    ASSERT_GE(off.samples.size(), static_cast<size_t>(off.rate) * off.channels * (kWholeLevel / 30 - 1));
    int peak = 0;
    for (int16_t v : off.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_EQ(peak, 0);
}

}  // namespace
