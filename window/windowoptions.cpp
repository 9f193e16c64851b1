// The window program's table of options.
#include "window/windowoptions.h"

#include <cstdio>
#include <system_error>

#include "cli/commandline.h"
#include "dispersion/wavegrid.h"

namespace zarvel {

namespace {

// The command line over `opt`: its one option, --data.
void addRows(CommandLine& cli, WindowOptions& opt) {
    cli.add({"--data", "DIR", "Data",
             "read ATOMDATA.ASC and XSECT.DAT from DIR; without it they are read\n"
             "from the working directory, or else from the installed data folder",
             [&opt, seen = false](const std::string& dir) mutable -> std::string {
                 if (seen) return "--data is given twice";
                 seen = true;
                 std::error_code ec;
                 if (dir.empty()) return "--data needs a folder: --data DIR";
                 if (!std::filesystem::is_directory(dir, ec))
                     return "--data " + dir + ": no such folder";
                 opt.dataDir = dir;
                 return {};
             }});
}

CommandLine windowCommandLine(WindowOptions& opt) {
    char about[160];
    std::snprintf(about, sizeof about,
                  "Shows f', f'' (electrons) and mu (barns per atom) of up to six elements from "
                  "%g to %.1f A.",
                  kGridLMin, kGridLMax);
    CommandLine cli("zarvel", {"[--data DIR]"}, about);
    addRows(cli, opt);
    return cli;
}

}  // namespace

std::optional<WindowOptions> parseWindowOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    WindowOptions opt;
    CommandLine cli = windowCommandLine(opt);
    const ParseResult parsed = cli.parse(args);
    opt.help = parsed.help;
    opt.version = parsed.version;
    if (opt.help || opt.version) return opt;
    if (!parsed.error.empty()) {
        error = parsed.error;
        return std::nullopt;
    }
    return opt;
}

std::string windowUsage() {
    WindowOptions opt;
    return windowCommandLine(opt).usage();
}

std::string windowManPage(const ManPage& page) {
    WindowOptions opt;
    return manPage(windowCommandLine(opt), page);
}

}  // namespace zarvel
