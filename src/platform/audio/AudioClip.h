#pragma once
#include <string>
#include <vector>

/// A sound in memory: mono float samples at a fixed rate. Clips are immutable once loaded and are
/// owned by the AudioLibrary; the mixer reads them by pointer while they sound.
struct AudioClip {
    std::string name;            ///< the name scenes and components use to refer to the clip
    int sampleRate = 44100;      ///< samples per second
    std::vector<float> samples;  ///< mono samples in -1..1
    bool music = false;  ///< a song from music/: the music volume applies to it, else the effects volume

    /// Length of the clip in seconds at pitch 1.
    double Duration() const;
    /// Largest absolute sample value (0 for an empty clip).
    float Peak() const;
};
