// Edge names (K, L1 … Q3), xraylib's shell indices and the orbital labels of the data files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvel {

/// xraylib's highest shell index (Q3); K is 0, L1 1, M1 4, N1 9, O1 16, P1 23, Q1 28.
inline constexpr int kMaxShell = 30;

/// The edge of shell index `shell` (0 to kMaxShell): "K", "L1", … "Q3".
std::string edgeName(int shell);

/// The orbital of shell index `shell` as XSECT.DAT names it: "1s1/2" for K, "2p3/2" for L3,
/// "3d5/2" for M5; the inverse of broaden's atomicLevel.
std::string orbitalName(int shell);

/// The shell index of an edge name, any case ("K", "l3", "M5"); nothing for any other text.
std::optional<int> shellOfEdge(std::string_view name);

/// The one-line refusal of an edge name shellOfEdge does not know, quoting it and naming the
/// edges there are.
std::string unknownEdgeText(std::string_view name);

}  // namespace zarvel
