/*
 * Checks how AudioLibrary turns JSON sound recipes, JSON songs and WAV files into clips, and what
 * it reports when the input is bad. A typical test writes small files into its own temporary
 * folder, loads them, then looks at the returned problems and at the clips found by name. Recipes
 * and songs are parsed at load and rendered on a later look-up, so the last tests compare
 * looked-up samples with direct SoundSynth and MusicSynth renders, or with a second library. The
 * WAV tests go the other way round: WavRecorder has to be closed before the library reads its file
 * back.
 */
#include "platform/audio/AudioLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/MusicSynth.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/WavRecorder.h"
#include "support/ShippedAssets.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an assets folder of its own with empty sounds and music subfolders, so a test
// decides exactly which files a load can find.
class AudioLibraryTest : public ::testing::Test {
protected:
    // The test name is part of the folder name, so different tests running at the same time do not
    // see or delete each other's files.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("sf_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown. Its leftover files would be loaded too and
        // upset the exact error and clip counts below.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sounds");
        fs::create_directories(dir_ / "music");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The subfolder in rel must exist already, since ofstream creates none. The stream is a
    // temporary that closes at the end of its statement, so the text has been flushed before a
    // caller loads the returned path. Binary mode keeps line ends as given.
    fs::path Write(const std::string& rel, const std::string& text) {
        const fs::path p = dir_ / rel;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    fs::path dir_;
};

// Each problem as the "<file>: <where>: <what>" line the game prints.
std::vector<std::string> Lines(const DataProblems& problems) {
    std::vector<std::string> lines;
    for (const DataProblem& p : problems.list()) lines.push_back(p.ToString());
    return lines;
}

// Serves the failure messages: when a count is wrong, the test output shows every problem line
// instead of just two numbers.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& e : v) s += e + "\n";
    return s;
}

// Holds plain pointers and owns no text. String literals live for the whole run, but any text
// built at run time must be kept in a container that outlives the case.
struct BadCase {
    const char* what;
    const char* file;  // under the temporary assets folder
    const char* text;
    const char* path;   // the JSON path the message must name
    const char* words;  // and a word of what is wrong
};

