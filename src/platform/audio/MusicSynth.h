#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthWave.h"
#include "platform/data/DataProblems.h"

/// A synth voice of a song: an oscillator with an ADSR envelope, or the drum kit.
struct MusicInstrument {
    bool drums = false;                  ///< plays the drum kit (K, S, H, O steps) instead of notes
    SynthWave wave = SynthWave::Square;  ///< oscillator shape of a tone instrument
    float duty = 0.5f;                   ///< square duty cycle, 0..1
    float attack = 0.005f;               ///< rise to full level, seconds
    float decay = 0.1f;                  ///< fall from full to the sustain level, seconds
    float sustain = 0.7f;                ///< level held while the note is held, 0..1
    float release = 0.05f;               ///< fall to silence after the note ends, seconds
    float volume = 0.5f;                 ///< level of the voice in the mix
    float vibratoDepth = 0.0f;           ///< vibrato swing, semitones
    float vibratoRate = 5.0f;            ///< vibrato speed, Hz
    float vibratoDelay = 0.0f;           ///< time into a note before vibrato starts, seconds
    int octave = 0;                      ///< octaves added to every note
    float arpRate = 0.0f;  ///< chords cycle through their notes this many times a second (0: together)
    float lowPass = 0.0f;  ///< low-pass cutoff, Hz (0: off)
};

/// One step of a pattern: a note or chord starts, the previous note holds, or silence.
struct MusicStep {
    enum Kind : uint8_t { Rest, Hold, Note } kind = Rest;  ///< what happens on this step
    std::vector<int> notes;                                ///< MIDI notes (Note), or a drum letter code
};

/// A pattern used by a voice in a section, shifted by some semitones.
struct MusicPatternRef {
    std::string pattern;  ///< name of the pattern
    int transpose = 0;    ///< semitones added to its notes
};

/// A stretch of a clip in which each voice plays one pattern; the longest pattern sets its
/// length and shorter ones repeat to fill it.
struct MusicSection {
    std::map<std::string, MusicPatternRef> voices;  ///< instrument name -> pattern
    int repeat = 1;                                 ///< times the section plays in a row
};

/// One clip of a song (a loop, an opening, ...).
struct MusicClipDef {
    std::string name;                    ///< clip name
    bool loop = true;                    ///< note tails wrap to the start so the clip loops seamlessly
    std::vector<MusicSection> sections;  ///< played in order
};

/// A song file: tempo, instruments, patterns and the clips built from them.
struct MusicSong {
    double tempo = 120.0;                                    ///< beats per minute
    int stepsPerBeat = 4;                                    ///< pattern steps per beat
    float volume = 0.7f;                                     ///< peak level of the loudest clip, 0..1
    std::map<std::string, MusicInstrument> instruments;      ///< by name
    std::map<std::string, std::vector<MusicStep>> patterns;  ///< by name
    std::vector<MusicClipDef> clips;                         ///< in file order
};

/// Turns note-pattern songs (see assets/music/README.md) into clips.
class MusicSynth {
public:
    /// Longest clip a song may make, seconds.
    static constexpr double kMaxSeconds = 300.0;

    /// Reads a song file's JSON; false with `error` (JSON pointer and what) on bad data.
    static bool Parse(const nlohmann::json& song, MusicSong& out, DataProblem& error);
    /// Renders every clip of a song at `sampleRate`; all clips share one gain so that their
    /// loudness matches (an opening and its body).
    static std::vector<AudioClip> Render(const MusicSong& song, int sampleRate);
    /// Length of a clip of the song, seconds.
    static double Length(const MusicSong& song, const MusicClipDef& clip);
};
