// Quoting user text in messages.
#include "element/quoting.h"

#include <cstdio>

namespace zarvel {

// Turns arbitrary bytes into text fit for a one-line message. The UTF-8 check measures the
// character at each position, and the loop copies it or writes an escape until the text or the
// character limit runs out.
std::size_t utf8Length(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    std::size_t n;
    char32_t min;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    // The shift leaves the payload bits of the lead byte: for n = 3 the mask is 0x0F.
    char32_t cp = c & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    // E0 80 80 decodes to 0, below the minimum 0x800 for three bytes, so it is refused as
    // overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

std::string quotedText(std::string_view text, std::size_t maxChars) {
    return "'" + shownText(text, maxChars) + "'";
}

std::string shownText(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0, i = 0;
    for (; i < text.size() && chars < maxChars; ++chars) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = utf8Length(text.substr(i));
        // The byte order mark is valid UTF-8 but invisible, so it must be caught before the branch
        // that copies multibyte characters.
        if (n == 3 && text.substr(i, 3) == "\xEF\xBB\xBF") {
            out += "\\uFEFF";
        } else if (n > 1) {
            out += text.substr(i, n);
        } else if (n == 1 && c >= 0x20 && c != 0x7F) {
            out += char(c);
        } else if (c == '\t' || c == '\r' || c == '\n' || c == '\0') {
            out += c == '\t' ? "\\t" : c == '\r' ? "\\r" : c == '\n' ? "\\n" : "\\0";
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
        // An invalid byte has length 0 and must still advance by one, or the loop would stay on
        // it.
        i += n ? n : 1;
    }
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace zarvel
