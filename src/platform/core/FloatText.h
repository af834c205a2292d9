#pragma once
#include <string>

/// The shortest text that reads back as the same float ("0.1", "2.5e+10").
std::string ShortestFloatText(float f);
/// `f` with at most `digits` significant digits, as printf's %g writes it ("12.5", "1e+08").
std::string FloatTextDigits(float f, int digits);
/// ShortestFloatText through printf alone, for C++ libraries without a floating-point std::to_chars (the
/// web's); its text may choose the other notation where both are as short.
std::string ShortestFloatTextByPrintf(float f);
