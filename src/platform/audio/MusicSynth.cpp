/*
 * Turns songs written as JSON note patterns into audio samples, in two stages that share one
 * MusicSong. Parse reads instruments, then patterns, then clips, and resolves the names a clip
 * uses as it goes, so rendering can look them up with at() and no further checks. Render lays each
 * clip out as one step timeline per voice, then adds the notes and drum hits into a float buffer
 * at computed sample offsets. Notes travel as plain ints: 0 to 127 is a MIDI number, a negative
 * value is a negated drum letter. Sums may pass 1 while mixing; one gain at the end of Render sets
 * the level.
 */
#include "platform/audio/MusicSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <sstream>

#include "platform/audio/AudioJson.h"

namespace {

constexpr int kMaxPatternSteps = 1024;
constexpr int kMaxChordNotes = 8;
// Samples between two pitch updates in RenderTone. A larger value saves work but makes vibrato and
// arpeggio changes coarser.
constexpr size_t kControlSamples = 16;
// Upper case is a full hit and lower case a softer one; C has no soft form. A letter added here
// also needs a case in RenderDrum, which draws nothing for a kind it doesn't know.
constexpr char kDrumLetters[] = "KkSsHhOoC";

// Note names like "C4", "F#3", "Bb2" (octave -1..9) -> MIDI number; -1 when not a note.
int ParseNote(const std::string& t) {
    // Semitones above C, indexed from 'A'. The octave number changes at C, so A and B carry the
    // highest offsets: A4 is 12 * (4 + 1) + 9 = 69.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (t.size() < 2 || t[0] < 'A' || t[0] > 'G') return -1;
    int semis = base[t[0] - 'A'];
    size_t i = 1;
    if (t[i] == '#')
        semis++, i++;
    else if (t[i] == 'b')
        semis--, i++;
    // An accidental may have used up the text, as in "C#", so the length is tested again before
    // the octave is read.
    if (i >= t.size()) return -1;
    bool neg = false;
    if (t[i] == '-') neg = true, i++;
    // Exactly one digit must remain, which refuses both "C10" and trailing text.
    if (i + 1 != t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return -1;
    const int octave = (t[i] - '0') * (neg ? -1 : 1);
    if (octave > 9) return -1;
    const int midi = 12 * (octave + 1) + semis;
    // The range is checked on the finished number, since the octave alone doesn't settle it: G9 is
    // 127 and passes, A9 would be 129 and fails. An accidental may cross an octave, so Cb4 is 59,
    // the same as B3.
    return midi >= 0 && midi <= 127 ? midi : -1;
}

bool IsDrumCode(int code) {
    return code < 0;
}

// Splits the text at white space into steps and appends them to `out`. A Note step leaves here
// with 1 to kMaxChordNotes codes, all notes or all drum hits; ParseClip and RenderClip rely on
// that.
bool ParsePattern(const nlohmann::json& v, const std::string& path, AudioJsonReader& r,
                  std::vector<MusicStep>& out) {
    std::string text;
    if (v.is_string()) {
        text = v.get<std::string>();
    } else if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_string())
                return r.Fail(path + "/" + std::to_string(i),
                              "expected a string of steps, got " + AudioJsonReader::Show(v[i]));
            // The added space keeps the last step of one string from joining the first step of the
            // next.
            text += v[i].get<std::string>() + " ";
        }
    } else {
        return r.Fail(path,
                      "expected a string of steps or an array of them, got " + AudioJsonReader::Show(v));
    }
    std::istringstream in(text);
    std::string token;
    int index = 0;
    while (in >> token) {
        // Bar lines are for the reader's eye only: they take no time and don't count in the step
        // index used by the messages.
        if (token == "|") continue;
        MusicStep step;
        if (token == "-") {
            step.kind = MusicStep::Hold;
        } else if (token == ".") {
            step.kind = MusicStep::Rest;
        } else {
            step.kind = MusicStep::Note;
            std::string part;
            std::istringstream parts(token);
            while (std::getline(parts, part, '+')) {
                int code = ParseNote(part);
                // The note reading is tried first, and a drum letter must stand alone, so "C4" is
                // a note while "C" is a drum hit. The code is the negated character, for example
                // -75 for 'K'.
                if (code < 0 && part.size() == 1 &&
                    std::string(kDrumLetters).find(part[0]) != std::string::npos)
                    code = -static_cast<int>(part[0]);
                // -1 can only mean failure here, because the drum codes lie far below it (the
                // nearest is -67, for 'C').
                if (code == -1 || part.empty())
                    return r.Fail(path, "step " + std::to_string(index) + ": \"" + token +
                                            "\" is not a note (like C4, F#3, Bb2), a chord (C4+E4+G4), "
                                            "a drum hit (K k S s H h O o C), '-' (hold) or '.' (rest)");
                step.notes.push_back(code);
            }
            if (step.notes.empty() || step.notes.size() > kMaxChordNotes)
                return r.Fail(path, "step " + std::to_string(index) + ": a chord holds 1 to " +
                                        std::to_string(kMaxChordNotes) + " notes");
            const bool drum = IsDrumCode(step.notes[0]);
            for (int n : step.notes)
                if (IsDrumCode(n) != drum)
                    return r.Fail(path, "step " + std::to_string(index) + ": \"" + token +
                                            "\" mixes notes and drum hits");
        }
        out.push_back(std::move(step));
        // The step is already stored when it is counted, so a pattern of exactly kMaxPatternSteps
        // passes and the next step fails.
        if (++index > kMaxPatternSteps)
            return r.Fail(path, "more than " + std::to_string(kMaxPatternSteps) + " steps");
    }
    if (out.empty()) return r.Fail(path, "the pattern has no steps");
    return true;
}

