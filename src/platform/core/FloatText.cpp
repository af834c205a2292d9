#include "platform/core/FloatText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {
std::string PrintfDigits(float f, int digits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
    return buf;
}

bool ReadsBack(const std::string& text, float f) {
    return std::strtof(text.c_str(), nullptr) == f;
}

// Plain decimals ("100", "0.25") when they read back and are no longer than `text`, else `text`.
std::string PreferFixed(float f, std::string text) {
    if (text.find('e') == std::string::npos) return text;
    char buf[64];
    for (int decimals = 0; decimals <= 12; ++decimals) {
        const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(f));
        if (n <= 0 || static_cast<size_t>(n) > text.size()) break;
        if (ReadsBack(buf, f)) return buf;
    }
    return text;
}
}  // namespace

std::string ShortestFloatTextByPrintf(float f) {
    for (int digits = 1; digits < 9; ++digits) {
        std::string text = PrintfDigits(f, digits);
        if (ReadsBack(text, f)) return PreferFixed(f, text);
    }
    return PreferFixed(f, PrintfDigits(f, 9));  // nine significant digits always read back
}

// The desktop's C++ library writes floats with std::to_chars; the web toolchain's (libc++ 13) has no
// floating-point to_chars.
#if defined(__cpp_lib_to_chars)

std::string ShortestFloatText(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

std::string FloatTextDigits(float f, int digits) {
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general, digits);
    return std::string(buf, res.ptr);
}

#else

std::string ShortestFloatText(float f) {
    return ShortestFloatTextByPrintf(f);
}

std::string FloatTextDigits(float f, int digits) {
    return PrintfDigits(f, digits);
}

#endif
