// A change of the working directory that is undone on every way out of a scope.
#pragma once

#include <filesystem>

namespace zarvel::test {

/// Changes to `dir`; the destructor changes back, also when a fatal assertion returns early.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path& dir)
        : m_old(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() {
        std::error_code ec;
        std::filesystem::current_path(m_old, ec);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path m_old;
};

}  // namespace zarvel::test
