#pragma once
// Encodes the render backends' screenshots as PNG; one file per platform (SDL_image on the desktop, none
// in the browser).
#include <string>

struct SDL_Surface;
struct SDL_RWops;

/// Writes `surface` to `stream` as PNG and closes the stream. False with `error` when it cannot.
bool WritePng(SDL_Surface* surface, SDL_RWops* stream, std::string& error);
