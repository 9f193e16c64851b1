// Runs zarvel-calc's whole program in the tests: arguments in, status and both streams out.
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc/calcrun.h"

namespace zarvel::test {

struct CalcRun {
    int status;
    std::string out, err;
};

/// calcMain on `args` with `input` as standard input and no installed data folder.
inline CalcRun run(const std::vector<std::string>& args, const std::string& input = "") {
    std::ostringstream out, err;
    std::istringstream in(input);
    const int status = calcMain(args, out, err, {}, in);
    return {status, out.str(), err.str()};
}

/// The rows of a TSV table as numbers, its header line skipped.
inline std::vector<std::vector<double>> tsvRows(const std::string& text) {
    std::vector<std::vector<double>> out;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<double> r;
        std::istringstream fields(line);
        std::string f;
        while (std::getline(fields, f, '\t')) r.push_back(std::stod(f));
        out.push_back(std::move(r));
    }
    return out;
}

/// `args` with --data and `folder` put first.
inline std::vector<std::string> withDataFolder(std::vector<std::string> args,
                                               const std::string& folder) {
    args.insert(args.begin(), {"--data", folder});
    return args;
}

}  // namespace zarvel::test
