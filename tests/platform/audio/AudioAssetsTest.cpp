// Every sound recipe and song under assets/ renders, sounds, and provides the clips the game uses.
#include "platform/audio/AudioLibrary.h"
#include "support/AudioTestKit.h"
#include "support/ShippedAssets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

// Loads and renders the assets once, on the first call, and shares them between the tests. Load
// problems are therefore reported as failures of whichever test calls first, and the others go on
// with what was loaded. The library is deliberately left allocated until the process ends.
const AudioLibrary& Assets() {
    static AudioLibrary* lib = [] {
        auto* l = new AudioLibrary();
        const DataProblems problems = l->LoadAll(ShippedAssetsDir(), kRate);
        for (const DataProblem& p : problems.list()) ADD_FAILURE() << p.ToString();
        return l;
    }();
    return *lib;
}

// Decides by the source path, so a clip counts as music when its file lies in a music folder.
bool IsMusic(const std::string& name) {
    return Assets().SourceOf(name).find("/music/") != std::string::npos;
}

// Root mean square, the clip's average loudness. An empty clip gives 0 instead of a division by
// zero.
double Rms(const AudioClip& c) {
    double sum = 0;
    for (float s : c.samples) sum += double(s) * s;
    return c.samples.empty() ? 0.0 : std::sqrt(sum / c.samples.size());
}

TEST(AudioAssets, EveryClipRendersAudibleWithSanePeaks) {
    const AudioLibrary& lib = Assets();
    // Without a minimum count, an empty library would pass the loop below with nothing checked.
    ASSERT_GT(lib.size(), 40u);
    for (const std::string& name : lib.Names()) {
        SCOPED_TRACE(name);
        const AudioClip& c = *lib.Find(name);
        EXPECT_EQ(c.sampleRate, kRate);
        // Collected into one flag so that a broken clip gives one failure and not one for each bad
        // sample.
        bool finite = true;
        for (float s : c.samples) finite = finite && std::isfinite(s);
        EXPECT_TRUE(finite);
        EXPECT_GE(c.Peak(), 0.2f);
        EXPECT_LE(c.Peak(), 0.8f);  // headroom for overlaps; the mixer bends only above 0.8
        // The peak alone could come from a single spike in a nearly silent clip; the average shows
        // that there is sound throughout.
        EXPECT_GT(Rms(c), 0.03);
        if (IsMusic(name))
            EXPECT_GE(c.Duration(), 5.0);
        else
            EXPECT_LE(c.Duration(), 3.0);
    }
}

TEST(AudioAssets, TheGameFindsEveryClipItNames) {
    // The AudioManager's clips, the shop's and the menu's, and the weapons' shots.
    std::vector<std::string> effects = kAudioManagerClips;
    for (const char* name : {"CoinSound1", "CoinSound2", "CoinSound3", "buttonSound1", "buttonSound2",
                             "buttonSound3", "CornetaSecreta", "shotBow", "shotRevolver", "shotP90",
                             "shotShotgun", "shotM4", "shotSniper", "shotRpg"})
        effects.emplace_back(name);
    // EXPECT lets the loop go on, so one run lists every missing clip.
    for (const std::string& name : effects) EXPECT_NE(Assets().Find(name), nullptr) << name;
    for (const char* name : {"xxintro", "xx", "biscuitsLoop", "thermalLoop", "menuLoop"})
        EXPECT_NE(Assets().Find(name), nullptr) << name;
}

TEST(AudioAssets, MusicLoopsLastHalfAMinuteToAMinuteAndTheOpeningIsShort) {
    for (const char* name : {"xx", "biscuitsLoop", "thermalLoop", "menuLoop"}) {
        const AudioClip* c = Assets().Find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_GE(c->Duration(), 30.0) << name;
        EXPECT_LE(c->Duration(), 60.0) << name;
    }
    const AudioClip* intro = Assets().Find("xxintro");
    ASSERT_NE(intro, nullptr);
    EXPECT_LT(intro->Duration(), 15.0);
    // The opening ends at a whole bar of the body's tempo (150 bpm, 4/4): 1.6 s per bar.
    EXPECT_NEAR(std::fmod(intro->Duration() + 1e-6, 1.6), 0.0, 1e-3);
}

TEST(AudioAssets, LoopsJoinWithoutAJump) {
    for (const char* name : {"xx", "biscuitsLoop", "thermalLoop", "menuLoop"}) {
        const AudioClip* c = Assets().Find(name);
        ASSERT_NE(c, nullptr);
        // When the loop repeats, the first sample follows straight after the last one, and a large
        // step between the two is heard as a click.
        const float jump = std::fabs(c->samples.front() - c->samples.back());
        EXPECT_LT(jump, 0.25f) << name;
    }
}

// Loudness and pitch (zero crossings) in 10 ms windows: two effects with the same contours sound alike.
struct Contour {
    std::string name;
    std::vector<double> level;
    std::vector<double> pitch;
};

