/*
 * Turns animation JSON into named states grouped by controller, and samples their tracks at a
 * given time. LoadDirectory hands each readable file to LoadText, which reads one state at a time
 * and keeps those that raised no problem, so one bad state doesn't cost its neighbours. Sprite
 * sequences given by name are only queued while loading; ResolveFrames must run once the sprites
 * are known to turn them into keys. Playback then looks a state up with Find and samples it,
 * relying on keys being in time order, which the track reader enforces.
 */
#include "platform/render/AnimationLibrary.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/data/JsonValues.h"
#include "platform/render/SpriteLibrary.h"

namespace {

using nlohmann::json;

// Carries the file label and the shared problem list through the readers. Once ok turns false it
// stays so, which gives the result for the whole file. It holds references, so it must not outlive
// either of them.
struct Reader {
    const std::string& file;
    DataProblems& problems;
    bool ok = true;
    void Fail(const std::string& path, const std::string& what) {
        problems.Add(file, path, what);
        ok = false;
    }
};

// A scale or position: [x, y], or one number for both.
bool ReadVec2(const json& j, Vec2& out) {
    float both = 0;
    // A single number is tried first: 2 becomes (2, 2). On failure nothing is reported here; the
    // caller knows the path and adds the problem.
    if (ReadJsonFloat(j, both)) {
        out = {both, both};
        return true;
    }
    return j.is_array() && ReadJsonVec2(j, out);
}

// Stops at the first bad key but leaves the earlier ones in `out`. That partial track is not
// played, because LoadText drops a state that raised a problem.
template <class V, class ReadFn>
void ReadTrack(const json& j, std::vector<AnimationKey<V>>& out, Reader& r, const std::string& path,
               const char* expected, ReadFn read) {
    if (!j.is_array()) {
        r.Fail(path, "expected an array of [time, value] keys");
        return;
    }
    float last = -1;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string p = path + "/" + std::to_string(i);
        const json& k = j[i];
        // The shape is checked before any get, since nlohmann's get throws on a value of the wrong
        // type.
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            r.Fail(p, std::string("expected [time, ") + expected + "]");
            return;
        }
        AnimationKey<V> key;
        key.time = k[0].get<float>();
        // SampleTrack's binary search and SpriteAt's early exit both depend on this order. Equal
        // times are allowed and make a jump: with keys at 0, 1, 1 and 2, the value blends towards
        // the first key at 1, then continues from the second.
        if (key.time < last) {
            r.Fail(p, "key times must not decrease");
            return;
        }
        if (!read(k[1], key.value)) {
            r.Fail(p + "/1", std::string("expected ") + expected);
            return;
        }
        last = key.time;
        out.push_back(std::move(key));
    }
}

void ReadTracks(const json& tracks, AnimationState& st, Reader& r, const std::string& path) {
    if (!tracks.is_object()) {
        r.Fail(path, "expected an object of tracks");
        return;
    }
    // Goes on after a bad track, so one load can report problems in several tracks.
    for (auto t = tracks.begin(); t != tracks.end(); ++t) {
        const std::string tp = KeyPath(path, t.key());
        if (t.key() == "sprite") {
            ReadTrack(*t, st.sprite, r, tp, "a sprite name", [](const json& j, std::string& v) {
                if (!j.is_string()) return false;
                v = j.get<std::string>();
                return true;
            });
        } else if (t.key() == "scale") {
            ReadTrack(*t, st.scale, r, tp, "a number or [x, y]", ReadVec2);
        } else if (t.key() == "position") {
            ReadTrack(*t, st.position, r, tp, "[x, y]", ReadVec2);
        } else if (t.key() == "color") {
            // The temporary string lives until the end of the full statement, so its c_str() stays
            // valid throughout the call.
            ReadTrack(*t, st.color, r, tp, ColorExpected().c_str(), ReadJsonColor);
        } else if (t.key() == "rotation") {
            ReadTrack(*t, st.rotation, r, tp, "degrees", ReadJsonFloat);
        } else {
            r.Fail(tp, "unknown track (expected sprite, scale, color, position or rotation)");
        }
    }
}

// A state's length, looping and tracks.
void ReadState(const json& s, AnimationState& st, Reader& r, const std::string& path) {
    // The contains test must come first: operator[] on a const json object is undefined for a
    // missing key. An absent or bad length leaves the default of 1 second.
    if (s.contains("length")) {
        if (!s["length"].is_number() || s["length"].get<float>() <= 0)
            r.Fail(path + "/length", "expected a positive number of seconds");
        else
            st.length = s["length"].get<float>();
    }
    if (s.contains("loop")) {
        if (!s["loop"].is_boolean())
            r.Fail(path + "/loop", "expected true or false");
        else
            st.loop = s["loop"].get<bool>();
    }
    if (s.contains("tracks")) ReadTracks(s["tracks"], st, r, path + "/tracks");
}

// "frames": "coin" plays coin_0, coin_1, ... at "fps" frames per second; "" when the state has none.
std::string ReadFramesName(const json& s, float& fps, Reader& r, const std::string& path) {
    if (!s.contains("frames")) return "";
    if (s.contains("fps")) {
        if (!s["fps"].is_number() || s["fps"].get<float>() <= 0)
            r.Fail(path + "/fps", "expected a positive number of frames per second");
        else
            fps = s["fps"].get<float>();
    }
    if (s["frames"].is_string()) return s["frames"].get<std::string>();
    r.Fail(path + "/frames", "expected a sprite animation name");
    return "";
}

