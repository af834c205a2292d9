#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthWave.h"
#include "platform/data/DataProblems.h"

/// One oscillator of a sound-effect recipe, with its pitch movement, envelope and filters.
struct SoundLayer {
    SynthWave wave = SynthWave::Square;  ///< oscillator shape
    float freq = 440.0f;                 ///< start frequency, Hz
    float freqMin = 20.0f;               ///< the slide never goes below this, Hz
    float freqMax = 16000.0f;            ///< the slide never goes above this, Hz
    float slide = 0.0f;                  ///< frequency change, octaves per second
    float deltaSlide = 0.0f;             ///< change of the slide, octaves per second per second
    float vibratoDepth = 0.0f;           ///< vibrato swing, semitones
    float vibratoRate = 0.0f;            ///< vibrato speed, Hz
    float arpTime = 0.0f;                ///< time of a sudden pitch jump, seconds (0: none)
    float arpSemitones = 0.0f;           ///< size of that jump, semitones
    float repeat = 0.0f;                 ///< the pitch movement restarts every this many seconds (0: never)
    float duty = 0.5f;                   ///< square wave duty cycle, 0..1
    float dutySlide = 0.0f;              ///< duty change per second
    float attack = 0.0f;                 ///< rise to full level, seconds
    float sustain = 0.1f;                ///< time at full level, seconds
    float punch = 0.0f;                  ///< extra level at the start of the sustain, fading over it (0..10)
    float decay = 0.2f;                  ///< fall to silence, seconds
    float lowPass = 0.0f;                ///< low-pass cutoff, Hz (0: off)
    float lowPassSweep = 0.0f;           ///< cutoff change, octaves per second
    float resonance = 0.0f;              ///< low-pass resonance, 0..1
    float highPass = 0.0f;               ///< high-pass cutoff, Hz (0: off)
    float gain = 1.0f;                   ///< level of this layer in the recipe's sum
    float delay = 0.0f;                  ///< start of this layer after the sound begins, seconds
};

/// A sound effect: one or more layers summed, then scaled so that the peak is `volume`.
struct SoundRecipe {
    std::vector<SoundLayer> layers;  ///< oscillators sounding together
    float volume = 0.6f;             ///< peak level of the rendered clip, 0..1
    uint32_t seed = 1;               ///< noise seed (derived from the name unless given)
};

/// Turns sound-effect recipes (see assets/sounds/README.md) into clips.
class SoundSynth {
public:
    /// Longest sound a recipe may make, seconds.
    static constexpr double kMaxSeconds = 12.0;
    /// Most layers in one recipe.
    static constexpr int kMaxLayers = 16;

    /// Reads a recipe found at JSON pointer `path`; false with `error` (JSON pointer and what) on bad data.
    static bool Parse(const nlohmann::json& recipe, const std::string& path, SoundRecipe& out,
                      DataProblem& error);
    /// Renders a recipe to a clip named `name` at `sampleRate` samples per second.
    static AudioClip Render(const std::string& name, const SoundRecipe& recipe, int sampleRate);
    /// Length of the rendered recipe, seconds.
    static double Length(const SoundRecipe& recipe);
};
