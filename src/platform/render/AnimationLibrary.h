#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/data/DataProblems.h"

class SpriteLibrary;

/// One key of a track: a time in seconds and a value.
template <class V>
struct AnimationKey {
    float time = 0;  ///< seconds from the state's start
    V value{};       ///< the value at that time
};

/// One named state of an animation file: tracks that change an object over time.
/// Sprite keys hold until the next key; the other tracks blend linearly between keys and hold
/// their first and last values before and after them.
struct AnimationState {
    std::string name;                               ///< the state's name ("StarPUFF")
    float length = 1;                               ///< seconds of one pass
    bool loop = false;                              ///< starts over after `length`
    std::vector<AnimationKey<std::string>> sprite;  ///< sprite names shown (on the SpriteRenderer)
    std::vector<AnimationKey<Vec2>> scale;          ///< local scale x, y
    std::vector<AnimationKey<Color>> color;         ///< sprite colour
    std::vector<AnimationKey<Vec2>> position;       ///< local position x, y
    std::vector<AnimationKey<float>> rotation;      ///< local rotation about z, degrees

    /// The sprite shown at time t (seconds; no looping applied), or "" when there is no sprite track.
    const std::string* SpriteAt(float t) const;
    /// Linear samples of the blended tracks at time t (seconds; no looping applied).
    static Vec2 Sample(const std::vector<AnimationKey<Vec2>>& keys, float t);
    /// Linear sample of a colour track.
    static Color Sample(const std::vector<AnimationKey<Color>>& keys, float t);
    /// Linear sample of a number track.
    static float Sample(const std::vector<AnimationKey<float>>& keys, float t);
};

/// The animation files of assets/animations: each file is a controller (its file name without
/// ".json") holding named states. Loading never throws; errors name the file and JSON path.
class AnimationLibrary {
public:
    /// Loads every *.json file of a directory; false if any had errors (a missing directory is no error).
    bool LoadDirectory(const std::string& dir);
    /// Loads a controller from text; `fileLabel` names it in messages. False on errors.
    bool LoadText(const std::string& controller, std::string_view text, const std::string& fileLabel);
    /// Resolves "frames" shorthands against sprite names (name_0, name_1, ...) once sprites are known.
    void ResolveFrames(const SpriteLibrary& sprites);
    /// Adds a state built in code to a controller (replaces one of the same name).
    void Add(const std::string& controller, AnimationState state);
    /// A state of a controller; with an empty controller, the first state of that name in any controller.
    const AnimationState* Find(std::string_view controller, std::string_view state) const;
    /// Every problem of the loads so far (file, JSON pointer, what is wrong).
    const DataProblems& problems() const { return problems_; }

private:
    struct FramesRef {
        std::string controller, state, frames, file;
        float fps = 10;
        bool explicitLength = false;
    };
    std::map<std::string, std::map<std::string, AnimationState, std::less<>>, std::less<>> controllers_;
    std::vector<FramesRef> pendingFrames_;
    DataProblems problems_;
};
