#pragma once
#include <cmath>
#include <cstdint>

/// Oscillator shapes shared by the sound-effect and music synthesisers.
enum class SynthWave : uint8_t { Square, Saw, Triangle, Sine, Noise };

/// The names data files use for SynthWave, in enum order.
#define SF_SYNTH_WAVE_NAMES "square", "saw", "triangle", "sine", "noise"

/// One band-limited oscillator with a noise source; `phase` runs 0..1 per period.
class SynthOscillator {
public:
    /// Seeds the noise generator (the same seed renders the same noise).
    explicit SynthOscillator(uint32_t seed) : rng_(seed ? seed : 0x9e3779b9u) {}

    /// Advances by `dt` periods (frequency / sample rate) and returns the next sample in -1..1.
    float Next(SynthWave wave, double dt, float duty) {
        dt = std::fmin(dt, 0.5);
        double out = 0.0;
        switch (wave) {
            case SynthWave::Square: {
                out = phase_ < duty ? 1.0 : -1.0;
                out += Blep(phase_, dt);
                // The falling edge's phase, wrapped to 0..1 (exact, as fmod would give).
                double fall = phase_ + 1.0 - duty;
                if (fall >= 1.0) fall -= 1.0;
                out -= Blep(fall, dt);
                break;
            }
            case SynthWave::Saw:
                out = 2.0 * phase_ - 1.0 - Blep(phase_, dt);
                break;
            case SynthWave::Triangle:
                out = 4.0 * std::fabs(phase_ - 0.5) - 1.0;
                break;
            case SynthWave::Sine:
                out = std::sin(6.283185307179586 * phase_);
                break;
            case SynthWave::Noise: {
                // Sample-and-hold noise, 32 values per period: the frequency colours the noise.
                const int slot = static_cast<int>(phase_ * 32.0);
                if (slot != noiseSlot_ || dt * 32.0 >= 1.0) {
                    noiseSlot_ = slot;
                    noise_ = RandomSigned();
                }
                out = noise_;
                break;
            }
        }
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= std::floor(phase_);
        return static_cast<float>(out);
    }

    /// A uniform random value in -1..1 from the oscillator's generator.
    float RandomSigned() {
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 17;
        rng_ ^= rng_ << 5;
        return static_cast<float>(rng_ * (2.0 / 4294967295.0) - 1.0);
    }

private:
    // Polynomial band-limited step: removes most of the aliasing of hard edges.
    static double Blep(double t, double dt) {
        if (dt <= 0.0) return 0.0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    double phase_ = 0.0;
    uint32_t rng_;
    int noiseSlot_ = -1;
    float noise_ = 0.0f;
};

/// Two-pole resonant low-pass filter (RBJ biquad), cheap enough to retune every few samples.
class SynthLowPass {
public:
    /// Sets the cutoff in Hz and the resonance 0..1 for the given sample rate.
    void Tune(double cutoff, double resonance, double sampleRate) {
        cutoff = std::fmin(std::fmax(cutoff, 20.0), sampleRate * 0.45);
        const double q = 0.7071 + resonance * 8.0;
        const double w = 6.283185307179586 * cutoff / sampleRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        b0_ = (1.0 - c) * 0.5 / a0;
        b1_ = (1.0 - c) / a0;
        b2_ = b0_;
        a1_ = -2.0 * c / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    /// Filters one sample.
    float Process(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// One-pole high-pass filter: takes out rumble and DC below the cutoff.
class SynthHighPass {
public:
    /// Sets the cutoff in Hz for the given sample rate.
    void Tune(double cutoff, double sampleRate) {
        const double rc = 1.0 / (6.283185307179586 * std::fmax(cutoff, 1.0));
        const double dt = 1.0 / sampleRate;
        a_ = rc / (rc + dt);
    }
    /// Filters one sample.
    float Process(float x) {
        const double y = a_ * (y_ + x - x_);
        x_ = x;
        y_ = y;
        return static_cast<float>(y);
    }

private:
    double a_ = 1.0, x_ = 0.0, y_ = 0.0;
};
