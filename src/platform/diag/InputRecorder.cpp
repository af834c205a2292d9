/*
 * Takes a snapshot of everything the game reads from Input in a frame, turns it into JSON and
 * back, and appends it to a recording of JSON lines. On the way out, the device samples, the
 * recorder copies Input into a state, compares it with the last one written and writes a line if
 * they differ. On the way in, the readers check each member's type and range, and stop at the
 * first bad one with a message. The writing and reading halves have to agree on member names, and
 * on the defaults that stand for members left out.
 */
#include "platform/diag/InputRecorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// A float as the double of exactly the same value: it reads back bit for bit.
ojson Exact(float f) {
    // JSON has no infinity or NaN, so these become null, which ReadFloat refuses.
    return std::isfinite(f) ? ojson(static_cast<double>(f)) : ojson(nullptr);
}

ojson ExactVec2(Vec2 v) {
    return ojson::array({Exact(v.x), Exact(v.y)});
}

bool ReadFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The bound lies just under the largest float, so the cast below cannot overflow; 1e39 is
    // refused here.
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadVec2(const json& v, Vec2& out) {
    return v.is_array() && v.size() == 2 && ReadFloat(v[0], out.x) && ReadFloat(v[1], out.y);
}

bool ReadStrings(const json& v, std::vector<std::string>& out) {
    if (!v.is_array()) return false;
    out.clear();
    for (const auto& s : v) {
        if (!s.is_string()) return false;
        out.push_back(s.get<std::string>());
    }
    return true;
}

bool ReadInt(const json& v, int& out) {
    // A number written with a fraction, even 1.0, is refused.
    if (!v.is_number_integer()) return false;
    const int64_t i = v.get<int64_t>();
    // Checked while still 64 bits wide: 2147483648 is refused here instead of wrapping to a
    // negative int.
    if (i < INT32_MIN || i > INT32_MAX) return false;
    out = static_cast<int>(i);
    return true;
}

// Returns false so that a reader can set its message and give up in one return statement.
bool Fail(std::string& error, const std::string& what) {
    error = what;
    return false;
}

ojson MouseJson(const MouseState& m) {
    ojson j = ojson::object();
    j["inWindow"] = m.inWindow;
    j["x"] = Exact(m.position.x);
    j["y"] = Exact(m.position.y);
    j["held"] = m.held;
    j["aiming"] = m.aiming;
    j["touch"] = m.touchId;
    return j;
}

bool ReadMouse(const json& j, MouseState& m) {
    auto flag = [&](const char* key, bool& into) {
        if (!j.contains(key) || !j[key].is_boolean()) return false;
        into = j[key].get<bool>();
        return true;
    };
    // Six members in all, and each of the six names found, leaves no room for an unknown one. The
    // tests run left to right, so each contains guards the lookup after it. On failure m may be
    // partly filled.
    return j.is_object() && j.size() == 6 && flag("inWindow", m.inWindow) && flag("held", m.held) &&
           flag("aiming", m.aiming) && j.contains("x") && ReadFloat(j["x"], m.position.x) &&
           j.contains("y") && ReadFloat(j["y"], m.position.y) && j.contains("touch") &&
           ReadInt(j["touch"], m.touchId) && m.touchId >= -1;
}
}  // namespace

// A new field has to be added here and in ApplyTo, operator==, ToJson and FromJson; left out of
// the comparison, for instance, a change in it alone would not get a line. The view's width comes
// from the global view, not from Input.
InputState InputState::From(const Input& input, float frameSeconds) {
    InputState s;
    s.frameSeconds = frameSeconds;
    s.touches = input.touches();
    s.held = input.keysHeld();
    s.down = input.keysDown();
    s.move = input.moveAxis();
    s.aim = input.aimAxis();
    s.fire = input.fireTapped();
    s.fireHeld = input.fireHeld();
    s.mouse = input.mouse();
    s.focus = input.hasFocus();
    s.focusLost = input.focusLost();
    s.viewWidth = ViewWidth();
    return s;
}

