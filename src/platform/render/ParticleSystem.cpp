/*
 * Simulates particles on the CPU, from birth in Emit to removal in Update once their age reaches
 * their lifetime. Play starts a cycle, and Update then moves the living, removes the dead and
 * emits new ones from rate and burst. Systems share one total through Tally, so code that changes
 * the size of particles_ must call Counted afterwards, or the room computed in Emit is wrong.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

float ParticleSystem::Rand01() {
    // Effects keep their own generator so that adding one never shifts the game's random sequence.
    rng_ = rng_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
    return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSystem::Start() {
    // Leaves a system alone that was already played before its start.
    if (playOnAwake && !emitting_ && particles_.empty()) Play();
}

void ParticleSystem::Play() {
    emitting_ = true;
    // Living particles stay; the cycle and the owed fraction start afresh.
    cycleTime_ = 0;
    emitDebt_ = 0;
    if (burst > 0) Emit(burst);
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    emitting_ = false;
    particles_.clear();
    // Hands this system's share back to the common total.
    Counted();
}

bool ParticleSystem::isPlaying() const {
    return emitting_ || !particles_.empty();
}

void ParticleSystem::Emit(int count) {
    GameObject* o = gameObject();
    const Vec2 origin = worldSpace && o ? o->position().xy() : Vec2{};
    const float facing = o ? o->rotation() : 0;
    const int cap = std::min(maxParticles, kMaxParticles);
    // Negative when maxParticles was lowered below the living number; the loop then adds nothing.
    count = std::min(count, cap - int(particles_.size()));
    const int room = kMaxTotalParticles - Tally::total;
    if (count > room) {
        // Once the total is used up, room can be 0 and this call emits nothing.
        count = std::max(room, 0);
        WarnOnce("particles:limit", std::to_string(kMaxTotalParticles) +
                                        " particles are alive, the most all systems together may hold; \"" +
                                        (o ? o->name : std::string("?")) +
                                        "\" and other systems emit fewer while it lasts");
    }
    for (int i = 0; i < count; ++i) {
        Particle p;
        float dir = Rand01() * 360.0f;
        Vec2 offset;
        if (shape == 1) {  // circle: anywhere inside, flying outwards
            // The square root spreads births evenly over the area: a random 0.25 gives half the
            // radius, which encloses a quarter of the circle.
            const float r = shapeRadius * std::sqrt(Rand01());
            offset = Rotate({r, 0}, dir);
        } else if (shape == 2) {  // cone along the object's x axis
            // With coneAngle 25 the direction lies within 25 degrees either side of facing, and
            // births spread along a line across the axis.
            dir = facing + (Rand01() * 2 - 1) * coneAngle;
            offset = Rotate({0, (Rand01() * 2 - 1) * shapeRadius}, facing);
        }
        p.position = origin + offset;
        p.velocity = Rotate({startSpeed, 0}, dir);
        p.lifetime = std::max(startLifetime, 0.001f);
        particles_.push_back(p);
    }
    Counted();
}

void ParticleSystem::Update() {
    const float dt = time().deltaTime;
    for (auto& p : particles_) {
        p.age += dt;
        // The factor stops at 0, so a long frame halts a particle instead of reversing it; drag 5
        // with dt 0.1 halves the speed.
        if (drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - drag * dt);
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their places for this frame's births.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    Counted();
    // A stopped system still gets this far, so its living particles age and die.
    if (!emitting_) return;
    cycleTime_ += dt;
    // Never more owed than a full system holds: a huge rate cannot overflow the count.
    emitDebt_ = std::min(emitDebt_ + rateOverTime * dt, float(kMaxParticles));
    // Whole particles are emitted and the fraction is carried over: rate 10 with dt 0.25 owes 2.5,
    // emits 2 and keeps 0.5.
    const int n = emitDebt_ > 0 ? int(emitDebt_) : 0;
    emitDebt_ -= float(n);
    if (n > 0) Emit(n);
    if (cycleTime_ >= duration) {
        // Keeps the overshoot, so 1.25 s into a 1 s cycle continues at 0.25. A zero duration ends
        // emission, as fmod by 0 gives NaN. A frame spanning several cycles still gives one burst.
        if (looping && duration > 0) {
            cycleTime_ = std::fmod(cycleTime_, duration);
            if (burst > 0) Emit(burst);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::Describe(ClassInfo<ParticleSystem>& c) {
    c.Field("sprite", &ParticleSystem::sprite).Asset("sprite");
    c.Field("playOnAwake", &ParticleSystem::playOnAwake);
    c.Field("looping", &ParticleSystem::looping);
    c.Field("duration", &ParticleSystem::duration).Range(range::kDuration);
    c.Field("startLifetime", &ParticleSystem::startLifetime).Range(range::kDuration);
    c.Field("startSpeed", &ParticleSystem::startSpeed).Range(range::kSpeed);
    c.Field("startSize", &ParticleSystem::startSize).Range(range::kLength);
    c.Field("endSize", &ParticleSystem::endSize).Range(range::kLength);
    c.Field("startColor", &ParticleSystem::startColor);
    c.Field("endColor", &ParticleSystem::endColor);
    c.Field("rateOverTime", &ParticleSystem::rateOverTime).Range(0, kMaxRate);
    c.Field("burst", &ParticleSystem::burst).Range(0, kMaxParticles);
    c.Field("shape", &ParticleSystem::shape).Range(0, 2);
    c.Field("shapeRadius", &ParticleSystem::shapeRadius).Range(range::kLength);
    c.Field("coneAngle", &ParticleSystem::coneAngle).Range(range::kAngle);
    c.Field("drag", &ParticleSystem::drag).Range(range::kFactor);
    c.Field("maxParticles", &ParticleSystem::maxParticles).Range(0, kMaxParticles);
    c.Field("worldSpace", &ParticleSystem::worldSpace);
    c.Field("sortingLayerName", &ParticleSystem::sortingLayerName);
    c.Field("sortingOrder", &ParticleSystem::sortingOrder).Range(range::kSortingOrder);
    c.Method("Play", &ParticleSystem::Play);
    c.Method("Stop", &ParticleSystem::Stop);
    c.Method("Clear", &ParticleSystem::Clear);
}
