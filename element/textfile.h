// Sequential reading of a data file with the line and token rules both readers share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zarvel {

/// A data file read whole, then read from its beginning. A line ends with CR, optionally
/// followed by LF, or with a bare LF; a byte of code 26 ends the file. Tokens skip every
/// code <= 32 first. Failures throw DataFileError: code 2 when the file cannot be opened or
/// read (with the reason from the system) or is larger than kMaxBytes, 106 for a bad token.
/// A copy shares the file's text and reads on from the same position on its own.
class TextFile {
  public:
    /// Largest file read, bytes: far beyond any data set (the full one is under 1 MB), so
    /// that a wrong or damaged file is refused before it is read into memory.
    static constexpr std::uintmax_t kMaxBytes = 64u << 20;

    /// Opens and reads the whole file; error messages name it by `path` as given.
    explicit TextFile(const std::filesystem::path& path);

    /// A place in the file to come back to (see seek).
    struct Position {
        std::size_t offset = 0;
        int line = 1;
    };
    Position position() const { return {m_pos, m_line}; }
    void seek(Position p);

    bool eof() const { return m_pos >= m_end; }
    bool eoln() const { return eof() || text()[m_pos] == '\r' || text()[m_pos] == '\n'; }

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
    /// A token as readReal() reads it, where one must follow: at the end of the file, error
    /// 106 at the file's last line with `endReason`.
    double readReal(const std::string& endReason);

    /// 1-based line of the current position.
    int line() const { return m_line; }
    /// Line on which the last token started.
    int tokenLine() const { return m_tokenLine; }
    /// The file's last line: the line of the end of the file, or the one before it when the
    /// file ends with a line end (that line is empty and holds nothing).
    int lastLine() const;
    const std::string& name() const { return m_name; }

    /// Error 106 at the last token's line with `text` (cut to 40 characters).
    [[noreturn]] void fail(std::string_view text, const std::string& reason) const;
    /// Error 106 at the file's last line: the file ends where `reason` says more must follow.
    [[noreturn]] void failAtEnd(const std::string& reason) const;

  private:
    const char* text() const { return m_text; }
    void skipLineEnd();
    double realOf(std::string_view token) const;

    std::string m_name;
    std::shared_ptr<const std::string> m_buf;
    const char* m_text;  // m_buf's characters, read in every loop
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    std::size_t m_nextCR = kUnknown;  // the next CR at or after the position, once looked up
    std::size_t m_nextLF = kUnknown;
    int m_line = 1;
    int m_tokenLine = 1;
};

}  // namespace zarvel
