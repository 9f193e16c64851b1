// Numbers in messages, written through the number text of every build.
#include "element/messagenumbers.h"

#include <cmath>

#include "element/numbertext.h"

namespace zarvel {

namespace {

// Room for any double in 17 significant digits or in 15 digits before the point and some
// decimals.
constexpr int kRoom = 64;

std::string general(double v, int precision) {
    char buf[kRoom];
    return std::string(buf, writeGeneral(buf, buf + sizeof buf, v, precision).ptr);
}

// -1, 0 or 1 as `a` lies below, at or above `b`; NaN compares as neither.
int side(double a, double b) {
    return (a > b) - (a < b);
}

}  // namespace

std::string messageNumber(double v) {
    return general(v, 6);
}

std::string messageFixed(double v, int decimals) {
    if (!(std::fabs(v) < 1e15) || decimals < 0 || decimals > 20) return messageNumber(v);
    char buf[kRoom];
    return std::string(buf, writeFixed(buf, buf + sizeof buf, v, decimals).ptr);
}

std::string messageValue(double v) {
    char buf[kRoom];
    return std::string(buf, writeShortest(buf, buf + sizeof buf, v).ptr);
}

std::string boundNumber(double bound, double value) {
    for (int precision = 6; precision < 17; ++precision) {
        const std::string text = general(bound, precision);
        double read = 0;
        readDouble(text.data(), text.data() + text.size(), read);
        if (side(read, value) == side(bound, value)) return text;
    }
    return general(bound, 17);
}

}  // namespace zarvel
