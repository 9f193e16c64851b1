// Rows of a test table print as their name: in failure messages and in the test names that
// ctest lists, which then stay the same from build to build instead of showing the bytes.
#pragma once

#include <ostream>

// In the unnamed namespace of the test file that includes it, where its rows live, so that
// GoogleTest finds it beside them. A row with a PrintTo of its own keeps that one.
namespace zarvel {
namespace {

template <class Row>
requires requires(const Row& row, std::ostream& os) {
    os << row.name;
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

}  // namespace
}  // namespace zarvel
