#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

/// A simple particle effect: emits sprites that fly, fade and shrink. Simulated in game time.
class ParticleSystem : public Component {
    SF_COMPONENT(ParticleSystem, Component)
public:
    static constexpr int kMaxParticles =
        10000;  ///< most particles one system keeps, whatever maxParticles says
    static constexpr float kMaxRate = 100000;  ///< most particles per second data may ask for
    /// Most particles alive in all systems together: beyond it systems emit fewer (one warning), so many
    /// systems cannot exhaust memory however small each one's cap.
    static constexpr int kMaxTotalParticles = 100000;
    /// Particles alive in all systems together.
    static int totalParticles() { return Tally::total; }

    std::string sprite = "particle";  ///< sprite of each particle
    bool playOnAwake = true;          ///< starts emitting when the object starts
    bool looping = true;              ///< emits again after `duration`
    float duration = 1;               ///< seconds of one emission cycle
    float startLifetime = 1;          ///< seconds a particle lives
    float startSpeed = 3;             ///< units per second at birth
    float startSize = 0.3f;           ///< world units at birth
    float endSize = 0;                ///< world units at death
    Color startColor;                 ///< colour at birth
    Color endColor{1, 1, 1, 0};       ///< colour at death
    float rateOverTime = 10;          ///< particles per second while emitting
    int burst = 0;                    ///< particles emitted at once when a cycle starts
    int shape = 1;             ///< 0 point, 1 circle (all directions), 2 cone along the object's x axis
    float shapeRadius = 0.2f;  ///< circle radius or cone base radius, units
    float coneAngle = 25;      ///< cone half angle, degrees
    float drag = 0;            ///< velocity damping, 1/s
    int maxParticles = 200;    ///< cap
    bool worldSpace = true;    ///< particles stay where they were born when the object moves
    std::string sortingLayerName = "Default";  ///< sorting layer
    int sortingOrder = 0;                      ///< order in the layer

    /// Starts (or restarts) emitting.
    void Play();
    /// Stops emitting; living particles finish their lives.
    void Stop();
    /// Stops emitting and removes the living particles.
    void Clear();
    /// True while emitting or while particles live.
    bool isPlaying() const;
    /// True while emitting.
    bool isEmitting() const { return emitting_; }
    /// Number of living particles.
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Start() override;
    void Update() override;
    static void Describe(ClassInfo<ParticleSystem>& c);

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
    };
    /// Living particles (read by the renderer).
    const std::vector<Particle>& particles() const { return particles_; }

private:
    /// This system's share of the count of all live particles; a copied system counts its copies too.
    struct Tally {
        Tally() = default;
        Tally(const Tally& other) : n(other.n) { total += n; }
        Tally& operator=(const Tally& other) {
            Set(other.n);
            return *this;
        }
        ~Tally() { total -= n; }
        void Set(int count) {
            total += count - n;
            n = count;
        }
        int n = 0;
        static inline int total = 0;
    };

    void Emit(int count);
    void Counted() { tally_.Set(static_cast<int>(particles_.size())); }
    float Rand01();
    uint32_t rng_ = 0x9E3779B9u;
    std::vector<Particle> particles_;
    Tally tally_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};
