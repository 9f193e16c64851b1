// Sequential reading of a data file with the line and token rules both readers share.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zarvel {

/// A data file read from its beginning. A line ends with CR, optionally followed by LF, or
/// with a bare LF; a byte of code 26 ends the file. Tokens skip every code <= 32 first.
/// Failures throw DataFileError: code 2 when the file cannot be opened, 106 for a bad token.
class TextFile {
  public:
    /// Opens and reads the whole file; error messages name it by `path` as given.
    explicit TextFile(const std::filesystem::path& path);

    bool eof() const { return m_pos >= m_end; }
    bool eoln() const { return eof() || m_buf[m_pos] == '\r' || m_buf[m_pos] == '\n'; }

    /// Up to `n` characters, stopping before the line end.
    std::string_view readChars(std::size_t n);
    /// Skips the rest of the line and its line end.
    void readln();
    /// Up to `n` characters of the current line, then skips the rest of it.
    std::string_view readLine(std::size_t n);

    /// Next run of characters above code 32, after skipping codes <= 32; empty at the end.
    std::string_view readToken();
    /// A token as a 16-bit integer; 0 at the end of the file.
    short readShort();
    /// A token as a finite real; 0 at the end of the file. A well-formed token too large for
    /// a double (1e999) is error 106 "number too large", so no infinity reaches the tables.
    double readReal();

    /// 1-based line of the current position.
    int line() const { return m_line; }
    /// Line on which the last token started.
    int tokenLine() const { return m_tokenLine; }
    const std::string& name() const { return m_name; }

    [[noreturn]] void fail(std::string_view text, const std::string& reason) const;

  private:
    void skipLineEnd();

    std::string m_name;
    std::string m_buf;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    std::size_t m_nextCR = kUnknown;  // the next CR at or after the position, once looked up
    std::size_t m_nextLF = kUnknown;
    int m_line = 1;
    int m_tokenLine = 1;
};

}  // namespace zarvel