// Reads the fields over the defaults already in `ins`. The single reads aren't checked one by one;
// the result is the one Finish gives for the whole object.
bool ParseInstrument(AudioJsonReader& r, MusicInstrument& ins) {
    int kind = 0;
    r.Choice("kind", {"tone", "drums"}, kind);
    // The index follows the order of the list above: 0 is "tone", 1 is "drums".
    ins.drums = kind == 1;
    int wave = static_cast<int>(ins.wave);
    r.Choice("wave", {SF_SYNTH_WAVE_NAMES}, wave);
    ins.wave = static_cast<SynthWave>(wave);
    r.Number("duty", 0.01, 0.99, ins.duty);
    r.Number("attack", 0, 4, ins.attack);
    r.Number("decay", 0, 8, ins.decay);
    r.Number("sustain", 0, 1, ins.sustain);
    r.Number("release", 0, 4, ins.release);
    r.Number("volume", 0, 4, ins.volume);
    r.Number("vibratoDepth", 0, 12, ins.vibratoDepth);
    r.Number("vibratoRate", 0, 50, ins.vibratoRate);
    r.Number("vibratoDelay", 0, 8, ins.vibratoDelay);
    r.Int("octave", -4, 4, ins.octave);
    r.Number("arpRate", 0, 200, ins.arpRate);
    r.Number("lowPass", 0, 20000, ins.lowPass);
    return r.Finish();
}

