#pragma once
// An output a run is asked to write must never destroy what the run reads or keeps: `--trace` naming the
// replayed recording, or a file of the data folder, would be emptied before anything is read.
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

/// Why writing `output` would harm the run: it is the same file as one of `inputs` (or another of
/// `outputs`), or it lies inside one of `folders` (the data folder, the assets). "" when it is safe.
/// Paths are compared with links and ".." resolved, and existing files also by identity, so a hard link
/// or a second name of the same file is caught too.
std::string OutputConflict(const NamedPath& output, const std::vector<NamedPath>& inputs,
                           const std::vector<NamedPath>& folders, const std::vector<NamedPath>& outputs = {});

/// The first conflict among all of `outputs` (see OutputConflict), as a one-line message; "" when none.
std::string FirstOutputConflict(const std::vector<NamedPath>& outputs, const std::vector<NamedPath>& inputs,
                                const std::vector<NamedPath>& folders);
