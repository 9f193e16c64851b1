// The hourglass cursor for the span of a long operation.
#include "platform/qt/waitcursor.h"

#include <QApplication>
#include <QCursor>

namespace zarvel {

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    restore();
}

void WaitCursor::restore() {
    if (!m_active) return;
    m_active = false;
    QApplication::restoreOverrideCursor();
}

}  // namespace zarvel
