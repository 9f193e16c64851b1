// Start-up of the window program: its data folder, the main window and the message loop.
#include "app/kylapp.h"

#include <QApplication>
#include <system_error>

#include "app/zarvel.h"
#include "element/version.h"

namespace zarvel {

std::filesystem::path installedDataDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path installed = (exe.parent_path() / ZARVEL_LIBEXEC_TO_DATA).lexically_normal();
#ifdef ZARVEL_SOURCE_DATA_DIR
    if (!fs::exists(installed / "ATOMDATA.ASC", ec)) return ZARVEL_SOURCE_DATA_DIR;
#endif
    return installed;
}

DataFolder dataFolderOf(const WindowOptions& options) {
    return chooseDataFolder(options.dataDir, installedDataDir());
}

std::string answerText(const WindowOptions& options) {
    if (!options.help) return versionText(dataFolderOf(options).dataSet());
    return windowUsage() + "\nData set in use: " + dataFolderText(dataFolderOf(options)) + "\n";
}

TKyl::TKyl(const QString& name, DataFolder data) : m_name(name), m_data(std::move(data)) {
    // The desktop knows the program as "zarvel" (its desktop entry, zarvel.desktop): the
    // window class on X11 is the application name, the app id on Wayland the desktop file
    // name, and both let the desktop group the windows with the entry.
    QCoreApplication::setApplicationName(QLatin1String(kDesktopName));
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopName));
}

TKyl::~TKyl() = default;

void TKyl::InitMainWindow() {
    m_main = std::make_unique<TZarvel>(nullptr, m_data);
}

void TKyl::start() {
    if (!m_main) InitMainWindow();
    m_main->show();
    m_main->reportMissingDataFiles();
}

int TKyl::Run() {
    start();
    return QApplication::exec();
}

}  // namespace zarvel
