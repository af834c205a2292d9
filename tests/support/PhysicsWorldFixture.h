#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

/// Writes down every contact and trigger callback its object receives.
class ContactRecorder : public Component {
    SF_COMPONENT(ContactRecorder, Component)
public:
    struct Entry {
        std::string kind;   ///< "collision", "enter" or "stay"
        std::string other;  ///< the other collider's object name
        int64_t step;       ///< engine physics step count when it arrived
    };
    std::vector<Entry> log;
    Collision2D lastCollision;
    int lateCalls = 0;        ///< callbacks that reached a destroyed object or told of one
    int* lateSink = nullptr;  ///< also counts late calls here (outlives destroyed objects)
    std::vector<std::string>* journal = nullptr;  ///< also writes "object kind other" lines here
    /// Runs after each entry is written (tests use it to act inside callbacks).
    std::function<void(ContactRecorder&, const std::string& kind, Collider2D& other)> onEvent;

    void OnCollisionEnter2D(const Collision2D& c) override {
        lastCollision = c;
        Add("collision", *c.collider);
    }
    void OnTriggerEnter2D(Collider2D& other) override { Add("enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Add("stay", other); }

    /// Entries of that kind (and, when given, with that other object).
    int Count(const std::string& kind, const std::string& other = "") const {
        int n = 0;
        for (const auto& e : log) n += e.kind == kind && (other.empty() || e.other == other);
        return n;
    }

private:
    void Add(const std::string& kind, Collider2D& other) {
        if (gameObject()->destroyPending() || other.gameObject()->destroyPending()) {
            ++lateCalls;
            if (lateSink) ++*lateSink;
        }
        log.push_back({kind, other.gameObject()->name, engine().time().fixedStepCount});
        if (journal) journal->push_back(gameObject()->name + " " + kind + " " + other.gameObject()->name);
        if (onEvent) onEvent(*this, kind, other);
    }
};

/// A TestWorld with the physics system installed and shorthand for bodies and walls.
class PhysicsTestWorld : public TestWorld {
public:
    PhysicsTestWorld() { system_ = engine().AddSystem(std::make_unique<PhysicsSystem>()); }

    PhysicsWorld& physics() { return *scene().service<PhysicsWorld>(); }
    /// The engine's layer names and collision matrix (every scene of this world uses them).
    PhysicsLayers& layers() { return system_->layers(); }

    /// A circle body (dynamic unless told otherwise).
    GameObject* Ball(const std::string& name, Vec2 pos, float radius = 0.5f,
                     BodyType type = BodyType::Dynamic, bool trigger = false) {
        GameObject* o = Create(name, pos);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->bodyType = static_cast<int>(type);
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        return o;
    }
    /// A static box without a body.
    GameObject* Block(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, bool trigger = false,
                      int layer = 0) {
        GameObject* o = Create(name, pos);
        o->layer = layer;
        auto* c = o->AddComponent<BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    /// Adds a recorder to the object.
    static ContactRecorder* Record(GameObject* o) { return o->AddComponent<ContactRecorder>(); }
    static Rigidbody2D* Body(GameObject* o) { return o->GetComponent<Rigidbody2D>(); }

    /// Runs frames until `n` more physics steps have run (the last frame may run one more).
    void Steps(int n) {
        const int64_t until = time().fixedStepCount + n;
        while (time().fixedStepCount < until) Frames(1);
    }
    /// Physics steps run so far.
    int64_t stepCount() { return time().fixedStepCount; }

private:
    PhysicsSystem* system_ = nullptr;
};
