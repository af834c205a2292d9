#pragma once
// Decodes WAV files through SDL, so the audio library reads them without knowing SDL.
#include <string>
#include <vector>

/// Reads the WAV file `path` (any format SDL reads), mixed down to mono float samples at the file's own
/// rate. False with `error` saying why ("not a readable WAV file (...)", "cannot convert this WAV format
/// (...)") when it cannot.
bool ReadWav(const std::string& path, std::vector<float>& samples, int& sampleRate, std::string& error);
