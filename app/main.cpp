// Zarvel: anomalous dispersion of X-rays by atoms.
#include <QApplication>

#include "app/kylapp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zarvel::TKyl KylApp(QStringLiteral("Kyl"));
    return KylApp.Run();
}
