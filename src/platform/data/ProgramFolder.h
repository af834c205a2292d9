#pragma once
// Where the running program lies; one file per platform (the desktop's /proc, the page's file system).
#include <string>

/// The folder of the running program, ending in '/', or "" when it cannot be told.
std::string ProgramFolder();
