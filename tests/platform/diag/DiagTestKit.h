#pragma once
// Small components and helpers for the diagnostics tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"

namespace diagtest {

// One field of every kind a dump writes, and a counter that only runs while armed.
class Gauge : public Component {
    SF_COMPONENT(Gauge, Component)
public:
    bool armed = false;
    int count = 0;
    int ticks = 0;
    float level = 0;
    std::string label;
    Vec2 dir;
    Vec3 offset;
    Color tint;
    Ref<GameObject> target;
    Ref<Gauge> partner;
    std::vector<int> steps;

    void Update() override {
        if (armed) ++ticks;
    }
    static void Describe(ClassInfo<Gauge>& c) {
        c.Field("armed", &Gauge::armed);
        c.Field("count", &Gauge::count);
        c.Field("ticks", &Gauge::ticks);
        c.Field("level", &Gauge::level);
        c.Field("label", &Gauge::label);
        c.Field("dir", &Gauge::dir);
        c.Field("offset", &Gauge::offset);
        c.Field("tint", &Gauge::tint);
        c.Field("target", &Gauge::target);
        c.Field("partner", &Gauge::partner);
        c.Field("steps", &Gauge::steps);
    }
};

// Lights up when hit.
class Flasher : public Component {
    SF_COMPONENT(Flasher, Component)
public:
    int flashes = 0;
    void Flash() { ++flashes; }
    static void Describe(ClassInfo<Flasher>& c) { c.Method("Flash", &Flasher::Flash); }
};

// Takes a hit: flashes its face, blinks for 0.1 s, recovers after 0.1 s and throws a spark.
class Dummy : public Component {
    SF_COMPONENT(Dummy, Component)
public:
    float health = 10;
    Ref<GameObject> face;
    Ref<GameObject> spark;
    bool recovered = false;
    int blinks = 0;

    void GetDamage(float damage) {
        health -= damage;
        SendMessage(face.get(), "Flash");
        Invoke("Recover", 0.1f);
        StartRoutine("Blink");
        if (GameObject* s = spark.get()) scene().Instantiate(*s, gameObject()->position(), 0);
    }
    void Recover() { recovered = true; }
    Routine Blink() {
        co_await Wait(0.1f);
        ++blinks;
    }
    static void Describe(ClassInfo<Dummy>& c) {
        c.Field("health", &Dummy::health);
        c.Field("face", &Dummy::face);
        c.Field("spark", &Dummy::spark);
        c.Method("GetDamage", &Dummy::GetDamage);
        c.Method("Recover", &Dummy::Recover);
        c.Routine("Blink", &Dummy::Blink);
    }
};

// A shot that hurts the first thing its trigger touches and goes away.
class Shot : public Component {
    SF_COMPONENT(Shot, Component)
public:
    float damage = 4;
    bool spent = false;
    void OnTriggerEnter2D(Collider2D& other) override {
        if (spent) return;
        spent = true;
        SendMessage(other.gameObject(), "GetDamage", damage);
        scene().Destroy(gameObject());
    }
    static void Describe(ClassInfo<Shot>& c) { c.Field("damage", &Shot::damage); }
};

/// A file path under the test's own temporary folder (made empty at first use in a test). The folder
/// carries the process id, so test runs of two builds at the same time never share it; it is removed
/// when the next test makes its own and when the test program ends.
inline std::string TempPath(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / (std::string("sf_diag_") + info->test_suite_name() + "_" +
                                          info->name() + "_" + std::to_string(::getpid()));
    struct Folder {
        std::string path;
        void Remove() {
            std::error_code ignored;
            if (!path.empty()) fs::remove_all(path, ignored);
        }
        ~Folder() { Remove(); }
    };
    static Folder made;
    if (made.path != dir.string()) {
        made.Remove();
        fs::remove_all(dir);
        fs::create_directories(dir);
        made.path = dir.string();
    }
    return (dir / name).string();
}

/// The whole text of a file ("" when it cannot be read).
inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// The lines of a file, each parsed as JSON.
inline std::vector<nlohmann::json> ReadJsonLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadAll(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    }
    return out;
}

/// A fixture file of tests/fixtures/diag.
inline std::string Fixture(const std::string& name) {
    return std::string(SF_SOURCE_DIR) + "/tests/fixtures/diag/" + name;
}

}  // namespace diagtest