// Every case is loaded alone and has to give exactly one problem, which names the file, the place
// and the cause, and has to leave the library empty.
TEST_F(AudioLibraryTest, BadDataNamesTheFileAndTheJsonPath) {
    // The shared start of a song, without its opening brace and ending in a comma, so that a case
    // adds "{" in front and its own "clips" behind. Pattern p holds notes and d holds drum hits,
    // which lets a case pair an instrument with the wrong kind.
    const std::string song =
        R"("tempo": 120, "instruments": {"lead": {"wave": "square"}, "kit": {"kind": "drums"}},
           "patterns": {"p": "C4 - E4 .", "d": "K . S ."},)";
    // Broken JSON has no JSON path to name, so that case expects a line and column in the path
    // field instead. In the too long case each value is 10 and it is their sum, 20 seconds, that
    // is refused.
    const std::vector<BadCase> cases = {
        {"misspelt wave", "sounds/a.json", R"({"zap": {"wave": "sqare"}})", "/zap/wave", "\"square\""},
        {"frequency out of range", "sounds/a.json", R"({"zap": {"freq": -5}})", "/zap/freq", "10 to 20000"},
        {"unknown field", "sounds/a.json", R"({"zap": {"frq": 300}})", "/zap/frq", "unknown field"},
        {"wrong type in a layer", "sounds/a.json",
         R"({"zap": {"layers": [{"wave": "sine"}, {"decay": "long"}]}})", "/zap/layers/1/decay", "number"},
        {"layers not an array", "sounds/a.json", R"({"zap": {"layers": {"wave": "sine"}}})", "/zap/layers",
         "array"},
        {"silent recipe", "sounds/a.json", R"({"zap": {"sustain": 0, "decay": 0}})", "/zap", "no length"},
        {"too long", "sounds/a.json", R"({"zap": {"sustain": 10, "decay": 10}})", "/zap", "allowed"},
        {"recipe not an object", "sounds/a.json", R"({"zap": 3})", "/zap", "object"},
        {"broken JSON", "sounds/a.json", R"({"zap": {"freq": 300,)", "a.json: line 1, column",
         "syntax error"},
        {"top level not an object", "sounds/a.json", R"([1, 2])", "/", "named sound recipes"},
    };
    std::vector<BadCase> all = cases;
    // The music cases point into these strings, so the vector must outlive the loop and must not
    // change. The last text keeps each repeat at the permitted 256 so that only the total length
    // is wrong: 3 x 256 x 4 steps is 3072 steps, which at 8 steps a second (120 bpm, 4 steps a
    // beat) makes 384 seconds.
    const std::vector<std::string> texts = {
        std::string("{") +
            std::string(R"("tempo": 120, "instruments": {"lead": {}}, "patterns": {"p": "C4 H9 ."},)") +
            R"("clips": {"c": {"sections": [{"lead": "p"}]}}})",
        "{" + song + R"("clips": {"c": {"sections": [{"bass": "p"}]}}})",
        "{" + song + R"("clips": {"c": {"sections": [{"lead": "nope"}]}}})",
        "{" + song + R"("clips": {"c": {"sections": [{"lead": "d"}]}}})",
        "{" + song + R"("clips": {"c": {"sections": [{"lead": "p", "repeat": 0}]}}})",
        "{" + song + R"("clips": {"c": {"loop": "yes", "sections": [{"lead": "p"}]}}})",
        "{" + song + R"("clips": {"c": {"sections": []}}})",
        R"({"tempo": 0, "instruments": {}, "patterns": {}, "clips": {}})",
        "{" + song +
            R"("clips": {"c": {"sections": [{"lead": "p", "repeat": 256}, {"lead": "p", "repeat": 256}, {"lead": "p", "repeat": 256}]}}})",
    };
    // The indexes tie each row to its position in texts, so a text inserted in the middle shifts
    // the rows after it.
    std::vector<BadCase> music = {
        {"bad note", "music/m.json", texts[0].c_str(), "/patterns/p", "\"H9\" is not a note"},
        {"unknown instrument", "music/m.json", texts[1].c_str(), "/clips/c/sections/0/bass", "no instrument"},
        {"unknown pattern", "music/m.json", texts[2].c_str(), "/clips/c/sections/0/lead", "no pattern"},
        {"drums on a tone voice", "music/m.json", texts[3].c_str(), "/clips/c/sections/0/lead", "drum hits"},
        {"repeat out of range", "music/m.json", texts[4].c_str(), "/clips/c/sections/0/repeat", "1 to 256"},
        {"loop not a bool", "music/m.json", texts[5].c_str(), "/clips/c/loop", "true or false"},
        {"no sections", "music/m.json", texts[6].c_str(), "/clips/c/sections", "non-empty"},
        {"tempo out of range", "music/m.json", texts[7].c_str(), "/tempo", "20 to 400"},
        {"clip too long", "music/m.json", texts[8].c_str(), "/clips/c", "allowed"},
    };
    all.insert(all.end(), music.begin(), music.end());

    for (const BadCase& c : all) {
        SCOPED_TRACE(c.what);
        // Both folders are emptied because a file left by the previous case would add its own
        // problem and break the count of one.
        fs::remove_all(dir_ / "sounds");
        fs::remove_all(dir_ / "music");
        fs::create_directories(dir_ / "sounds");
        fs::create_directories(dir_ / "music");
        const fs::path file = Write(c.file, c.text);
        AudioLibrary lib;
        const std::vector<std::string> errors = Lines(lib.LoadAll(dir_, 22050));
        // One mistake must give one line, with no follow-on errors. The assertion also guards
        // errors[0] below, as it leaves the test when the list is empty.
        ASSERT_EQ(errors.size(), 1u) << Joined(errors);
        const std::string& e = errors[0];
        EXPECT_EQ(e.rfind(file.string() + ": ", 0), 0u) << e;  // starts with the file name
        EXPECT_NE(e.find(c.path), std::string::npos) << e;
        EXPECT_NE(e.find(c.words), std::string::npos) << e;
        // A song with a single mistake contributes no clips, even though the rest of it is valid.
        EXPECT_EQ(lib.size(), 0u);
    }
}

