/*
 * Loads a WAV through SDL in three steps: decode the file, convert it in place to mono
 * native-endian floats, then copy the result into the caller's vector. The outputs are written
 * only after every step has succeeded.
 */
#include "platform/audio/SdlWavReader.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

bool ReadWav(const std::string& path, std::vector<float>& samples, int& sampleRate, std::string& error) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) {
        error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
        return false;
    }
    SDL_AudioCVT cvt;
    // Source and target rate are both format.freq, so only sample format and channel count change.
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 1, format.freq) <
            0 ||
        format.freq <= 0) {
        error = std::string("cannot convert this WAV format (") + SDL_GetError() + ")";
        SDL_FreeWAV(buffer);
        return false;
    }
    // The conversion works in place, so the buffer must hold its largest intermediate size: 1000
    // bytes of 8-bit mono need at least 4000 as floats.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("cannot convert this WAV format (") + SDL_GetError() + ")";
        return false;
    }
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    sampleRate = format.freq;
    samples.resize(static_cast<size_t>(bytes) / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return true;
}
