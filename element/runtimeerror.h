// The text of a run-time error as the fatal stop box shows it.
#pragma once

#include <cstdio>
#include <string>

namespace zarvel {

/// "Runtime error 002 at 0000:0000." for code 2: the code in three decimal digits.
inline std::string runtimeErrorText(int code) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "Runtime error %03d at 0000:0000.", code);
    return buf;
}

}  // namespace zarvel
