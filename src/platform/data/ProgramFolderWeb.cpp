// The browser build's files (the preloaded assets among them) sit at the root of the page's file system.
#if defined(__EMSCRIPTEN__)
#include "platform/data/ProgramFolder.h"

std::string ProgramFolder() {
    return "/";
}
#endif
