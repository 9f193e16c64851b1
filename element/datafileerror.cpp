// Message texts of the readers' error.
#include "element/datafileerror.h"

#include "element/runtimeerror.h"

namespace zarvel {

namespace {
std::string describe(const std::string& file, int line, const std::string& text,
                     const std::string& reason) {
    std::string s = file;
    if (line > 0) s += ", line " + std::to_string(line);
    s += ": " + reason;
    if (!text.empty()) s += " \"" + text + "\"";
    return s;
}
}  // namespace

DataFileError::DataFileError(int code, std::string file, int line, std::string text,
                             std::string reason)
    : std::runtime_error(describe(file, line, text, reason)),
      m_code(code),
      m_file(std::move(file)),
      m_line(line),
      m_text(std::move(text)),
      m_reason(std::move(reason)) {}

std::string DataFileError::runtimeMessage() const {
    return runtimeErrorText(m_code);
}

}  // namespace zarvel