// Within one file a bad recipe is dropped by itself, and the recipes before and after it still
// load.
TEST_F(AudioLibraryTest, GoodRecipesLoadBesideABadOne) {
    Write("sounds/a.json", R"(// comments are allowed
        { "good": { "wave": "sine", "freq": 440, "sustain": 0.1, "decay": 0.1 },
          "bad": { "wave": 7 },
          "alsoGood": { "layers": [ { "wave": "noise" }, { "wave": "saw", "delay": 0.1 } ] } })");
    AudioLibrary lib;
    const std::vector<std::string> errors = Lines(lib.LoadAll(dir_, 22050));
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_NE(errors[0].find("/bad/wave"), std::string::npos);
    // The names are expected in alphabetical order, not file order: alsoGood is written last but
    // comes first.
    EXPECT_EQ(lib.Names(), (std::vector<std::string>{"alsoGood", "good"}));
    const AudioClip* good = lib.Find("good");
    ASSERT_NE(good, nullptr);
    // Sustain and decay add up: 0.1 + 0.1 = 0.2 seconds.
    EXPECT_NEAR(good->Duration(), 0.2, 0.001);
    EXPECT_NEAR(good->Peak(), 0.6f, 1e-4f);                     // the default volume is the peak
    // The delay of 0.1 leaves 0.3 seconds for the saw layer's default length, so changing those
    // defaults changes this number.
    EXPECT_NEAR(lib.Find("alsoGood")->Duration(), 0.4, 0.001);  // the delayed layer sets the length
}

// The first definition stays and the later one is refused. The expected message also fixes the
// load order: a.json has to be read before b.json.
TEST_F(AudioLibraryTest, DuplicateNamesAreRefusedNamingBothFiles) {
    const fs::path a = Write("sounds/a.json", R"({"zap": {"freq": 300}})");
    const fs::path b = Write("sounds/b.json", R"({"zap": {"freq": 900}})");
    AudioLibrary lib;
    const std::vector<std::string> errors = Lines(lib.LoadAll(dir_, 22050));
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_NE(errors[0].find(b.string() + ": clip \"zap\" is already defined in " + a.string()),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(lib.SourceOf("zap"), a.string());
}

// An absent folder is no problem, as a game may ship without one, but a file asked for by name
// must be reported.
TEST_F(AudioLibraryTest, MissingOrUnreadableFilesAreReportedNotFatal) {
    AudioLibrary lib;
    EXPECT_TRUE(lib.LoadAll(dir_ / "nowhere", 44100).empty());
    const std::vector<std::string> e = Lines(lib.LoadSoundFile(dir_ / "sounds" / "none.json", 44100));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_NE(e[0].find("none.json: cannot read"), std::string::npos) << e[0];
    // The RIFF and WAVE tags are in place but no complete chunk follows them, so recognising the
    // tags is not enough to accept the file.
    const fs::path wav = Write("sounds/broken.wav", "RIFF....WAVEjunk");
    const std::vector<std::string> w = Lines(lib.LoadAll(dir_, 44100));
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].rfind(wav.string() + ": not a readable WAV file", 0), 0u) << w[0];
}

TEST_F(AudioLibraryTest, RecordedWavLoadsBackAsMono) {
    // A stereo recording of a ramp with the right channel inverted mixes down to silence, and one
    // with equal channels mixes down to the ramp.
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "equal");
        const fs::path file = dir_ / "music" / (inverted ? "inv.wav" : "same.wav");
        WavRecorder rec;
        std::string error;
        ASSERT_TRUE(rec.Open(file.string(), 8000, 2, error)) << error;
        std::vector<float> frames;
        // The ramp climbs from -0.5 to 0.49 in steps of 0.01 and starts again every 100 frames.
        // The inverted case sends -s to the right, so averaging the two channels gives 0, while
        // equal channels average back to s.
        for (int i = 0; i < 800; ++i) {
            const float s = (i % 100) / 100.0f - 0.5f;
            frames.push_back(s);
            frames.push_back(inverted ? -s : s);
        }
        rec.Write(frames.data(), 800);
        EXPECT_EQ(rec.framesWritten(), 800u);
        ASSERT_TRUE(rec.Close(error)) << error;
        // A 44-byte header, then 800 frames of 2 channels at 2 bytes a sample: 44 + 3200 = 3244
        // bytes.
        EXPECT_EQ(fs::file_size(file), 44u + 800u * 2u * 2u);

        AudioLibrary lib;
        const std::vector<std::string> errors = Lines(lib.LoadWavFile(file));
        ASSERT_TRUE(errors.empty()) << Joined(errors);
        // A WAV clip takes its name from the file name without the extension.
        const AudioClip* c = lib.Find(inverted ? "inv" : "same");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->sampleRate, 8000);
        ASSERT_EQ(c->samples.size(), 800u);
        for (int i = 0; i < 800; ++i) {
            const float want = inverted ? 0.0f : (i % 100) / 100.0f - 0.5f;
            // Two steps of a 16-bit sample are allowed for the rounding on the way to the file and
            // back.
            ASSERT_NEAR(c->samples[i], want, 2.0f / 32767.0f) << i;
        }
    }
}

