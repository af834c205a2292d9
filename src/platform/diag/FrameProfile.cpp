/*
 * Turns the engine's phase clocks and the scene's counts into one JSON line a frame. Opening the
 * file also switches the clocks on, and a line reads whatever they hold at the time, so it has to
 * be made after its frame has run. The first failed write closes the file, and recording returns
 * false from then on.
 */
#include "platform/diag/FrameProfile.h"

#include <cerrno>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

std::unique_ptr<FrameProfile> FrameProfile::Open(Engine& engine, const std::string& path,
                                                 std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = path + ": cannot write the profile: " + std::strerror(errno);
        return nullptr;
    }
    // Comes after the file check, so a path that cannot be opened leaves the engine's timing as it
    // was.
    engine.SetFrameTiming(true);
    return std::unique_ptr<FrameProfile>(new FrameProfile(file, path));
}

FrameProfile::~FrameProfile() {
    if (file_) std::fclose(file_);
}

std::string FrameProfile::Line(Engine& engine, int64_t frame) {
    const Engine::FrameTimings& t = engine.frameTimings();
    const double total = t.input + t.physics + t.updates + t.routines + t.cleanup + t.draw;
    Scene* scene = engine.hasScene() ? &engine.scene() : nullptr;
    const PhysicsWorld* world = scene ? scene->service<PhysicsWorld>() : nullptr;
    std::string name;
    for (char c : scene ? scene->name() : std::string()) {
        // The name goes into a JSON string by hand: a"b becomes a\"b, and control characters are
        // dropped.
        if (c == '"' || c == '\\') name += '\\';
        // Without the cast, bytes of 0x80 and up would be negative where char is signed, and
        // accented letters would vanish.
        if (static_cast<unsigned char>(c) >= 0x20) name += c;
    }
    char line[512];
    std::snprintf(
        line, sizeof line,
        "{\"frame\":%lld,\"scene\":\"%s\",\"ms\":{\"input\":%.3f,\"physics\":%.3f,\"updates\":%.3f,"
        "\"routines\":%.3f,\"cleanup\":%.3f,\"draw\":%.3f,\"total\":%.3f},\"objects\":%zu,\"bodies\":%zu,"
        "\"fixtures\":%zu,\"contacts\":%zu,\"overlaps\":%zu}",
        static_cast<long long>(frame), name.c_str(), t.input * 1e3, t.physics * 1e3, t.updates * 1e3,
        t.routines * 1e3, t.cleanup * 1e3, t.draw * 1e3, total * 1e3,
        scene ? scene->objects().size() : size_t{0}, world ? world->boxBodyCount() : size_t{0},
        world ? world->fixtureCount() : size_t{0}, world ? world->contactCount() : size_t{0},
        world ? world->overlapCount() : size_t{0});
    return line;
}

bool FrameProfile::Record(Engine& engine, int64_t frame, std::string& error) {
    if (!file_) return false;
    const std::string line = Line(engine, frame) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
        // The message is built before fclose, which may change errno.
        error = path_ + ": cannot write the profile: " + std::strerror(errno);
        std::fclose(file_);
        // Keeps the destructor from closing the file twice.
        file_ = nullptr;
        return false;
    }
    return true;
}