// "name", "name+5" or "name-12" -> pattern reference.
MusicPatternRef SplitRef(const std::string& s) {
    MusicPatternRef ref{s, 0};
    const size_t at = s.find_last_of("+-");
    if (at == std::string::npos || at == 0 || at + 1 >= s.size()) return ref;
    for (size_t i = at + 1; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return ref;
    // Sign plus two digits at most, so shifts stay within 99 semitones and stoi can't overflow.
    if (s.size() - at > 3) return ref;
    ref.pattern = s.substr(0, at);
    ref.transpose = std::stoi(s.substr(at + 1)) * (s[at] == '-' ? -1 : 1);
    return ref;
}

// Needs song.instruments and song.patterns to be filled already, because each section entry is
// checked against both.
bool ParseClip(const nlohmann::json& v, const std::string& path, MusicSong& song, MusicClipDef& clip,
               DataProblem& error) {
    AudioJsonReader r(v, path, error);
    r.Bool("loop", clip.loop);
    const nlohmann::json* sections = r.Take("sections");
    if (!r.Finish()) return false;
    const std::string spath = path + "/sections";
    if (!sections || !sections->is_array() || sections->empty())
        return r.Fail(spath, "expected a non-empty array of sections, got " +
                                 (sections ? AudioJsonReader::Show(*sections) : std::string("nothing")));
    for (size_t i = 0; i < sections->size(); ++i) {
        const std::string p = spath + "/" + std::to_string(i);
        const nlohmann::json& s = (*sections)[i];
        AudioJsonReader sr(s, p, error);
        if (!sr.ok()) return false;
        MusicSection section;
        sr.Int("repeat", 1, 256, section.repeat);
        // Apart from "repeat", the keys of a section are instrument names, so they are walked
        // directly and an unknown key is reported as a missing instrument.
        for (auto it = s.begin(); it != s.end(); ++it) {
            if (it.key() == "repeat") continue;
            const std::string vp = sr.PathOf(it.key());
            auto ins = song.instruments.find(it.key());
            if (ins == song.instruments.end())
                return sr.Fail(vp, "no instrument named \"" + it.key() + "\" in /instruments");
            if (!it->is_string())
                return sr.Fail(vp, "expected a pattern name (optionally +N or -N semitones), got " +
                                       AudioJsonReader::Show(*it));
            MusicPatternRef ref = SplitRef(it->get<std::string>());
            auto pat = song.patterns.find(ref.pattern);
            if (pat == song.patterns.end())
                return sr.Fail(vp, "no pattern named \"" + ref.pattern + "\" in /patterns");
            for (const MusicStep& st : pat->second) {
                if (st.kind != MusicStep::Note) continue;
                // Looking at the first note is enough, as ParsePattern refuses steps that mix
                // notes and drum hits. A pattern made only of rests and holds fits either kind of
                // instrument.
                if (IsDrumCode(st.notes[0]) != ins->second.drums)
                    return sr.Fail(vp, "pattern \"" + ref.pattern + "\" has " +
                                           (ins->second.drums ? "notes" : "drum hits") +
                                           " but instrument \"" + it.key() + "\" plays " +
                                           (ins->second.drums ? "drums" : "notes"));
            }
            section.voices[it.key()] = ref;
        }
        // Catches a bad "repeat", whose read above isn't checked on the spot.
        if (!sr.ok()) return false;
        if (section.voices.empty()) return sr.Fail(p, "the section gives no voice a pattern");
        clip.sections.push_back(std::move(section));
    }
    return true;
}

// The longest pattern decides. ParsePattern refuses empty patterns, so a parsed section is at
// least one step long.
int SectionSteps(const MusicSong& song, const MusicSection& s) {
    int steps = 0;
    for (const auto& [voice, ref] : s.voices)
        steps = std::max(steps, static_cast<int>(song.patterns.at(ref.pattern).size()));
    return steps;
}

// ---- rendering -------------------------------------------------------------------------------------

struct FlatStep {
    // Points into the song's patterns, so the song must stay unchanged while a timeline is in use.
    const MusicStep* step = nullptr;  // null: rest
    int transpose = 0;
};

float ToneEnvelope(const MusicInstrument& ins, double t) {
    if (t < ins.attack) return static_cast<float>(t / ins.attack);
    t -= ins.attack;
    if (t < ins.decay) return 1.0f - (1.0f - ins.sustain) * static_cast<float>(t / ins.decay);
    return ins.sustain;
}

// Adds one note or chord to `out` from sample `at`, sounding for `held` seconds plus the release.
// Whatever would run past the end of `out` is dropped.
void RenderTone(const MusicInstrument& ins, const std::vector<int>& notes, int transpose, double held,
                size_t at, uint32_t seed, double sr, std::vector<float>& out) {
    const size_t heldSamples = static_cast<size_t>(held * sr);
    const size_t len = heldSamples + static_cast<size_t>(ins.release * sr);
    // The release falls from the level reached when the note ends, not from the sustain level, so
    // a note cut off during its attack or decay doesn't jump.
    const float offLevel = ToneEnvelope(ins, held);
    const bool arp = ins.arpRate > 0 && notes.size() > 1;
    const size_t voices = arp ? 1 : notes.size();
    // Dividing by the square root keeps chords from growing much louder than single notes: four
    // notes each play at half the volume. An arpeggio sounds one note at a time and counts as one.
    const float gain = ins.volume / std::sqrt(static_cast<float>(voices));
    for (size_t v = 0; v < voices; ++v) {
        SynthOscillator osc(seed + static_cast<uint32_t>(v) * 7919u);
        SynthLowPass lp;
        if (ins.lowPass > 0) lp.Tune(ins.lowPass, 0, sr);
        double dt = 0.0;
        for (size_t i = 0; i < len && at + i < out.size(); ++i) {
            const double t = i / sr;
            // True for i = 0, so `dt` is set before the oscillator first uses it.
            if (i % kControlSamples == 0) {
                // Pitch moves (vibrato, arpeggio) are slow: work them out every few samples.
                const size_t which = arp ? static_cast<size_t>(t * ins.arpRate) % notes.size() : v;
                double midi = notes[which] + transpose + 12 * ins.octave;
                if (ins.vibratoDepth > 0 && t > ins.vibratoDelay)
                    midi += ins.vibratoDepth *
                            std::sin(6.283185307179586 * ins.vibratoRate * (t - ins.vibratoDelay));
                // Phase advance per sample, in cycles, with MIDI 69 at 440 Hz: at 44100 samples
                // per second that note moves about 0.01 cycle a sample.
                dt = 440.0 * std::exp2((midi - 69.0) / 12.0) / sr;
            }
            float s = osc.Next(ins.wave, dt, ins.duty);
            if (ins.lowPass > 0) s = lp.Process(s);
            float env;
            if (i < heldSamples)
                env = ToneEnvelope(ins, t);
            else
                env =
                    ins.release > 0 ? offLevel * (1.0f - static_cast<float>((t - held) / ins.release)) : 0.0f;
            out[at + i] += s * env * gain;
        }
    }
}

// exp(-rate * t) sampled at t = 0, 1/sr, 2/sr, ...
struct Decay {
    Decay(double rate, double sr) : factor(std::exp(-rate / sr)) {}
    double Next() {
        const double v = value;
        value *= factor;
        return v;
    }
    double value = 1.0;
    double factor;
};

// Adds one hit to `out`. Its length is fixed by the kind of hit, so holds in the pattern don't
// extend it, and transposition doesn't apply.
void RenderDrum(const MusicInstrument& ins, char hit, size_t at, uint32_t seed, double sr,
                std::vector<float>& out) {
    const bool soft = std::islower(static_cast<unsigned char>(hit)) != 0;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(hit)));
    const float level = ins.volume * (soft ? 0.55f : 1.0f);
    SynthOscillator noise(seed);
    SynthHighPass hp;
    double length = 0.3, phase = 0.0;
    switch (kind) {
        case 'K':
            length = 0.35;
            break;
        case 'S':
            length = 0.25;
            hp.Tune(900, sr);
            break;
        case 'H':
            length = 0.08;
            hp.Tune(7000, sr);
            break;
        case 'O':
            length = 0.35;
            hp.Tune(6000, sr);
            break;
        case 'C':
            length = 1.4;
            hp.Tune(4500, sr);
            break;
        default:
            return;
    }
    // Exponential decays as running products: one multiply a sample instead of an exp.
    const double fastRate = kind == 'K' ? 30.0 : kind == 'S' ? 35.0 : 55.0;
    // Each kind reads only the decays it needs: 'H' never uses the slow one, so the last value
    // here serves 'C' alone.
    const double slowRate = kind == 'K' || kind == 'O' ? 9.0 : kind == 'S' ? 16.0 : 2.8;
    Decay fast(fastRate, sr), slow(slowRate, sr);
    const size_t len = static_cast<size_t>(length * sr);
    for (size_t i = 0; i < len && at + i < out.size(); ++i) {
        const double t = i / sr;
        const double fade = 1.0 - t / length;  // every hit ends at exactly 0
        double s = 0.0;
        switch (kind) {
            case 'K': {
                // The pitch drops from 165 Hz towards 45 Hz. Adding up the phase sample by sample
                // keeps the wave continuous while the frequency moves.
                const double f = 45.0 + 120.0 * fast.Next();
                phase += f / sr;
                s = std::sin(6.283185307179586 * phase) * slow.Next();
                // A burst of noise over the first 4 ms, fading linearly to nothing, sharpens the
                // start of the hit.
                if (t < 0.004) s += noise.RandomSigned() * 0.4 * (1.0 - t / 0.004);
                break;
            }
            case 'S': {
                phase += 185.0 / sr;
                // A triangle wave made from the fractional phase: 1 at phase 0, -1 at 0.5, and
                // back to 1.
                const double tone = (4.0 * std::fabs(phase - std::floor(phase) - 0.5) - 1.0) * fast.Next();
                s = hp.Process(noise.RandomSigned()) * 0.8 * slow.Next() + tone * 0.5;
                break;
            }
            case 'H':
                s = hp.Process(noise.RandomSigned()) * 0.6 * fast.Next();
                break;
            case 'O':
                s = hp.Process(noise.RandomSigned()) * 0.5 * slow.Next();
                break;
            case 'C':
                s = hp.Process(noise.RandomSigned()) * 0.5 * slow.Next();
                break;
        }
        out[at + i] += static_cast<float>(s * fade) * level;
    }
}

