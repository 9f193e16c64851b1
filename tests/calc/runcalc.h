// Runs zarvel-calc's whole program in the tests: arguments in, status and both streams out.
#pragma once

#include <sstream>
#include <string>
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

}  // namespace zarvel::test