// Finds the two keys around t and blends by the fraction of time passed between them. With keys 0
// at 0 s and 10 at 2 s, t = 0.5 gives a fraction of 0.25 and a value of 2.5.
template <class V, class Lerp>
V SampleTrack(const std::vector<AnimationKey<V>>& keys, float t, Lerp lerp) {
    // A default value can't be told from a sampled one, so a caller that wants to leave the object
    // alone must check for an empty track itself.
    if (keys.empty()) return V{};
    if (!(t > keys.front().time)) return keys.front().value;  // also a time that is not a number
    if (t >= keys.back().time) return keys.back().value;
    // With both ends handled above, t lies after the first key and before the last, so the search
    // can return neither begin() nor end(), and both `it` and `it - 1` are valid.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const AnimationKey<V>& k) { return v < k.time; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    const float span = b.time - a.time;
    return lerp(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
}

}  // namespace

// Returns null when there are no sprite keys, so test the result before using it. A time before
// the first key shows the first sprite. The pointer refers into this state and lasts only as long
// as its keys are left alone.
const std::string* AnimationState::SpriteAt(float t) const {
    if (sprite.empty()) return nullptr;
    const std::string* cur = &sprite.front().value;
    for (const auto& k : sprite) {
        if (k.time <= t)
            cur = &k.value;
        else
            break;
    }
    return cur;
}

Vec2 AnimationState::Sample(const std::vector<AnimationKey<Vec2>>& keys, float t) {
    return SampleTrack(keys, t, [](Vec2 a, Vec2 b, float u) { return a + (b - a) * u; });
}

Color AnimationState::Sample(const std::vector<AnimationKey<Color>>& keys, float t) {
    return SampleTrack(keys, t, [](Color a, Color b, float u) {
        return Color(a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u,
                     a.a + (b.a - a.a) * u);
    });
}

float AnimationState::Sample(const std::vector<AnimationKey<float>>& keys, float t) {
    return SampleTrack(keys, t, [](float a, float b, float u) { return a + (b - a) * u; });
}

bool AnimationLibrary::LoadDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return true;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting makes the load order and the list of problems
    // repeatable.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const auto& f : files) {
        std::string text, error;
        if (!ReadTextFile(f.string(), text, error)) {
            problems_.Add(f.string(), "", "cannot open the animation file (" + error + ")");
            ok = false;
            continue;
        }
        // LoadText stands on the left of && so that it still runs after an earlier file has
        // failed.
        ok = LoadText(f.stem().string(), text, f.string()) && ok;
    }
    return ok;
}

bool AnimationLibrary::LoadText(const std::string& controller, std::string_view text,
                                const std::string& file) {
    Reader r{file, problems_};
    json root;
    if (!ParseJsonText(text, file, root, problems_)) return false;
    if (!root.is_object() || !root.contains("states") || !root["states"].is_object()) {
        r.Fail("/states", "expected an object of named states");
        return false;
    }
    for (auto it = root["states"].begin(); it != root["states"].end(); ++it) {
        const std::string path = KeyPath("/states", it.key());
        if (!it->is_object()) {
            r.Fail(path, "expected an object");
            continue;
        }
        // r.ok covers the whole file, so the growth of the problem list is what tells whether this
        // one state is good.
        const size_t before = problems_.size();
        AnimationState st;
        st.name = it.key();
        ReadState(*it, st, r, path);
        float fps = 10;
        const std::string frames = ReadFramesName(*it, fps, r, path);
        // Queued even if the state is dropped just below; ResolveFrames passes over references
        // whose state it can't find.
        if (!frames.empty())
            pendingFrames_.push_back({controller, st.name, frames, file, fps, it->contains("length")});
        if (problems_.size() == before) Add(controller, std::move(st));
    }
    return r.ok;
}
void AnimationLibrary::ResolveFrames(const SpriteLibrary& sprites) {
    for (const FramesRef& f : pendingFrames_) {
        auto c = controllers_.find(f.controller);
        if (c == controllers_.end()) continue;
        auto s = c->second.find(f.state);
        if (s == c->second.end()) continue;
        std::vector<SpriteId> ids = sprites.Frames(f.frames);
        if (ids.empty()) {
            problems_.Add(f.file, KeyPath("/states", f.state) + "/frames",
                          "no sprite named " + Quote(f.frames) + " or " + Quote(f.frames + "_0"));
            continue;
        }
        AnimationState& st = s->second;
        // Frames replace any sprite track the state also listed.
        st.sprite.clear();
        for (size_t i = 0; i < ids.size(); ++i)
            st.sprite.push_back({float(i) / f.fps, sprites.Get(ids[i]).name});
        // The last frame gets its full time too: 4 frames at 8 per second start at 0, 0.125, 0.25
        // and 0.375, and the length becomes 0.5. A length given in the file is kept, even if it
        // cuts the sequence short or holds its last frame.
        if (!f.explicitLength) st.length = float(ids.size()) / f.fps;
    }
    // Unresolved references go as well, so a later call with more sprites won't retry them.
    pendingFrames_.clear();
}

// An existing state is overwritten in place, so pointers handed out by Find stay valid but show
// the new content.
void AnimationLibrary::Add(const std::string& controller, AnimationState state) {
    std::string name = state.name;
    controllers_[controller][name] = std::move(state);
}

const AnimationState* AnimationLibrary::Find(std::string_view controller, std::string_view state) const {
    if (!controller.empty()) {
        auto c = controllers_.find(controller);
        if (c == controllers_.end()) return nullptr;
        auto s = c->second.find(state);
        return s == c->second.end() ? nullptr : &s->second;
    }
    // The map is ordered by name, so the match comes from the alphabetically first controller that
    // has the state, not the first one loaded.
    for (const auto& [name, states] : controllers_) {
        auto s = states.find(state);
        if (s != states.end()) return &s->second;
    }
    return nullptr;
}
