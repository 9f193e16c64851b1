// The application object: starts the main window on its data folder and runs the message loop.
#pragma once

#include <QString>
#include <filesystem>
#include <memory>
#include <string>

#include "window/datafolder.h"
#include "window/windowoptions.h"

namespace zarvel {

class TZarvel;

/// The data folder installed with the program: share/zarvel of its prefix (the program lives
/// in libexec/zarvel); for a program of the build tree, the source tree's data folder.
std::filesystem::path installedDataDir();

/// The data folder the options ask for: --data, else the working directory, else
/// installedDataDir().
DataFolder dataFolderOf(const WindowOptions& options);

/// What --help prints: the usage and the data set the window would read; or what --version
/// alone prints: the version and that data set (the same text as zarvel-calc's).
std::string answerText(const WindowOptions& options);

/// The name the desktop knows the program by: its desktop entry is zarvel.desktop.
inline constexpr const char* kDesktopName = "zarvel";

/// The one application object, named "Kyl". It gives the Qt application the desktop's name
/// (kDesktopName), which becomes the windows' class.
class TKyl {
  public:
    explicit TKyl(const QString& name, DataFolder data = {});
    const QString& name() const { return m_name; }
    ~TKyl();

    /// Creates the main window on the template ZARVEL.
    void InitMainWindow();
    /// Shows the main window and says which data file is missing, if any.
    void start();
    /// start(), then runs until the main window is closed; returns the exit status.
    int Run();
    TZarvel* mainWindow() const { return m_main.get(); }

  private:
    QString m_name;
    DataFolder m_data;
    std::unique_ptr<TZarvel> m_main;
};

}  // namespace zarvel
