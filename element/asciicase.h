// Case of ASCII letters, independent of the locale: the data files and symbols are ASCII.
#pragma once

namespace zarvel {

/// 'A'..'Z' to 'a'..'z'; any other character unchanged.
constexpr char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
/// 'a'..'z' to 'A'..'Z'; any other character unchanged.
constexpr char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace zarvel
