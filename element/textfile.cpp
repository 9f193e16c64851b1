// Line, character and token reading of the data files.
#include "element/textfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "element/datafileerror.h"
#include "element/numbers.h"

namespace zarvel {

TextFile::TextFile(const std::filesystem::path& path) : m_name(path.string()) {
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path))
        throw DataFileError(kFileNotFound, path.string(), 0, "", "file not found");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    m_buf.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.read(m_buf.data(), static_cast<std::streamsize>(m_buf.size()));
    m_buf.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t stop = m_buf.find('\x1a');
    m_end = stop == std::string::npos ? m_buf.size() : stop;
}

void TextFile::skipLineEnd() {
    if (eof()) return;
    if (m_buf[m_pos] == '\r') {
        ++m_pos;
        if (m_pos < m_end && m_buf[m_pos] == '\n') ++m_pos;
        ++m_line;
    } else if (m_buf[m_pos] == '\n') {
        ++m_pos;
        ++m_line;
    }
}

std::string_view TextFile::readChars(std::size_t n) {
    std::size_t start = m_pos;
    while (m_pos - start < n && !eoln()) ++m_pos;
    return std::string_view(m_buf).substr(start, m_pos - start);
}

void TextFile::readln() {
    // Searches skip most of a file line by line: find the next CR and LF with memchr and
    // keep both positions, so that each byte is scanned about once.
    const char* p = m_buf.data();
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
    while (!eof() && static_cast<unsigned char>(m_buf[m_pos]) <= 32) {
        if (m_buf[m_pos] == '\r' || m_buf[m_pos] == '\n')
            skipLineEnd();
        else
            ++m_pos;
    }
    m_tokenLine = m_line;
    std::size_t start = m_pos;
    while (!eof() && static_cast<unsigned char>(m_buf[m_pos]) > 32) ++m_pos;
    return std::string_view(m_buf).substr(start, m_pos - start);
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
    auto v = parseReal(t);
    if (!v) fail(t, "not a number");
    if (!std::isfinite(*v)) fail(t, "number too large");
    return *v;
}

void TextFile::fail(std::string_view text, const std::string& reason) const {
    throw DataFileError(kInvalidNumeric, m_name, m_tokenLine, std::string(text.substr(0, 40)),
                        reason);
}

}  // namespace zarvel
