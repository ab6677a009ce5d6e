// Grabs the main window, with the built-in class selected, into a PNG file
// for the README. Runs without a display on Qt's offscreen platform.
#include "app/u_main.h"
#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <QListWidget>
#include <QPixmap>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: larkspindle-screenshot OUT.png\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutes();
    Tf_main window;
    window.resize(720, 520);
    window.show();
    window.lb_comps->setCurrentRow(0);
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
