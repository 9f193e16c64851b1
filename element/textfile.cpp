// Line, character and token reading of the data files.
#include "element/textfile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "element/datafileerror.h"
#include "element/numbers.h"

namespace zarvel {

namespace {

// The system's text for `err`, in lower case as the messages continue a sentence; a
// missing file keeps its familiar text.
std::string systemReason(int err) {
    if (err == ENOENT) return "file not found";
    std::string s = std::generic_category().message(err);
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s;
}

[[noreturn]] void cannotRead(const std::filesystem::path& path, const std::string& reason) {
    throw DataFileError(kFileNotFound, path.string(), 0, "", reason);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The whole content of `path`, refusing a file over `maxBytes` before reading it.
std::string readWhole(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) cannotRead(path, systemReason(errno ? errno : ENOENT));
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) cannotRead(path, systemReason(EISDIR));
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes) {
        cannotRead(path, "file too large (" + std::to_string(size) + " bytes, at most " +
                             std::to_string(maxBytes >> 20) + " MiB)");
    }
    // Read straight into the buffer at its known size; in chunks when the size is not known
    // beforehand (a pipe, a file under /proc that reports 0).
    std::string buf(ec ? 0 : static_cast<std::size_t>(size), '\0');
    std::size_t got = std::fread(buf.data(), 1, buf.size(), f.get());
    buf.resize(got);
    if (ec || size == 0) {
        char chunk[65536];
        for (;;) {
            const std::size_t n = std::fread(chunk, 1, sizeof chunk, f.get());
            buf.append(chunk, n);
            if (buf.size() > maxBytes) {
                cannotRead(path,
                           "file too large (over " + std::to_string(maxBytes >> 20) + " MiB)");
            }
            if (n < sizeof chunk) break;
        }
    }
    if (std::ferror(f.get())) cannotRead(path, systemReason(errno ? errno : EIO));
    return buf;
}

}  // namespace

TextFile::TextFile(const std::filesystem::path& path)
    : m_name(path.string()),
      m_buf(std::make_shared<const std::string>(readWhole(path, kMaxBytes))),
      m_text(m_buf->data()) {
    std::size_t stop = m_buf->find('\x1a');
    m_end = stop == std::string::npos ? m_buf->size() : stop;
}

void TextFile::seek(Position p) {
    m_pos = std::min(p.offset, m_end);
    m_line = p.line;
    m_nextCR = m_nextLF = kUnknown;
}

int TextFile::lastLine() const {
    int last = m_line;
    // Only meaningful at the end of the file; there, a final line end ends the last line.
    if (eof() && m_end > 0 && (text()[m_end - 1] == '\r' || text()[m_end - 1] == '\n') && last > 1)
        --last;
    return last;
}

void TextFile::skipLineEnd() {
    if (eof()) return;
    if (text()[m_pos] == '\r') {
        ++m_pos;
        if (m_pos < m_end && text()[m_pos] == '\n') ++m_pos;
        ++m_line;
    } else if (text()[m_pos] == '\n') {
        ++m_pos;
        ++m_line;
    }
}

std::string_view TextFile::readChars(std::size_t n) {
    std::size_t start = m_pos;
    while (m_pos - start < n && !eoln()) ++m_pos;
    return std::string_view(m_text + start, m_pos - start);
}

void TextFile::readln() {
    // Searches skip most of a file line by line: find the next CR and LF with memchr and
    // keep both positions, so that each byte is scanned about once.
    const char* p = m_text;
    if (m_nextCR == kUnknown || m_nextCR < m_pos) {
        const void* cr = std::memchr(p + m_pos, '\r', m_end - m_pos);
        m_nextCR = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - p) : m_end;
    }
    if (m_nextLF == kUnknown || m_nextLF < m_pos) {
        const void* lf = std::memchr(p + m_pos, '\n', m_end - m_pos);
        m_nextLF = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - p) : m_end;
    }
    m_pos = std::min(m_nextCR, m_nextLF);
    skipLineEnd();
}

std::string_view TextFile::readLine(std::size_t n) {
    std::string_view s = readChars(n);
    readln();
    return s;
}

std::string_view TextFile::readToken() {
    while (!eof() && static_cast<unsigned char>(text()[m_pos]) <= 32) {
        if (text()[m_pos] == '\r' || text()[m_pos] == '\n')
            skipLineEnd();
        else
            ++m_pos;
    }
    m_tokenLine = m_line;
    std::size_t start = m_pos;
    while (!eof() && static_cast<unsigned char>(text()[m_pos]) > 32) ++m_pos;
    return std::string_view(m_text + start, m_pos - start);
}

short TextFile::readShort() {
    std::string_view t = readToken();
    if (t.empty()) return 0;
    auto v = parseShort(t);
    if (!v) fail(t, "not a whole number");
    return *v;
}

double TextFile::readReal() {
    std::string_view t = readToken();
    if (t.empty()) return 0.0;
    return realOf(t);
}

double TextFile::readReal(const std::string& endReason) {
    std::string_view t = readToken();
    if (t.empty()) failAtEnd(endReason);
    return realOf(t);
}

double TextFile::realOf(std::string_view t) const {
    auto v = parseReal(t);
    if (!v) fail(t, "not a number");
    if (!std::isfinite(*v)) fail(t, "number too large");
    return *v;
}

void TextFile::fail(std::string_view bad, const std::string& reason) const {
    throw DataFileError(kInvalidNumeric, m_name, m_tokenLine, std::string(bad.substr(0, 40)),
                        reason);
}

void TextFile::failAtEnd(const std::string& reason) const {
    throw DataFileError(kInvalidNumeric, m_name, lastLine(), "", reason);
}

}  // namespace zarvel
