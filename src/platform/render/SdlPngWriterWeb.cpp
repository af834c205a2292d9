// The browser build leaves SDL_image out: a page has no screenshot folder to write to.
#if defined(__EMSCRIPTEN__)
#include "platform/render/SdlPngWriter.h"

#include <SDL2/SDL.h>

bool WritePng(SDL_Surface*, SDL_RWops* stream, std::string& error) {
    SDL_RWclose(stream);
    error = "the web version writes no PNG screenshots";
    return false;
}
#endif
