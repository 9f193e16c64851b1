// Edge names and orbital labels by xraylib's shell index: K, then 3, 5, 7, 7, 5 and 3 levels
// of the shells L to Q, each level s1/2, p1/2, p3/2, d3/2, d5/2, f5/2, f7/2 in turn.
#include "lines/edgenames.h"

#include <cctype>

#include "element/quoting.h"

namespace zarvel {

namespace {

constexpr std::string_view kShellLetters = "KLMNOPQ";
constexpr int kFirstShell[] = {0, 1, 4, 9, 16, 23, 28, kMaxShell + 1};

// The principal quantum number (1 for K) and the level's place in its shell (1 to 7).
std::pair<int, int> shellPlace(int shell) {
    int n = 1;
    while (shell >= kFirstShell[n]) ++n;
    return {n, shell - kFirstShell[n - 1] + 1};
}

}  // namespace

std::string edgeName(int shell) {
    const auto [n, place] = shellPlace(shell);
    std::string name(1, kShellLetters[n - 1]);
    if (n > 1) name += std::to_string(place);
    return name;
}

std::string orbitalName(int shell) {
    const auto [n, place] = shellPlace(shell);
    // Place 1 is s1/2; then each l has j = l − ½ at place 2l and j = l + ½ at 2l + 1.
    const int l = place / 2;
    const int twoJ = place == 1 ? 1 : (place % 2 == 0 ? 2 * l - 1 : 2 * l + 1);
    return std::to_string(n) + "spdf"[l] + std::to_string(twoJ) + "/2";
}

std::optional<int> shellOfEdge(std::string_view name) {
    if (name.empty() || name.size() > 2) return std::nullopt;
    const std::size_t n =
        kShellLetters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    if (n == std::string_view::npos) return std::nullopt;
    if (n == 0) return name.size() == 1 ? std::optional<int>(0) : std::nullopt;
    if (name.size() != 2 || name[1] < '1' || name[1] > '9') return std::nullopt;
    const int place = name[1] - '0';
    if (place > kFirstShell[n + 1] - kFirstShell[n]) return std::nullopt;
    return kFirstShell[n] + place - 1;
}

std::string unknownEdgeText(std::string_view name) {
    return "unknown edge " + quotedText(name) + " (K, L1-L3, M1-M5, N1-N7, O1-O7, P1-P5, Q1-Q3)";
}

}  // namespace zarvel
