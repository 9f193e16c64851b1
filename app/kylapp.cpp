// Start-up of the window program.
#include "app/kylapp.h"

#include <QApplication>

#include "app/zarvel.h"

namespace zarvel {

TKyl::TKyl(const QString& name) {
    QCoreApplication::setApplicationName(name);
}

TKyl::~TKyl() = default;

void TKyl::InitMainWindow() {
    m_main = std::make_unique<TZarvel>(nullptr);
}

int TKyl::Run() {
    if (!m_main) InitMainWindow();
    m_main->show();
    return QApplication::exec();
}

}  // namespace zarvel