// The frame's duration has no place in Input, so it is not applied here; the caller has to use
// frameSeconds itself.
void InputState::ApplyTo(Input& input) const {
    input.SetTouches(touches);
    input.SetKeys(held, down);
    input.SetMoveAxis(move);
    input.SetAimAxis(aim);
    input.SetFireTapped(fire);
    input.SetFireHeld(fireHeld);
    input.SetMouse(mouse);
    input.SetFocus(focus, focusLost);
    SetViewWidth(viewWidth);
}

bool InputState::operator==(const InputState& o) const {
    auto sameTouch = [](const Touch& a, const Touch& b) {
        return a.id == b.id && a.position.x == b.position.x && a.position.y == b.position.y &&
               a.phase == b.phase;
    };
    // Compared first, so that the loop can index both lists by the same i. Order counts: the same
    // two touches swapped make a different state.
    if (touches.size() != o.touches.size()) return false;
    for (size_t i = 0; i < touches.size(); ++i) {
        if (!sameTouch(touches[i], o.touches[i])) return false;
    }
    return held == o.held && down == o.down && move.x == o.move.x && move.y == o.move.y && aim.x == o.aim.x &&
           aim.y == o.aim.y && fire == o.fire && fireHeld == o.fireHeld && mouse == o.mouse &&
           focus == o.focus && focusLost == o.focusLost && frameSeconds == o.frameSeconds &&
           viewWidth == o.viewWidth;
}

ojson InputState::ToJson() const {
    ojson j = ojson::object();
    ojson t = ojson::array();
    for (const Touch& touch : touches) {
        ojson one = ojson::object();
        one["id"] = touch.id;
        one["x"] = Exact(touch.position.x);
        one["y"] = Exact(touch.position.y);
        one["phase"] = touch.phase;
        t.push_back(std::move(one));
    }
    j["touches"] = std::move(t);
    j["keys"] = held;
    j["keysDown"] = down;
    j["move"] = ExactVec2(move);
    j["aim"] = ExactVec2(aim);
    j["fire"] = fire;
    // Written only when in use, so recordings without a mouse or a held fire read as before.
    if (fireHeld) j["fireHeld"] = true;
    if (!(mouse == MouseState())) j["mouse"] = MouseJson(mouse);
    j["focus"] = focus;
    j["focusLost"] = focusLost;
    // An exact comparison with the default is enough, since FromJson starts from that same default
    // when the member is missing. The same holds for the view's width below.
    if (frameSeconds != kHeadlessFrame) j["dt"] = Exact(frameSeconds);
    if (viewWidth != kViewBaseWidth) j["viewWidth"] = Exact(viewWidth);
    return j;
}

