// The formula parser (a recursive descent over the grammar of docs/formula.md) and the
// element orders.
#include "crystal/formula.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include "element/numbertext.h"
#include "element/quoting.h"
#include "element/symbols.h"

namespace zarvel {

FormulaError::FormulaError(int position, const std::string& what)
    : std::runtime_error("position " + std::to_string(position) + ": " + what),
      m_position(position),
      m_reason(what) {}

double Formula::count(int z) const {
    for (const ElementCount& e : elements)
        if (e.z == z && e.massNumber == 0) return e.count;
    return 0;
}

std::string formulaSymbol(const ElementCount& e) {
    if (e.z == 1 && e.massNumber == 2) return "D";
    if (e.z == 1 && e.massNumber == 3) return "T";
    return std::string(elementSymbol(e.z));
}

namespace {

// Deeper nesting is no chemistry; the limit keeps the recursion off the stack's end.
constexpr int kMaxDepth = 32;
// Significant digits of a printed count: every count typed with up to this many reads back
// as the same double (DBL_DIG), and the sums and products of such counts print as typed.
constexpr int kCountDigits = 15;

constexpr std::string_view kMiddleDot = "\xC2\xB7";  // U+00B7 in UTF-8

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

class Parser {
  public:
    explicit Parser(std::string_view s) : m_s(s) {}

    std::vector<ElementCount> parse() {
        skipBlanks();
        if (atEnd()) fail(m_i, "empty formula");
        if (isDigit(peek()))
            fail(m_i,
                 "a formula starts with an element symbol or '('; a leading count belongs "
                 "after '\xC2\xB7' or '.' (CuSO4\xC2\xB7"
                 "5H2O)");
        parsePart(1.0);
        for (;;) {
            skipBlanks();
            if (atEnd()) break;
            const std::size_t sep = m_i;
            const bool afterCount = m_dotAfterCount;
            if (!takeSeparator()) unexpected();
            skipBlanks();
            if (atEnd()) fail(sep, "nothing after the hydrate separator");
            double multiplier = 1.0;
            if (isDigit(peek())) {
                const std::size_t at = m_i;
                multiplier = readNumber(/*afterGroup=*/false);
                checkCount(multiplier, at);
                skipBlanks();
                if (atEnd()) fail(sep, "nothing after the multiplier of a hydrate part");
            }
            m_ambiguousSeparator = afterCount ? std::optional(sep) : std::nullopt;
            parsePart(multiplier);
        }
        std::erase_if(m_elements, [](const ElementCount& e) { return e.count == 0; });
        if (m_elements.empty()) fail(0, "a formula needs at least one atom: every count is zero");
        return std::move(m_elements);
    }

  private:
    // One part: groups, with blanks between them, up to a separator, a closing bracket or
    // the end.
    void parsePart(double factor) {
        bool any = false;
        for (;;) {
            skipBlanks();
            if (atEnd()) break;
            const char c = peek();
            if (c == ')' || c == ']' || c == '.' || c == '*' || startsMiddleDot()) break;
            parseGroup(factor);
            any = true;
        }
        if (!any) expectedGroup();
    }

    void parseGroup(double factor) {
        const std::size_t at = m_i;
        const char c = peek();
        if (c == '(' || c == '[') {
            if (m_depth + 1 > kMaxDepth) fail(at, "parentheses nested too deep");
            const char close = c == '(' ? ')' : ']';
            ++m_i;
            skipBlanks();
            if (atEnd()) fail(at, std::string("'") + c + "' is not closed");
            if (peek() == close) fail(at, "empty parentheses");
            // The group's own count multiplies its atoms: parse into a list of our own first.
            std::vector<ElementCount> outer = std::move(m_elements);
            m_elements.clear();
            ++m_depth;
            parsePart(1.0);
            --m_depth;
            if (atEnd()) fail(at, std::string("'") + c + "' is not closed");
            if (peek() != close) {
                if (peek() == ')' || peek() == ']')
                    fail(m_i, std::string("'") + peek() + "' does not close '" + c +
                                  "' at position " + std::to_string(position(at)));
                fail(m_i,
                     "'\xC2\xB7', '.' and '*' separate hydrate parts outside parentheses only");
            }
            ++m_i;
            const double n = readCount();
            std::vector<ElementCount> inner = std::move(m_elements);
            m_elements = std::move(outer);
            for (const ElementCount& e : inner) add(e.z, e.count * n * factor, at, e.massNumber);
            return;
        }
        // D and T, the heavy hydrogens, as structure reports write them.
        if ((c == 'D' || c == 'T') && (m_i + 1 >= m_s.size() || !isLower(m_s[m_i + 1]))) {
            ++m_i;
            add(1, readCount() * factor, at, c == 'D' ? 2 : 3);
            return;
        }
        if (isUpper(c)) {
            std::size_t len = 1;
            if (m_i + 1 < m_s.size() && isLower(m_s[m_i + 1])) len = 2;
            const std::string_view sym = m_s.substr(m_i, len);
            const int z = atomicNumberOf(sym);
            if (z == 0 || elementSymbol(z) != sym)
                fail(at, "unknown element symbol '" + std::string(sym) + "'");
            m_i += len;
            if (!atEnd() && isLower(peek()))
                fail(at, "unknown element symbol '" + std::string(m_s.substr(at, len + 1)) + "'");
            add(z, readCount() * factor, at);
            return;
        }
        if (isLower(c)) {
            std::size_t len = 1;
            if (m_i + 1 < m_s.size() && isLower(m_s[m_i + 1])) len = 2;
            fail(at, "element symbols start with a capital letter: '" +
                         std::string(m_s.substr(m_i, len)) + "'");
        }
        if (isDigit(c)) fail(at, "a count follows its element symbol or ')' without a blank");
        unexpected();
    }

