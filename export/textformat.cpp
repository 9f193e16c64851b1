// Number and text formatting shared by every export format.
#include "export/textformat.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "element/numbertext.h"
#include "element/quoting.h"

namespace zarvel {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
}  // namespace

std::string generalNumber(double v, int precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    return buf;
}

std::string fixedNumber(double v, int decimals, int width) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // "-0.000": the minus of a value that rounds to zero says nothing the reader can use.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    if (int(s.size()) < width) s.insert(0, std::size_t(width) - s.size(), ' ');
    return s;
}

std::string significantFixed(double v, int significant, int minDecimals) {
    int decimals = minDecimals;
    if (std::isfinite(v) && v != 0) {
        const int magnitude = int(std::floor(std::log10(std::fabs(v))));
        decimals = std::max(minDecimals, significant - 1 - magnitude);
    }
    return fixedNumber(v, std::min(decimals, 17));
}

std::string shortestNumber(double v) {
    char buf[64];
    const auto r = writeShortest(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string jsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    return shortestNumber(v);
}

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = utf8Length(s.substr(i));
        if (n > 1) {
            out += s.substr(i, n);  // UTF-8 passes through: JSON text is UTF-8
        } else if (n == 0) {
            out += kReplacement;
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
        i += n ? n : 1;
    }
    return out + "\"";
}

std::string plainText(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = utf8Length(s.substr(i));
        if (n > 1)
            out += s.substr(i, n);
        else if (c == '\t' || c == '\n' || c == '\r')
            out += ' ';
        else if (n == 0 || c < 0x20 || c == 0x7F)
            out += kReplacement;
        else
            out += char(c);
        i += n ? n : 1;
    }
    return out;
}

namespace {

// The ASCII stand-in of one code point beyond ASCII.
const char* asciiFor(char32_t cp) {
    switch (cp) {
        case 0x00A0:
            return " ";  // no-break space
        case 0x00B7:
            return ".";  // middle dot
        case 0x00C5:
        case 0x212B:
            return "A";  // Å
        case 0x00D7:
            return "x";  // ×
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
        case 0x2015:
        case 0x2212:
            return "-";  // dashes and minus
        case 0x2018:
        case 0x2019:
        case 0x2032:
            return "'";  // quotes, prime
        case 0x201C:
        case 0x201D:
        case 0x2033:
            return "\"";  // double quotes, double prime
        case 0x03BB:
            return "lambda";
        case 0x03B8:
            return "theta";
        case 0x03BC:
            return "mu";
        default:
            return "?";
    }
}

}  // namespace

std::string asciiText(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\t' || c == '\n' || c == '\r') {
            out += ' ';
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += c >= 0x20 && c < 0x7F ? char(c) : '?';
            ++i;
            continue;
        }
        // One UTF-8 sequence; a malformed one counts as a single unknown character.
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        char32_t cp = length == 1 ? 0 : c & (0x7F >> length);
        bool valid = length > 1 && i + length <= s.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            valid = (cont & 0xC0) == 0x80;
            cp = (cp << 6) | (cont & 0x3F);
        }
        out += valid ? asciiFor(cp) : "?";
        i += valid ? length : 1;
    }
    return out;
}

std::string wrappedLines(std::string_view prefix, std::string_view text, std::size_t width) {
    // A word longer than a line's room is cut into pieces that fit: SHELXL reads no more
    // than 80 characters of a line.
    const std::size_t room = width > prefix.size() ? width - prefix.size() : 1;
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = text.find_first_not_of(' ', i);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        for (std::size_t at = start; at < end; at += room)
            words.push_back(text.substr(at, std::min(room, end - at)));
        i = end;
    }
    std::string out, line;
    for (const auto w : words) {
        if (!line.empty() && prefix.size() + line.size() + 1 + w.size() > width) {
            out.append(prefix).append(line) += '\n';
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += w;
    }
    if (!line.empty()) out.append(prefix).append(line) += '\n';
    return out;
}

}  // namespace zarvel