bool InputState::FromJson(const json& j, InputState& out, std::string& error) {
    // Starting from the defaults gives members that ToJson leaves out their value: a line without
    // "dt" reads as 1/30 s. After a failure, out holds the members read so far.
    out = InputState();
    if (!j.is_object()) return Fail(error, "expected an object of the frame's input");
    for (const auto& [key, value] : j.items()) {
        // The recorder puts the frame number in the same object as the state; it is not part of
        // the state, so it is passed over unchecked.
        if (key == "frame") continue;
        bool ok = true;
        if (key == "touches") {
            // The count is checked before the list is read, so an oversized one is refused without
            // being copied: 65 touches fail here, 64 go on.
            if (value.is_array() && value.size() > kMaxTouches)
                return Fail(error, "\"touches\": expected at most " + std::to_string(kMaxTouches) +
                                       " touches in a frame, got " + std::to_string(value.size()));
            ok = value.is_array();
            for (size_t i = 0; ok && i < value.size(); ++i) {
                const json& t = value[i];
                Touch touch;
                // Exactly four members, all of them required, so a touch with an extra or
                // misspelled member is refused.
                ok = t.is_object() && t.size() == 4 && t.contains("id") && ReadInt(t["id"], touch.id) &&
                     t.contains("x") && ReadFloat(t["x"], touch.position.x) && t.contains("y") &&
                     ReadFloat(t["y"], touch.position.y) && t.contains("phase") &&
                     ReadInt(t["phase"], touch.phase) && touch.phase >= 0 && touch.phase <= 2;
                if (ok) out.touches.push_back(touch);
            }
            if (!ok)
                return Fail(error, "\"touches\": expected a list of {\"id\", \"x\", \"y\", \"phase\" 0..2}");
        } else if (key == "keys" || key == "keysDown") {
            if (value.is_array() && value.size() > kMaxKeys)
                return Fail(error, "\"" + key + "\": expected at most " + std::to_string(kMaxKeys) +
                                       " keys in a frame, got " + std::to_string(value.size()));
            if (!ReadStrings(value, key == "keys" ? out.held : out.down)) {
                return Fail(error, "\"" + key + "\": expected a list of key names");
            }
        } else if (key == "move" || key == "aim") {
            if (!ReadVec2(value, key == "move" ? out.move : out.aim)) {
                return Fail(error, "\"" + key + "\": expected [x, y]");
            }
        } else if (key == "dt") {
            if (!ReadFloat(value, out.frameSeconds) || out.frameSeconds < 0) {
                return Fail(error, "\"dt\": expected the frame's real seconds");
            }
        } else if (key == "mouse") {
            if (!ReadMouse(value, out.mouse)) {
                return Fail(
                    error,
                    "\"mouse\": expected {\"inWindow\", \"x\", \"y\", \"held\", \"aiming\", \"touch\"}");
            }
        } else if (key == "fireHeld") {
            if (!value.is_boolean()) return Fail(error, "\"fireHeld\": expected true or false");
            out.fireHeld = value.get<bool>();
        } else if (key == "viewWidth") {
            if (!ReadFloat(value, out.viewWidth) || !(out.viewWidth >= kViewBaseWidth) ||
                out.viewWidth > kViewMaxWidth) {
                return Fail(error, "\"viewWidth\": expected the view's width, 1280 to " +
                                       std::to_string(static_cast<int>(kViewMaxWidth)) + " pixels");
            }
        } else if (key == "fire" || key == "focus" || key == "focusLost") {
            if (!value.is_boolean()) return Fail(error, "\"" + key + "\": expected true or false");
            (key == "fire" ? out.fire : key == "focus" ? out.focus : out.focusLost) = value.get<bool>();
        } else {
            // An unknown member is an error, so a misspelled name cannot quietly leave its field
            // at the default.
            return Fail(error, "unknown member \"" + key + "\"");
        }
    }
    return true;
}

ojson InputRunInfo::ToJson() const {
    ojson j = ojson::object();
    j["format"] = "squarefall-input";
    j["version"] = 1;
    j["build"] = build;
    j["seed"] = seed;
    j["scene"] = scene;
    j["sceneFile"] = sceneFile;
    j["autopilot"] = autopilot;
    ojson s = ojson::object();
    for (const auto& [key, value] : settings) s[key] = value;
    j["settings"] = std::move(s);
    ojson o = ojson::object();
    for (const auto& [key, value] : options) o[key] = value;
    j["options"] = std::move(o);
    return j;
}