    // The count after a symbol or a closing bracket; 1 when none is written.
    double readCount() {
        if (atEnd() || !isDigit(peek())) return 1.0;
        const std::size_t at = m_i;
        const double n = readNumber(/*afterGroup=*/true);
        checkCount(n, at);
        return n;
    }

    // Digits, and a decimal point with digits after it. After a symbol or ')' the point is
    // a decimal point only when the digits before it are zero ("Fe0.5") or the digits after
    // it are not followed at once by another group or separator ("C24.5 H30", "O3.5" at the
    // end); otherwise it separates a hydrate part ("CuSO4.5H2O"). A multiplier's point is
    // always a decimal point.
    double readNumber(bool afterGroup) {
        const std::size_t start = m_i;
        while (!atEnd() && isDigit(peek())) ++m_i;
        const std::size_t intEnd = m_i;
        m_dotAfterCount = false;
        if (m_i + 1 < m_s.size() && m_s[m_i] == '.' && isDigit(m_s[m_i + 1])) {
            std::size_t j = m_i + 1;
            while (j < m_s.size() && isDigit(m_s[j])) ++j;
            const bool zeroInteger = std::all_of(m_s.begin() + start, m_s.begin() + intEnd,
                                                 [](char d) { return d == '0'; });
            const bool groupFollows = j < m_s.size() && !isBlank(m_s[j]) && m_s[j] != ')' &&
                                      m_s[j] != ']' && m_s[j] != '*' &&
                                      m_s.substr(j, kMiddleDot.size()) != kMiddleDot;
            // Inside brackets no separator can stand, so the point is a decimal point there.
            if (!afterGroup || zeroInteger || !groupFollows || m_depth > 0) {
                m_i = j;
                if (afterGroup && m_ambiguousSeparator)
                    fail(*m_ambiguousSeparator,
                         "'.' after a count reads as a hydrate separator (CuSO4.5H2O), but the "
                         "part after it has a decimal count: write a blank after a decimal "
                         "count of one or more (Fe1.5 Ni0.5), or '\xC2\xB7' for a hydrate");
            } else {
                m_dotAfterCount = true;
            }
        }
        double v = 0;
        const auto r = readDouble(m_s.data() + start, m_s.data() + m_i, v);
        if (r.ec != std::errc() || r.ptr != m_s.data() + m_i) fail(start, "malformed count");
        return v;
    }

    // Zero is a count: SHELXL writes it for an SFAC type without atoms.
    void checkCount(double n, std::size_t at) {
        if (n < 0) fail(at, "a count must not be negative");
        if (n > kMaxAtoms) fail(at, "a count must be at most " + countText(kMaxAtoms));
    }

    bool takeSeparator() {
        if (peek() == '.' || peek() == '*') {
            ++m_i;
            return true;
        }
        if (startsMiddleDot()) {
            m_i += kMiddleDot.size();
            return true;
        }
        return false;
    }

    bool startsMiddleDot() const { return m_s.substr(m_i, kMiddleDot.size()) == kMiddleDot; }

    // Adds `n` atoms of `z` (of mass number `massNumber`: 2 for D, 3 for T; 0 the element
    // itself), written at `at`. The sums of the formula unit itself (outside brackets, where
    // no count is left to multiply them) stay within kMaxAtoms.
    void add(int z, double n, std::size_t at, int massNumber = 0) {
        auto it = std::find_if(m_elements.begin(), m_elements.end(), [&](const ElementCount& e) {
            return e.z == z && e.massNumber == massNumber;
        });
        if (it == m_elements.end()) it = m_elements.insert(m_elements.end(), {z, 0.0, massNumber});
        it->count += n;
        if (m_depth == 0 && it->count > kMaxAtoms)
            fail(at, "more than " + countText(kMaxAtoms) + " atoms of " + formulaSymbol(*it) +
                         " per formula unit");
    }

