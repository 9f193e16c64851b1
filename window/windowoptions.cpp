// Reading the window program's command line.
#include "window/windowoptions.h"

#include <system_error>

namespace zarvel {

std::optional<WindowOptions> parseWindowOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    WindowOptions opt;
    std::string fault;
    auto failOnce = [&fault](std::string message) {
        if (fault.empty()) fault = std::move(message);
    };
    bool dataSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            opt.help = true;
            continue;
        }
        std::optional<std::string> dir;
        if (a == "--data") {
            if (i + 1 < args.size())
                dir = args[++i];
            else
                failOnce("--data needs a folder: --data DIR");
        } else if (a.starts_with("--data=")) {
            dir = a.substr(7);
        } else {
            failOnce("unknown argument '" + a + "'");
        }
        if (!dir) continue;
        if (dataSeen) failOnce("--data is given twice");
        dataSeen = true;
        std::error_code ec;
        if (dir->empty())
            failOnce("--data needs a folder: --data DIR");
        else if (!std::filesystem::is_directory(*dir, ec))
            failOnce("--data " + *dir + ": no such folder");
        else
            opt.dataDir = *dir;
    }
    if (opt.help) return opt;
    if (!fault.empty()) {
        error = fault;
        return std::nullopt;
    }
    return opt;
}

std::string windowUsage() {
    return "Usage: zarvel [--data DIR]\n"
           "Shows f', f'' (electrons) and mu (barns per atom) of up to six elements from 0.16 to "
           "3.0 A.\n\n"
           "  --data DIR  read ATOMDATA.ASC and XSECT.DAT from DIR; without it they are read\n"
           "              from the working directory, or else from the installed data folder\n"
           "  -h, --help  show this text\n";
}

}  // namespace zarvel
