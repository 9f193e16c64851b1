// User text quoted in a one-line message: short, and every invisible byte made visible; and
// the UTF-8 check behind it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zarvel {

/// Bytes of the UTF-8 character that `s` starts with: 1 to 4, or 0 when the bytes there are
/// no character (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF,
/// cut off by the end of `s`). `s` must not be empty.
std::size_t utf8Length(std::string_view s);

/// Characters of the offending text a message quotes at most.
inline constexpr std::size_t kQuotedChars = 60;

/// `text` in single quotes for a message: at most kQuotedChars characters of it (UTF-8),
/// then "..." when there is more; tab, CR, LF and NUL as \t \r \n \0, other control bytes
/// and bytes that are not UTF-8 as \xNN, a byte order mark (U+FEFF) as \uFEFF. The result
/// is one line of valid UTF-8 whatever `text` holds: '8.0\r\n' gives "'8.0\r\n'".
std::string quotedText(std::string_view text, std::size_t maxChars = kQuotedChars);

/// The same without the quotes, for text that a message shows bare (a number, an option).
std::string shownText(std::string_view text, std::size_t maxChars = kQuotedChars);

/// Characters of a file's name a message shows at most: a name is shown whole, but escaped.
inline constexpr std::size_t kShownPathChars = 4096;

}  // namespace zarvel