// The same recorder is opened again after the failure, so a failed Open must leave it usable.
TEST_F(AudioLibraryTest, RecorderClampsAndReportsAnUnwritablePath) {
    WavRecorder rec;
    std::string error;
    EXPECT_FALSE(rec.Open((dir_ / "no" / "such" / "dir.wav").string(), 44100, 2, error));
    EXPECT_NE(error.find("dir.wav: cannot create the recording"), std::string::npos) << error;

    const fs::path file = dir_ / "music" / "clamp.wav";
    ASSERT_TRUE(rec.Open(file.string(), 1000, 1, error)) << error;
    // Values beyond full scale must stop at 1 and -1 instead of wrapping round in 16 bits, and
    // NAN, which no comparison can clamp, must come out as 0.
    const float loud[] = {3.0f, -3.0f, NAN, 0.5f};
    rec.Write(loud, 4);
    ASSERT_TRUE(rec.Close(error));
    AudioLibrary lib;
    ASSERT_TRUE(lib.LoadWavFile(file).empty());
    const AudioClip* c = lib.Find("clamp");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->samples.size(), 4u);
    EXPECT_NEAR(c->samples[0], 1.0f, 1e-4f);
    EXPECT_NEAR(c->samples[1], -1.0f, 1e-4f);
    EXPECT_EQ(c->samples[2], 0.0f);
    EXPECT_NEAR(c->samples[3], 0.5f, 1e-4f);
}

// Replaces every value of the asset files, one at a time, with odd values: each variant must
// either load or give an error, never throw, crash or render non-finite samples.
TEST_F(AudioLibraryTest, MutatedAssetDataNeverBreaksTheLoader) {
    // 1e300 fits a double but not a float, so it probes narrowing as well as range checks. The
    // last two strings join nine notes and nine drum hits with plus signs.
    const std::vector<nlohmann::json> odd = {nullptr,
                                             -1,
                                             0,
                                             1e300,
                                             -1e300,
                                             "x",
                                             nlohmann::json::array(),
                                             nlohmann::json::object(),
                                             true,
                                             3.5,
                                             "C4+E4+G4+B4+D5+F5+A5+C6+E6",
                                             "K+S+H+O+C+k+s+h+o"};
    // The fixed seed gives the same variants on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (const char* rel : {"sounds/weapons.json", "sounds/bosses.json", "music/menu.json"}) {
        std::ifstream in(ShippedAssetsDir() + "/" + rel);
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, true, true);
        // Flattening turns the document into one object from JSON path to single value. Changing
        // one entry and unflattening then alters just that place, however deep it lies.
        const nlohmann::json flat = doc.flatten();
        const bool music = std::string(rel).rfind("music", 0) == 0;
        int loaded = 0, refused = 0;
        for (auto it = flat.begin(); it != flat.end(); ++it) {
            for (int k = 0; k < 3; ++k) {
                nlohmann::json f = flat;
                f[it.key()] = odd[rng() % odd.size()];
                nlohmann::json mutated;
                try {
                    // unflatten accepts only primitive values and throws on the empty array and
                    // object from the list. Those draws are skipped here and count neither as
                    // loaded nor as refused.
                    mutated = f.unflatten();
                } catch (const nlohmann::json::exception&) {
                    continue;
                }
                DataProblem error;
                if (music) {
                    MusicSong song;
                    if (!MusicSynth::Parse(mutated, song, error)) {
                        EXPECT_FALSE(error.message.empty());
                        ++refused;
                        continue;
                    }
                    ++loaded;
                    continue;  // rendering every variant of a song would take minutes
                }
                // Only the recipe holding the changed value needs another look.
                const std::string name = it.key().substr(1, it.key().find('/', 1) - 1);
                // The name is the first part of the path: "/zap/layers/0/wave" gives "zap". The
                // check comes before mutated[name], which would insert a null for a missing key.
                if (!mutated.is_object() || !mutated.contains(name)) continue;
                SoundRecipe recipe;
                if (!SoundSynth::Parse(mutated[name], "/" + name, recipe, error)) {
                    EXPECT_FALSE(error.message.empty());
                    ++refused;
                    continue;
                }
                ++loaded;
                // Parsing successfully is not enough, since extreme values may only go wrong in
                // the arithmetic. The low rate keeps the many renders short.
                for (float s : SoundSynth::Render(name, recipe, 8000).samples)
                    ASSERT_TRUE(std::isfinite(s)) << it.key();
            }
        }
        // Both outcomes must occur for each file. A parser that refused everything, or accepted
        // everything, would otherwise pass the loop unnoticed.
        EXPECT_GT(loaded, 0) << rel;
        EXPECT_GT(refused, 0) << rel;
    }
}

