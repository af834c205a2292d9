// PNG screenshots through SDL_image.
#if !defined(__EMSCRIPTEN__)
#include "platform/render/SdlPngWriter.h"

#include <SDL2/SDL_image.h>

// The final argument 1 tells SDL_image to close the stream, so callers must not.
bool WritePng(SDL_Surface* surface, SDL_RWops* stream, std::string& error) {
    if (IMG_SavePNG_RW(surface, stream, 1) == 0) return true;
    error = IMG_GetError();
    return false;
}
#endif