    [[noreturn]] void expectedGroup() {
        if (atEnd()) fail(m_i, "expected an element symbol or '(' at the end");
        if (peek() == ')' || peek() == ']') unmatchedClose();
        fail(m_i, "expected an element symbol or '('");
    }

    [[noreturn]] void unmatchedClose() {
        fail(m_i, std::string("'") + peek() + "' without a matching '" +
                      (peek() == ')' ? '(' : '[') + "'");
    }

    [[noreturn]] void unexpected() {
        const char c = peek();
        if (c == ')' || c == ']') unmatchedClose();
        if (c == '+' || c == '-' || c == '^' || startsWith("\xE2\x81\xBA") ||
            startsWith("\xE2\x81\xBB") || startsWith("\xE2\x88\x92"))
            fail(m_i, "a charge is not part of a formula");
        if (isDigit(c)) fail(m_i, "a count follows its element symbol or ')' without a blank");
        // Quote the whole UTF-8 character.
        std::size_t len = 1;
        while (m_i + len < m_s.size() &&
               (static_cast<unsigned char>(m_s[m_i + len]) & 0xC0) == 0x80)
            ++len;
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            fail(m_i, "unexpected control character " + quotedText(m_s.substr(m_i, 1)));
        if (len == 1 && static_cast<unsigned char>(c) >= 0x80)
            fail(m_i, "unexpected character (the text is not UTF-8)");
        fail(m_i, "unexpected character " + quotedText(m_s.substr(m_i, len)));
    }

    bool startsWith(std::string_view t) const { return m_s.substr(m_i, t.size()) == t; }

    // 1-based character position of byte offset `at`.
    int position(std::size_t at) const {
        int pos = 1;
        for (std::size_t k = 0; k < at && k < m_s.size(); ++k)
            if ((static_cast<unsigned char>(m_s[k]) & 0xC0) != 0x80) ++pos;
        return pos;
    }

    [[noreturn]] void fail(std::size_t at, const std::string& what) const {
        throw FormulaError(position(at), what);
    }

    void skipBlanks() {
        while (!atEnd() && isBlank(peek())) ++m_i;
    }
    bool atEnd() const { return m_i >= m_s.size(); }
    char peek() const { return m_s[m_i]; }

    std::string_view m_s;
    std::size_t m_i = 0;
    std::vector<ElementCount> m_elements;
    int m_depth = 0;                                  // brackets open at m_i
    bool m_dotAfterCount = false;                     // the last count stopped before a '.'
    std::optional<std::size_t> m_ambiguousSeparator;  // such a '.', while its part is read
};

bool symbolLess(const ElementCount& a, const ElementCount& b) {
    return formulaSymbol(a) < formulaSymbol(b);
}

// C and H first (those of `lead` present, in that order), then the rest, D and T among them,
// alphabetically.
std::vector<ElementCount> ordered(const Formula& f, std::initializer_list<int> lead) {
    std::vector<ElementCount> out, rest;
    for (int z : lead)
        if (double n = f.count(z); n > 0) out.push_back({z, n});
    for (const ElementCount& e : f.elements)
        if (e.massNumber != 0 || std::find(lead.begin(), lead.end(), e.z) == lead.end())
            rest.push_back(e);
    std::sort(rest.begin(), rest.end(), symbolLess);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

}  // namespace

Formula parseFormula(std::string_view text) {
    Formula f;
    f.text = std::string(text);
    f.elements = Parser(text).parse();
    return f;
}

std::vector<ElementCount> hillOrder(const Formula& f) {
    if (f.count(6) > 0) return ordered(f, {6, 1});
    return ordered(f, {});
}

std::vector<ElementCount> sfacOrder(const Formula& f) {
    return ordered(f, {6, 1});
}

std::string countText(double count) {
    // Decimals for kCountDigits significant digits, never in exponent form.
    int decimals = 0;
    if (std::isfinite(count) && count != 0)
        decimals = std::max(
            0, kCountDigits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(count)))));
    std::string s(std::size_t(std::snprintf(nullptr, 0, "%.*f", decimals, count)), '\0');
    std::snprintf(s.data(), s.size() + 1, "%.*f", decimals, count);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

std::string hillFormulaText(const Formula& f) {
    std::string out;
    for (const ElementCount& e : hillOrder(f)) {
        if (!out.empty()) out += ' ';
        out += formulaSymbol(e);
        if (countText(e.count) != "1") out += countText(e.count);
    }
    return out;
}

}  // namespace zarvel
