// What the fuzz targets of the writers and parsers require of a text: valid UTF-8 (a strict
// decoder of our own, not the code under test), one line, printable ASCII, RFC 4180 records,
// and bytes taken from an input as numbers and texts.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zarvel::fuzz {

[[noreturn]] inline void textFinding(const std::string& what, std::string_view text) {
    std::fprintf(stderr, "FINDING: %s\n--- text (%zu bytes) ---\n%.*s\n---\n", what.c_str(),
                 text.size(), static_cast<int>(std::min<std::size_t>(text.size(), 4000)),
                 text.data());
    std::abort();
}

/// Whether `s` is UTF-8 as RFC 3629 defines it: no overlong forms, no surrogates, nothing
/// above U+10FFFF, no cut sequence.
inline bool strictUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + std::size_t(more) >= s.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += std::size_t(more) + 1;
    }
    return true;
}

/// No line end inside `s`, and valid UTF-8: a message of one line.
inline void requireOneLine(std::string_view s, const char* what) {
    if (s.find_first_of("\r\n") != std::string_view::npos)
        textFinding(std::string(what) + ": more than one line", s);
    if (!strictUtf8(s)) textFinding(std::string(what) + ": not UTF-8", s);
}

/// Printable ASCII lines of at most `width` characters, each ended by '\n'.
inline void requireAsciiLines(std::string_view s, std::size_t width, const char* what) {
    if (!s.empty() && s.back() != '\n') textFinding(std::string(what) + ": no final line end", s);
    std::size_t start = 0;
    while (start < s.size()) {
        const std::size_t end = s.find('\n', start);
        const std::string_view line = s.substr(start, end - start);
        if (line.size() > width)
            textFinding(std::string(what) + ": line longer than " + std::to_string(width), line);
        for (char c : line)
            if (c < 0x20 || c > 0x7E)
                textFinding(std::string(what) + ": not printable ASCII", line);
        start = end + 1;
    }
}

/// The records of RFC 4180 CSV text (every record ended by CR LF), or a finding.
inline std::vector<std::vector<std::string>> csvRecords(std::string_view s) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '"') {
            ++i;
            for (;;) {
                if (i >= s.size()) textFinding("CSV: quoted field not closed", s);
                if (s[i] == '"') {
                    if (i + 1 < s.size() && s[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += s[i++];
            }
        } else {
            while (i < s.size() && s[i] != ',' && s[i] != '\r' && s[i] != '\n') {
                if (s[i] == '"') textFinding("CSV: quote inside an unquoted field", s);
                field += s[i++];
            }
        }
        if (i < s.size() && s[i] == ',') {
            record.push_back(std::move(field));
            field.clear();
            ++i;
            continue;
        }
        if (s.substr(i, 2) != "\r\n")
            textFinding("CSV: record not ended by CR LF", s.substr(i, 40));
        record.push_back(std::move(field));
        field.clear();
        records.push_back(std::move(record));
        record.clear();
        i += 2;
    }
    return records;
}

/// Whether `s` is one JSON value (RFC 8259) with white space around it: strings without raw
/// control characters and with valid escapes, numbers in JSON's grammar, and UTF-8 text.
class JsonChecker {
  public:
    static bool valid(std::string_view s) {
        if (!strictUtf8(s)) return false;
        JsonChecker c(s);
        c.blank();
        if (!c.value(0)) return false;
        c.blank();
        return c.m_i == s.size();
    }

  private:
    explicit JsonChecker(std::string_view s) : m_s(s) {}
    bool at(char c) const { return m_i < m_s.size() && m_s[m_i] == c; }
    void blank() {
        while (m_i < m_s.size() &&
               (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\n' || m_s[m_i] == '\r'))
            ++m_i;
    }
    bool literal(std::string_view w) {
        if (m_s.substr(m_i, w.size()) != w) return false;
        m_i += w.size();
        return true;
    }
    bool digits() {
        const std::size_t start = m_i;
        while (m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '9') ++m_i;
        return m_i > start;
    }
    bool number() {
        if (at('-')) ++m_i;
        if (at('0'))
            ++m_i;
        else if (!digits())
            return false;
        if (at('.')) {
            ++m_i;
            if (!digits()) return false;
        }
        if (at('e') || at('E')) {
            ++m_i;
            if (at('+') || at('-')) ++m_i;
            if (!digits()) return false;
        }
        return true;
    }
    bool string() {
        if (!at('"')) return false;
        for (++m_i; m_i < m_s.size(); ++m_i) {
            const auto c = static_cast<unsigned char>(m_s[m_i]);
            if (c == '"') {
                ++m_i;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (++m_i >= m_s.size()) return false;
                const char e = m_s[m_i];
                if (e == 'u') {
                    for (int k = 0; k < 4; ++k)
                        if (++m_i >= m_s.size() ||
                            !std::isxdigit(static_cast<unsigned char>(m_s[m_i])))
                            return false;
                } else if (std::strchr("\"\\/bfnrt", e) == nullptr || e == '\0') {
                    return false;
                }
            }
        }
        return false;
    }
    bool value(int depth) {
        if (depth > 64) return false;
        if (at('{') || at('[')) {
            const char close = at('{') ? '}' : ']';
            const bool object = close == '}';
            ++m_i;
            blank();
            if (at(close)) {
                ++m_i;
                return true;
            }
            for (;;) {
                blank();
                if (object) {
                    if (!string()) return false;
                    blank();
                    if (!at(':')) return false;
                    ++m_i;
                    blank();
                }
                if (!value(depth + 1)) return false;
                blank();
                if (at(close)) {
                    ++m_i;
                    return true;
                }
                if (!at(',')) return false;
                ++m_i;
            }
        }
        if (at('"')) return string();
        if (at('t')) return literal("true");
        if (at('f')) return literal("false");
        if (at('n')) return literal("null");
        return number();
    }
    std::string_view m_s;
    std::size_t m_i = 0;
};

/// Reads numbers and texts from a fuzzer's input, front to back; zeros once it runs out.
class InputReader {
  public:
    explicit InputReader(std::string_view in) : m_in(in) {}
    std::uint8_t byte() {
        return m_pos < m_in.size() ? static_cast<std::uint8_t>(m_in[m_pos++]) : 0;
    }
    /// A value in [lo, hi] from two bytes: the ends themselves and values between.
    double in(double lo, double hi) {
        const unsigned v = unsigned(byte()) << 8 | byte();
        return lo + (hi - lo) * (v / 65535.0);
    }
    /// A value spread over [lo, hi] on a log scale (both > 0).
    double logIn(double lo, double hi) { return std::exp(in(std::log(lo), std::log(hi))); }
    /// Text up to the next NUL byte (or the end), at most `max` bytes.
    std::string text(std::size_t max) {
        std::string s;
        while (m_pos < m_in.size() && m_in[m_pos] != '\0' && s.size() < max) s += m_in[m_pos++];
        if (m_pos < m_in.size()) ++m_pos;
        return s;
    }
    std::string_view rest() {
        const auto r = m_in.substr(m_pos);
        m_pos = m_in.size();
        return r;
    }

  private:
    std::string_view m_in;
    std::size_t m_pos = 0;
};

}  // namespace zarvel::fuzz
