/*
 * Reads sound-effect recipes from JSON and synthesises them into sample buffers. Parse accepts
 * either a layers array or a single layer written directly in the recipe object, and rejects
 * sounds with no length or too much of it. Render sizes the clip by the layer that ends last, lets
 * RenderLayer add each layer into it, fades both ends and scales the result to the recipe's
 * volume.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioJson.h"

namespace {

// 32-bit FNV-1a, so a name gives the same seed on every platform, which std::hash does not
// promise. Reading bytes as unsigned char avoids sign extension above 127.
uint32_t HashName(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

bool ParseLayer(AudioJsonReader& r, SoundLayer& l) {
    int wave = static_cast<int>(l.wave);
    r.Choice("wave", {SF_SYNTH_WAVE_NAMES}, wave);
    l.wave = static_cast<SynthWave>(wave);
    r.Number("freq", 10, 20000, l.freq);
    r.Number("freqMin", 1, 20000, l.freqMin);
    r.Number("freqMax", 1, 20000, l.freqMax);
    r.Number("slide", -100, 100, l.slide);
    r.Number("deltaSlide", -1000, 1000, l.deltaSlide);
    r.Number("vibratoDepth", 0, 24, l.vibratoDepth);
    r.Number("vibratoRate", 0, 200, l.vibratoRate);
    r.Number("arpTime", 0, 10, l.arpTime);
    r.Number("arpSemitones", -48, 48, l.arpSemitones);
    r.Number("repeat", 0, 10, l.repeat);
    r.Number("duty", 0.01, 0.99, l.duty);
    r.Number("dutySlide", -10, 10, l.dutySlide);
    r.Number("attack", 0, 10, l.attack);
    r.Number("sustain", 0, 10, l.sustain);
    r.Number("punch", 0, 10, l.punch);
    r.Number("decay", 0, 10, l.decay);
    r.Number("lowPass", 0, 20000, l.lowPass);
    r.Number("lowPassSweep", -20, 20, l.lowPassSweep);
    r.Number("resonance", 0, 1, l.resonance);
    r.Number("highPass", 0, 20000, l.highPass);
    r.Number("gain", 0, 4, l.gain);
    r.Number("delay", 0, 10, l.delay);
    // Checked only when the fields read without error; equal bounds pass and hold the pitch at one
    // frequency.
    if (r.ok() && l.freqMin > l.freqMax) return r.Fail(r.PathOf("freqMin"), "freqMin is above freqMax");
    return r.ok();
}

double LayerLength(const SoundLayer& l) {
    return l.delay + l.attack + l.sustain + l.decay;
}

// Level at t seconds into the layer, delay excluded: a linear rise, a sustain at 1 plus the fading
// punch, then a squared fall. With punch 0.5 the sustain starts at 1.5 and is at 1.25 halfway;
// halfway through the decay the level is 0.25. Stages of zero length are skipped, so none divides
// by zero.
float Envelope(const SoundLayer& l, double t) {
    if (t < l.attack) return static_cast<float>(t / l.attack);
    t -= l.attack;
    if (t < l.sustain) return 1.0f + l.punch * static_cast<float>(1.0 - t / l.sustain);
    t -= l.sustain;
    if (l.decay <= 0.0f || t >= l.decay) return 0.0f;
    const float x = 1.0f - static_cast<float>(t / l.decay);
    return x * x;
}

// Adds the layer to what out already holds, starting at its delay and stopping at the end of the
// buffer.
void RenderLayer(const SoundLayer& l, uint32_t seed, int rate, std::vector<float>& out) {
    const double sr = rate;
    const size_t start = static_cast<size_t>(l.delay * sr);
    const size_t len = static_cast<size_t>((l.attack + l.sustain + l.decay) * sr);
    if (start >= out.size()) return;
    SynthOscillator osc(seed);
    SynthLowPass lp;
    SynthHighPass hp;
    if (l.highPass > 0) hp.Tune(l.highPass, sr);
    const double fLo = std::max<double>(l.freqMin, 1.0);
    // Keeps the pitch below half the sample rate: at 8000 Hz, a freqMax of 16000 becomes 3600.
    const double fHi = std::min<double>(l.freqMax, sr * 0.45);
    for (size_t i = 0; i < len && start + i < out.size(); ++i) {
        const double t = i / sr;
        // The slide and the pitch jump follow tf and restart with each repeat; vibrato, duty,
        // filter sweep and envelope follow t and run on.
        const double tf = l.repeat > 0 ? std::fmod(t, static_cast<double>(l.repeat)) : t;
        // The slide integrated over time: slide -2 with no deltaSlide gives -1 octave after 0.5 s,
        // so 440 Hz has fallen to 220.
        double octaves = l.slide * tf + 0.5 * l.deltaSlide * tf * tf;
        if (l.arpTime > 0 && tf >= l.arpTime) octaves += l.arpSemitones / 12.0;
        if (l.vibratoDepth > 0)
            octaves += l.vibratoDepth / 12.0 * std::sin(6.283185307179586 * l.vibratoRate * t);
        // std::clamp needs ordered bounds, and freqMin can exceed the lowered ceiling: 5000
        // against 3600 at 8000 Hz raises the upper bound to 5000.
        const double f = std::clamp(l.freq * std::exp2(octaves), fLo, std::max(fLo, fHi));
        const float duty = std::clamp(l.duty + l.dutySlide * static_cast<float>(t), 0.01f, 0.99f);
        float s = osc.Next(l.wave, f / sr, duty);
        if (l.lowPass > 0) {
            // The swept cutoff is refreshed every 16 samples to save work; i starts at 0, so the
            // filter is tuned before its first sample.
            if (i % 16 == 0) lp.Tune(l.lowPass * std::exp2(l.lowPassSweep * t), l.resonance, sr);
            s = lp.Process(s);
        }
        if (l.highPass > 0) s = hp.Process(s);
        out[start + i] += s * Envelope(l, t) * l.gain;
    }
}

}  // namespace

bool SoundSynth::Parse(const nlohmann::json& recipe, const std::string& path, SoundRecipe& out,
                       DataProblem& error) {
    AudioJsonReader r(recipe, path, error);
    out = SoundRecipe{};
    out.seed = HashName(path);
    r.Number("volume", 0.01, 1, out.volume);
    int seed = 0;
    r.Int("seed", 0, 1 << 30, seed);
    // A seed of 0 counts as not given and keeps the hash of the path.
    if (seed) out.seed = static_cast<uint32_t>(seed);
    if (const nlohmann::json* layers = r.Take("layers")) {
        const std::string lpath = r.PathOf("layers");
        if (!layers->is_array() || layers->empty() || layers->size() > kMaxLayers)
            return r.Fail(lpath, "expected an array of 1 to " + std::to_string(kMaxLayers) +
                                     " layer objects, got " + AudioJsonReader::Show(*layers));
        if (!r.Finish()) return false;
        for (size_t i = 0; i < layers->size(); ++i) {
            AudioJsonReader lr((*layers)[i], lpath + "/" + std::to_string(i), error);
            SoundLayer layer;
            if (!ParseLayer(lr, layer) || !lr.Finish()) return false;
            out.layers.push_back(layer);
        }
    } else {
        SoundLayer layer;
        if (!ParseLayer(r, layer) || !r.Finish()) return false;
        out.layers.push_back(layer);
    }
    const double length = Length(out);
    if (length <= 0.0) return r.Fail(path, "the sound has no length (attack + sustain + decay is 0)");
    if (length > kMaxSeconds)
        return r.Fail(path, "the sound lasts " + std::to_string(length) + " s, more than the " +
                                std::to_string(static_cast<int>(kMaxSeconds)) + " s allowed");
    return true;
}

double SoundSynth::Length(const SoundRecipe& recipe) {
    double length = 0.0;
    for (const SoundLayer& l : recipe.layers) length = std::max(length, LayerLength(l));
    return length;
}

AudioClip SoundSynth::Render(const std::string& name, const SoundRecipe& recipe, int sampleRate) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = std::clamp(sampleRate, 8000, 192000);
    const double length = std::min(Length(recipe), kMaxSeconds);
    // The extra sample keeps the buffer from being empty, even for a recipe of zero length.
    clip.samples.assign(static_cast<size_t>(length * clip.sampleRate) + 1, 0.0f);
    uint32_t seed = recipe.seed;
    for (const SoundLayer& l : recipe.layers) {
        RenderLayer(l, seed, clip.sampleRate, clip.samples);
        // Moves to another seed so that noise layers in one recipe do not all start from the same
        // one; unsigned overflow wraps by definition.
        seed = seed * 747796405u + 2891336453u;
    }

    // Short fades at both ends keep the first and last samples from clicking.
    const size_t n = clip.samples.size();
    // At 44100 Hz the fades take 44 and 176 samples; the cap of a quarter of the clip each keeps
    // them from overlapping in very short sounds.
    const size_t fadeIn = std::min(n / 4, static_cast<size_t>(clip.sampleRate / 1000));
    const size_t fadeOut = std::min(n / 4, static_cast<size_t>(clip.sampleRate / 250));
    for (size_t i = 0; i < fadeIn; ++i) clip.samples[i] *= static_cast<float>(i) / fadeIn;
    for (size_t i = 0; i < fadeOut; ++i) clip.samples[n - 1 - i] *= static_cast<float>(i) / fadeOut;

    const float peak = clip.Peak();
    // Measured after the fades, so the finished peak matches the volume. A practically silent clip
    // is left alone, as dividing by its peak would give a huge or infinite gain.
    if (peak > 1e-6f) {
        const float g = recipe.volume / peak;
        for (float& s : clip.samples) s *= g;
    }
    return clip;
}