std::vector<float> RenderClip(const MusicSong& song, const MusicClipDef& clip, double sr) {
    // Kept fractional on purpose: at 44100 samples per second, tempo 120 and 4 steps per beat, a
    // step is 5512.5 samples.
    const double stepSamples = sr * 60.0 / (song.tempo * song.stepsPerBeat);
    int totalSteps = 0;
    for (const MusicSection& s : clip.sections) totalSteps += SectionSteps(song, s) * s.repeat;

    // Lay every voice's steps end to end so holds may tie across sections.
    std::map<std::string, std::vector<FlatStep>> flat;
    // Gives every voice of the clip a full-length timeline first. Steps that no section fills keep
    // their null pointer, so a voice is silent in sections that don't name it.
    for (const MusicSection& s : clip.sections)
        for (const auto& [voice, ref] : s.voices) flat[voice];
    for (auto& [voice, steps] : flat) steps.resize(static_cast<size_t>(totalSteps));
    int base = 0;
    for (const MusicSection& s : clip.sections) {
        const int len = SectionSteps(song, s);
        for (int rep = 0; rep < s.repeat; ++rep, base += len) {
            for (const auto& [voice, ref] : s.voices) {
                const std::vector<MusicStep>& pat = song.patterns.at(ref.pattern);
                for (int i = 0; i < len; ++i)
                    flat[voice][base + i] =
                        FlatStep{&pat[static_cast<size_t>(i) % pat.size()], ref.transpose};
            }
        }
    }

    const size_t total = static_cast<size_t>(std::llround(totalSteps * stepSamples));
    // Six spare seconds hold what rings past the last step; the longest release Parse accepts is 4
    // seconds and the longest drum hit 1.4.
    std::vector<float> out(total + static_cast<size_t>(sr * 6.0), 0.0f);
    // A fixed start makes rendering the same song give the same noise each time, while the update
    // per note below varies it from note to note.
    uint32_t seed = 12345;
    for (const auto& [voice, steps] : flat) {
        const MusicInstrument& ins = song.instruments.at(voice);
        for (int i = 0; i < totalSteps; ++i) {
            const MusicStep* st = steps[i].step;
            // A Hold with no note before it starts nothing and so stays silent.
            if (!st || st->kind != MusicStep::Note) continue;
            // Collects the holds that follow, up to the end of the clip; a loop's last note isn't
            // tied to holds at its start. A note with three holds at 0.125 s a step is held for
            // 0.5 s.
            int end = i + 1;
            while (end < totalSteps && steps[end].step && steps[end].step->kind == MusicStep::Hold) ++end;
            // Rounded from the step index rather than summed step by step, so rounding errors
            // don't build up over a long clip.
            const size_t at = static_cast<size_t>(std::llround(i * stepSamples));
            seed = seed * 1103515245u + 12345u;
            if (ins.drums) {
                for (int code : st->notes) RenderDrum(ins, static_cast<char>(-code), at, seed, sr, out);
            } else {
                RenderTone(ins, st->notes, steps[i].transpose, (end - i) * stepSamples / sr, at, seed, sr,
                           out);
            }
        }
    }

    if (clip.loop) {
        // Tails that ring past the end belong to the start of the next repetition.
        for (size_t i = total; i < out.size(); ++i) out[(i - total) % std::max<size_t>(total, 1)] += out[i];
        out.resize(total);
    } else {
        out.resize(total);
        // The cut may fall in a ringing tail, so the last 5 ms fade linearly to exactly 0 to avoid
        // a click.
        const size_t fade = std::min(total, static_cast<size_t>(sr * 0.005));
        for (size_t i = 0; i < fade; ++i) out[total - 1 - i] *= static_cast<float>(i) / fade;
    }
    return out;
}

}  // namespace