Contour ContourOf(const std::string& name, const AudioClip& c) {
    Contour k{name, {}, {}};
    // At 44100 Hz a window is 441 samples, so a one-second clip gives 100 entries. A remainder
    // shorter than a window is dropped.
    const size_t win = static_cast<size_t>(c.sampleRate / 100);
    for (size_t i = 0; i + win <= c.samples.size(); i += win) {
        double e = 0;
        int z = 0;
        for (size_t j = i; j < i + win; ++j) {
            e += double(c.samples[j]) * c.samples[j];
            // Counts sign changes inside the window; j > i keeps the comparison from reaching back
            // before its first sample. A 440 Hz tone crosses zero 880 times a second, so it counts
            // about 9 per window.
            if (j > i) z += (c.samples[j] < 0) != (c.samples[j - 1] < 0);
        }
        k.level.push_back(std::sqrt(e / win));
        k.pitch.push_back(z);
    }
    return k;
}

// 0 for identical contours, toward 1 for unrelated ones.
double Difference(const Contour& x, const Contour& y) {
    // The shorter clip is padded with silence, so a difference in length counts as a difference in
    // level.
    const size_t n = std::max(x.level.size(), y.level.size());
    double dl = 0, tl = 0, dp = 0, tp = 0;
    for (size_t i = 0; i < n; ++i) {
        const double lx = i < x.level.size() ? x.level[i] : 0, ly = i < y.level.size() ? y.level[i] : 0;
        const double px = i < x.pitch.size() ? x.pitch[i] : 0, py = i < y.pitch.size() ? y.pitch[i] : 0;
        dl += std::fabs(lx - ly);
        tl += lx + ly;
        const double w = std::min(lx, ly) + 1e-3;  // pitch matters where both are heard
        dp += w * std::fabs(px - py);
        tp += w * (px + py);
    }
    // Averages the level and pitch differences, each relative to its total. For levels {0.4, 0.2}
    // against {0.4} with pitch 10 throughout, the level part is 0.2 / 1.0 and the pitch part about
    // 0.001, giving roughly 0.10. If neither clip has a zero crossing, tp is 0 and the pitch part
    // counts as fully different.
    return 0.5 * (dl / tl + (tp > 0 ? dp / tp : 1.0));
}

TEST(AudioAssets, EffectsAreDistinctFromEachOther) {
    const AudioLibrary& lib = Assets();
    std::vector<Contour> all;
    for (const std::string& name : lib.Names())
        if (!IsMusic(name)) all.push_back(ContourOf(name, *lib.Find(name)));
    // Starting b after a compares each pair once and never a clip with itself, which would give a
    // difference of 0 and fail.
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b)
            EXPECT_GT(Difference(all[a], all[b]), 0.08)
                << all[a].name << " and " << all[b].name << " sound alike";
}

TEST(AudioAssets, RenderingIsDeterministic) {
    // The effects and one song, rendered again, come out sample for sample the same.
    AudioLibrary again;
    const std::string dir = ShippedAssetsDir();
    // Has to use the same rate as the shared library, since the sample values are compared
    // directly.
    DataProblems errors = again.LoadMusicFile(dir + "/music/menu.json", kRate);
    for (const char* file : {"weapons", "impacts", "player", "pickups", "bosses", "menu"})
        errors.Append(again.LoadSoundFile(dir + "/sounds/" + file + ".json", kRate));
    EXPECT_TRUE(errors.empty()) << errors.Join();
    // Keeps the loop below from passing on an empty library.
    ASSERT_GT(again.size(), 30u);
    for (const std::string& name : again.Names()) {
        const AudioClip* first = Assets().Find(name);
        ASSERT_NE(first, nullptr) << name;
        // Exact float equality is intended: any drift between two renderings is a failure, however
        // small.
        EXPECT_EQ(again.Find(name)->samples, first->samples) << name;
    }
}

TEST(AudioAssets, EachBossLayerIsExactlyAsLongAsItsLoop) {
    // Each pair is a loop and the boss layer played on top of it.
    const std::pair<const char*, const char*> pairs[] = {
        {"xx", "xxBoss"}, {"biscuitsLoop", "biscuitsLoopBoss"}, {"thermalLoop", "thermalLoopBoss"}};
    for (const auto& [loop, layer] : pairs) {
        SCOPED_TRACE(layer);
        const AudioClip* a = Assets().Find(loop);
        const AudioClip* b = Assets().Find(layer);
        ASSERT_TRUE(a && b);
        // Lengths are compared in samples, not seconds, because a difference of even one sample
        // would push the layer further out of step on every repeat.
        EXPECT_EQ(a->samples.size(), b->samples.size()) << "played in step, sample for sample";
        EXPECT_TRUE(b->music);
        EXPECT_LT(b->Peak(), a->Peak()) << "a layer under the track, not over it";
    }
}

}  // namespace
