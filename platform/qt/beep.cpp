// The system beep through Qt, counted.
#include "platform/qt/beep.h"

#include <QApplication>

namespace zarvel {

namespace {
int g_beeps = 0;
}

void systemBeep() {
    ++g_beeps;
    QApplication::beep();
}

int systemBeeps() {
    return g_beeps;
}

}  // namespace zarvel