// Zero attack, decay and release with full sustain make the note a plain block of square wave, so
// its edges and pitch can be read from the samples.
TEST_F(AudioLibraryTest, SongsRenderTheirNotesAtTheRightTimes) {
    // One square note of 4 steps at 120 bpm (4 steps a beat): 0.5 s long, then a 0.5 s rest.
    const fs::path file = Write("music/s.json", R"({
        "tempo": 120, "volume": 0.5,
        "instruments": { "lead": { "wave": "square", "attack": 0, "decay": 0, "sustain": 1, "release": 0 } },
        "patterns": { "p": "A4 - - - . . . ." },
        "clips": { "once": { "loop": false, "sections": [ { "lead": "p" } ] },
                   "twice": { "loop": true, "sections": [ { "lead": "p+12", "repeat": 2 } ] } } })");
    AudioLibrary lib;
    ASSERT_TRUE(lib.LoadMusicFile(file, 8000).empty());
    const AudioClip* once = lib.Find("once");
    const AudioClip* twice = lib.Find("twice");
    ASSERT_TRUE(once && twice);
    EXPECT_NEAR(once->Duration(), 1.0, 1e-3);
    EXPECT_NEAR(twice->Duration(), 2.0, 1e-3);
    // Counts sign changes between neighbouring samples from one time up to, but not including, the
    // other. Zero counts as positive, so silence gives no crossings.
    auto crossings = [](const AudioClip& c, double from, double to) {
        int n = 0;
        const size_t a = static_cast<size_t>(from * c.sampleRate), b = static_cast<size_t>(to * c.sampleRate);
        for (size_t i = a + 1; i < b; ++i) n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
        return n;
    };
    EXPECT_NEAR(crossings(*once, 0.0, 0.5), 440, 4);   // A4 = 440 Hz: two crossings a period
    // The window opens where the second repeat starts, so this checks its timing as well as its
    // pitch: 880 Hz for 0.5 seconds is 440 periods, or 880 crossings.
    EXPECT_NEAR(crossings(*twice, 1.0, 1.5), 880, 6);  // +12 semitones: one octave up
    // Starting at 0.55 rather than 0.5 keeps the end of the note out of the count.
    EXPECT_EQ(crossings(*once, 0.55, 1.0), 0);         // the rest is silent
    EXPECT_NEAR(once->Peak(), 0.5f, 1e-4f);
}

