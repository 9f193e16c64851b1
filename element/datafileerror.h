// The one error a data-file reader reports: a run-time error code with where it happened.
#pragma once

#include <stdexcept>
#include <string>

namespace zarvel {

/// Run-time error codes of the readers.
enum RuntimeError : int {
    kFileNotFound = 2,      ///< a data file could not be opened
    kInvalidNumeric = 106,  ///< a number token is malformed (or its value unusable)
};

/// A data file could not be read. Carries the run-time error code, the file, the line
/// (1-based, 0 when unknown) and the offending text.
class DataFileError : public std::runtime_error {
  public:
    DataFileError(int code, std::string file, int line, std::string text, std::string reason);

    int code() const { return m_code; }
    const std::string& file() const { return m_file; }
    int line() const { return m_line; }
    const std::string& text() const { return m_text; }
    const std::string& reason() const { return m_reason; }

    /// "Runtime error 106 at 0000:0000." as the fatal stop box shows it.
    std::string runtimeMessage() const;

  private:
    int m_code;
    std::string m_file;
    int m_line;
    std::string m_text;
    std::string m_reason;
};

}  // namespace zarvel