bool MusicSynth::Parse(const nlohmann::json& song, MusicSong& out, DataProblem& error) {
    // Starts from defaults, so nothing from an earlier song remains. After a failure `out` may be
    // partly filled and shouldn't be rendered.
    out = MusicSong{};
    AudioJsonReader r(song, "", error);
    r.Number("tempo", 20, 400, out.tempo);
    r.Int("stepsPerBeat", 1, 16, out.stepsPerBeat);
    r.Number("volume", 0.01, 1, out.volume);
    const nlohmann::json* instruments = r.Take("instruments");
    const nlohmann::json* patterns = r.Take("patterns");
    const nlohmann::json* clips = r.Take("clips");
    if (!r.Finish()) return false;
    if (!instruments || !instruments->is_object() || instruments->empty())
        return r.Fail("/instruments", "expected an object of named instruments");
    if (!patterns || !patterns->is_object() || patterns->empty())
        return r.Fail("/patterns", "expected an object of named patterns");
    if (!clips || !clips->is_object() || clips->empty())
        return r.Fail("/clips", "expected an object of named clips");
    for (auto it = instruments->begin(); it != instruments->end(); ++it) {
        AudioJsonReader ir(*it, "/instruments/" + JsonPointerToken(it.key()), error);
        MusicInstrument ins;
        if (!ParseInstrument(ir, ins)) return false;
        out.instruments[it.key()] = ins;
    }
    for (auto it = patterns->begin(); it != patterns->end(); ++it) {
        std::vector<MusicStep> steps;
        if (!ParsePattern(*it, "/patterns/" + JsonPointerToken(it.key()), r, steps)) return false;
        out.patterns[it.key()] = std::move(steps);
    }
    for (auto it = clips->begin(); it != clips->end(); ++it) {
        MusicClipDef clip;
        clip.name = it.key();
        const std::string path = "/clips/" + JsonPointerToken(it.key());
        if (!ParseClip(*it, path, out, clip, error)) return false;
        // Checked before any rendering, since repeat counts can make a short text very long and
        // RenderClip sizes its buffer by the result. Length sums in double, so large counts don't
        // overflow.
        const double length = Length(out, clip);
        if (length > kMaxSeconds)
            return r.Fail(path, "the clip lasts " + std::to_string(length) + " s, more than the " +
                                    std::to_string(static_cast<int>(kMaxSeconds)) + " s allowed");
        out.clips.push_back(std::move(clip));
    }
    return true;
}

double MusicSynth::Length(const MusicSong& song, const MusicClipDef& clip) {
    double steps = 0;
    for (const MusicSection& s : clip.sections)
        steps += static_cast<double>(SectionSteps(song, s)) * s.repeat;
    return steps * 60.0 / (song.tempo * song.stepsPerBeat);
}

std::vector<AudioClip> MusicSynth::Render(const MusicSong& song, int sampleRate) {
    // The clips carry the clamped rate, which may differ from the one asked for.
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    std::vector<AudioClip> clips;
    float peak = 0.0f;
    for (const MusicClipDef& def : song.clips) {
        AudioClip clip;
        clip.name = def.name;
        clip.sampleRate = sampleRate;
        clip.samples = RenderClip(song, def, sampleRate);
        peak = std::max(peak, clip.Peak());
        clips.push_back(std::move(clip));
    }
    // Runs after all clips are rendered, because the gain depends on the loudest of them: a peak
    // of 1.4 with volume 0.7 halves every clip. A silent song is left alone, which avoids dividing
    // by zero.
    if (peak > 1e-6f) {
        const float g = song.volume / peak;
        for (AudioClip& c : clips)
            for (float& s : c.samples) s *= g;
    }
    return clips;
}