bool InputRunInfo::FromJson(const json& j, InputRunInfo& out, std::string& error) {
    out = InputRunInfo();
    // A missing "format" gives null, which differs from the text, so one test covers both a
    // missing and a wrong value.
    if (!j.is_object() || j.value("format", json()) != "squarefall-input") {
        return Fail(error,
                    "expected the header {\"format\": \"squarefall-input\", ...} of an input recording");
    }
    if (j.value("version", json()) != 1) return Fail(error, "\"version\": expected 1");
    auto text = [&](const char* key, std::string& into) {
        auto it = j.find(key);
        // A missing text member is accepted and stays empty, as out was reset above.
        if (it == j.end()) return true;
        if (!it->is_string()) return Fail(error, std::string("\"") + key + "\": expected a string");
        into = it->get<std::string>();
        return true;
    };
    if (!text("build", out.build) || !text("scene", out.scene) || !text("sceneFile", out.sceneFile) ||
        !text("autopilot", out.autopilot)) {
        return false;
    }
    auto seed = j.find("seed");
    // The parser stores whole numbers of 0 or more as unsigned, so -1 and 1.5 both fail here,
    // while the full 64-bit range passes. Unlike the texts, the seed is required.
    if (seed == j.end() || !seed->is_number_unsigned())
        return Fail(error, "\"seed\": expected a whole number of 0 or more");
    out.seed = seed->get<uint64_t>();
    // Both stores are optional: a recording made before options were kept replays on the default options.
    for (const char* store : {"settings", "options"}) {
        auto s = j.find(store);
        if (s == j.end()) continue;
        const std::string name = std::string("\"") + store + "\"";
        if (!s->is_object()) return Fail(error, name + ": expected an object of stored values");
        // Made a std::string so that the characters are compared, not the pointers.
        SettingsStore::Values& into = store == std::string("settings") ? out.settings : out.options;
        for (const auto& [key, value] : s->items()) {
            int v = 0;
            if (!ReadInt(value, v))
                return Fail(error, name + ": \"" + key + "\": expected a 32-bit whole number");
            into[key] = v;
        }
    }
    if (out.autopilot != "" && out.autopilot != "win" && out.autopilot != "lose") {
        return Fail(error, "\"autopilot\": expected \"\", \"win\" or \"lose\"");
    }
    return true;
}

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path, const InputRunInfo& info,
                                                   std::string& error) {
    // Binary mode keeps each line ending a single byte on every platform.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": cannot write the input recording: " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<InputRecorder> r(new InputRecorder(file, path));
    // Written before the recorder is handed out, so the header comes ahead of any frame. If this
    // write fails, WriteFailed reports it and the recorder is still returned.
    r->WriteLine(info.ToJson());
    return r;
}

// The end line carries the last frame recorded, even if its input had not changed: with the last
// change in frame 40 and a run up to frame 100, it says 100. Closing can fail too, as it may write
// what is still buffered, so its result is checked.
InputRecorder::~InputRecorder() {
    ojson end = ojson::object();
    end["end"] = lastFrame_;
    WriteLine(end);
    if (std::fclose(file_) != 0) WriteFailed();
}

void InputRecorder::WriteFailed() {
    // Once a disk is full, later lines are likely to fail as well; the flag keeps that to one
    // message.
    if (failed_) return;
    failed_ = true;
    OutputFailed(path_ + ": cannot write the input recording: " + std::strerror(errno));
}

void InputRecorder::WriteLine(const ojson& line) {
    // An indent of -1 puts the whole object on one line, as the format needs. Bytes that are not
    // valid UTF-8 are replaced; the default handler would throw, and the destructor calls this
    // too.
    const std::string text = line.dump(-1, ' ', false, ojson::error_handler_t::replace) + "\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    if (!written || std::fflush(file_) != 0) WriteFailed();
}

void InputRecorder::Record(int64_t frame, const Input& input, float frameSeconds) {
    InputState now = InputState::From(input, frameSeconds);
    // Set before the early return, so that frames without a line still move the end of the
    // recording on.
    lastFrame_ = frame;
    // A last_ that was never set equals a default state, so without any_ a first frame with no
    // input would get no line. The frame's duration is part of the comparison: with the same keys
    // held, a frame of 0.034 s after one of 0.033 s gets its own line.
    if (any_ && now == last_) return;
    ojson line = ojson::object();
    line["frame"] = frame;
    const ojson state = now.ToJson();
    // Copied member by member after "frame", so that number and state share one flat object with
    // the number first.
    for (const auto& [key, value] : state.items()) line[key] = value;
    WriteLine(line);
    // Moved from last, once the line has been built from it.
    last_ = std::move(now);
    any_ = true;
}

RecordingInputDevice::RecordingInputDevice(std::unique_ptr<InputDevice> inner,
                                           std::unique_ptr<InputRecorder> recorder)
    : inner_(inner ? std::move(inner) : std::make_unique<NullInputDevice>()),
      recorder_(std::move(recorder)) {}

void RecordingInputDevice::Sample(Input& input, Engine& engine) {
    // The wrapped device goes first: recorded before it, the line would hold what Input contained
    // before this frame's sampling. The unscaled time is used because a replay needs the frame's
    // real duration.
    inner_->Sample(input, engine);
    recorder_->Record(engine.time().frameCount, input, engine.time().unscaledDeltaTime);
}
