// The window program's command line: --data DIR, --help and --version.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/manpage.h"

namespace zarvel {

struct WindowOptions {
    std::filesystem::path dataDir;  ///< --data DIR as given; empty without it
    bool help = false;              ///< --help or -h
    bool version = false;           ///< --version
};

/// Reads the arguments after the program name. --help or --version anywhere wins over an
/// error, so that it can be answered before the toolkit starts; otherwise the first fault
/// (an unknown argument, --data without a folder, with one that is no folder, or twice) is
/// put in `error` and none is returned.
std::optional<WindowOptions> parseWindowOptions(const std::vector<std::string>& args,
                                                std::string& error);

/// The text of --help.
std::string windowUsage();

/// The manual page zarvel(1) from the same table, with `page`'s sections.
std::string windowManPage(const ManPage& page);

}  // namespace zarvel
