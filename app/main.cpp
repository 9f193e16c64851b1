// Zarvel: anomalous dispersion of X-rays by atoms.
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/kylapp.h"
#include "window/windowoptions.h"

int main(int argc, char** argv) {
    // --help and --version are answered before Qt starts, so they need no display.
    std::string error;
    if (const auto opt = zarvel::parseWindowOptions({argv + 1, argv + argc}, error);
        opt && (opt->help || opt->version)) {
        std::fputs(zarvel::answerText(*opt).c_str(), stdout);
        return 0;
    }
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    const auto opt = zarvel::parseWindowOptions({argv + 1, argv + argc}, error);
    if (!opt) {
        std::fprintf(stderr, "zarvel: %s\nTry 'zarvel --help'.\n", error.c_str());
        return 2;
    }
    zarvel::TKyl KylApp(QStringLiteral("Kyl"), zarvel::dataFolderOf(*opt));
    return KylApp.Run();
}
