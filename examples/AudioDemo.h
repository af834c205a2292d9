#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

class Engine;

/// A sound board for trying the generated audio by ear: plays every effect in turn, then each
/// music track for a while (the level track 0 with its opening), naming each on standard output.
/// `squarefall --scene AudioDemo` runs it; with `--headless --record-audio FILE` it writes a WAV.
class AudioDemo : public Component {
    SF_COMPONENT(AudioDemo, Component)
public:
    float gap = 0.35f;           ///< silence after each effect, seconds
    float musicSeconds = 12.0f;  ///< how long each music track plays, seconds

    /// Adds an object with an AudioSource and the demo to the engine's current scene.
    static void Install(Engine& engine);

    /// Collects the clip names to play.
    void Start() override;
    /// Starts the next clip when the previous one has had its time.
    void Update() override;
    /// Fields gap and musicSeconds.
    static void Describe(ClassInfo<AudioDemo>& c);

private:
    std::vector<std::string> effects_;
    std::vector<std::string> music_;
    size_t next_ = 0;
    double due_ = 0;
};
