/*
 * Measures a clip's length and loudest sample on demand, giving zero when it has no samples.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

double AudioClip::Duration() const {
    if (sampleRate <= 0) return 0.0;
    return static_cast<double>(samples.size()) / sampleRate;
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::fmax(peak, std::fabs(s));
    return peak;
}