// Nothing is rendered at load; a look-up renders its recipe (a song, every clip of it) and only that,
// with the same samples as rendering at once, and the clip's address never moves.
TEST_F(AudioLibraryTest, ClipsRenderOnTheirFirstLookUpOnly) {
    const char* sounds = R"({ "zap": { "wave": "saw", "freq": 300, "sustain": 0.1 },
                             "pop": { "wave": "noise", "decay": 0.05 } })";
    const char* song = R"({ "tempo": 120,
        "instruments": { "lead": { "wave": "square" }, "kit": { "kind": "drums" } },
        "patterns": { "p": "A4 C5 . E5", "d": "K . S H" },
        "clips": { "intro": { "loop": false, "sections": [ { "lead": "p" } ] },
                   "body": { "sections": [ { "lead": "p+5", "kit": "d", "repeat": 2 } ] } } })";
    Write("sounds/s.json", sounds);
    Write("music/m.json", song);
    AudioLibrary lib;
    const std::vector<std::string> errors = Lines(lib.LoadAll(dir_, 22050));
    ASSERT_TRUE(errors.empty()) << Joined(errors);
    // Contains must already know every name while nothing is rendered, so asking whether a clip
    // exists costs no rendering.
    for (const char* name : {"zap", "pop", "intro", "body"}) {
        EXPECT_TRUE(lib.Contains(name)) << name;
        EXPECT_FALSE(lib.IsRendered(name)) << name << " waits for its first look-up";
    }
    EXPECT_FALSE(lib.Contains("nothing"));
    EXPECT_FALSE(lib.IsRendered("nothing"));

    const AudioClip* zap = lib.Find("zap");
    ASSERT_NE(zap, nullptr);
    EXPECT_TRUE(lib.IsRendered("zap"));
    EXPECT_FALSE(lib.IsRendered("pop")) << "one recipe renders alone";
    EXPECT_FALSE(lib.IsRendered("body"));
    SoundRecipe recipe;
    DataProblem error;
    ASSERT_TRUE(SoundSynth::Parse(nlohmann::json::parse(sounds)["zap"], "/zap", recipe, error));
    // The samples are compared exactly, with no tolerance, so rendering has to be repeatable, and
    // the name and rate must match those the library used.
    EXPECT_EQ(zap->samples, SoundSynth::Render("zap", recipe, 22050).samples);

    const AudioClip* body = lib.Find("body");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(lib.IsRendered("intro")) << "a song renders all its clips together (they share one gain)";
    EXPECT_TRUE(body->music);
    MusicSong parsed;
    ASSERT_TRUE(MusicSynth::Parse(nlohmann::json::parse(song), parsed, error));
    const std::vector<AudioClip> direct = MusicSynth::Render(parsed, 22050);
    ASSERT_EQ(direct.size(), 2u);
    for (const AudioClip& d : direct) EXPECT_EQ(lib.Find(d.name)->samples, d.samples) << d.name;
    // Callers may keep the pointer from Find, so rendering or looking up other clips must not move
    // it.
    EXPECT_EQ(lib.Find("body"), body) << "the clip stays where it was";
    EXPECT_FALSE(lib.IsRendered("pop"));
    lib.RenderAll();
    EXPECT_TRUE(lib.IsRendered("pop"));
    EXPECT_FALSE(lib.Find("pop")->samples.empty());
}

// Songs rendered on workers come out sample for sample as on first use; sound effects are left alone
// and every clip keeps its address.
TEST_F(AudioLibraryTest, SongsRenderedInTheBackgroundMatchTheFirstUseRender) {
    const char* song = R"({ "tempo": 140,
        "instruments": { "lead": { "wave": "saw" }, "kit": { "kind": "drums" } },
        "patterns": { "p": "C4 E4 G4 .", "d": "K H S H" },
        "clips": { "a": { "sections": [ { "lead": "p", "kit": "d", "repeat": 3 } ] },
                   "b": { "loop": false, "sections": [ { "lead": "p-7" } ] } } })";
    Write("music/m.json", song);
    Write("sounds/s.json", R"({ "zap": { "wave": "saw", "freq": 300, "sustain": 0.1 } })");
    // Both libraries load the same files. One renders its songs on workers and the other inside
    // Find, so any difference in samples comes from the way they were rendered.
    AudioLibrary later, early;
    ASSERT_TRUE(Lines(later.LoadAll(dir_, 22050)).empty());
    ASSERT_TRUE(Lines(early.LoadAll(dir_, 22050)).empty());
    early.RenderSongsInBackground();
    early.RenderSongsInBackground();  // a second call starts nothing new
    EXPECT_FALSE(early.IsRendered("zap")) << "only songs go to the workers";
    for (const char* name : {"a", "b"}) {
        // Nothing here waits for the workers, so Find must hand back a finished clip even if its
        // song is still being rendered when it is called.
        const AudioClip* fromWorker = early.Find(name);
        const AudioClip* onFirstUse = later.Find(name);
        ASSERT_TRUE(fromWorker && onFirstUse) << name;
        EXPECT_FALSE(fromWorker->samples.empty()) << name;
        EXPECT_EQ(fromWorker->samples, onFirstUse->samples) << name;
        EXPECT_EQ(early.Find(name), fromWorker) << name << " stays where it was";
    }
}

}  // namespace
