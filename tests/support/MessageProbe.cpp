/*
 * Searches the recorded log by whole entry or by prefix, and formats floats for it.
 */
#include "support/MessageProbe.h"

#include <algorithm>
#include <cstdio>

bool MessageProbe::Got(const std::string& entry) const {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

int MessageProbe::Count(const std::string& prefix) const {
    // Matches at position 0 only, so "ActiveB" counts both "ActiveBar 2" and "ActiveBOSS5".
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

std::string MessageProbe::Str(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", f);
    return buf;
}
