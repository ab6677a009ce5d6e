#include "app/u_main.h"
#include "platform/ExecutableFolder.h"
#include "platform/FontSubstitutes.h"
#include "platform/HelpSystem.h"

#include <QApplication>

#include <cstdio>

namespace {

// Without a display Qt aborts with a message about platform plugins that
// says little to a newcomer; say plainly what is missing instead.
bool hasDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char **argv)
{
    if (!hasDisplay()) {
        // The command to copy names the program as it was started.
        std::fprintf(stderr,
                     "larkspindle: no display found. Start it from a desktop session "
                     "(DISPLAY or WAYLAND_DISPLAY set), or under Xvfb: xvfb-run %s\n",
                     argc > 0 && argv[0] && *argv[0] ? argv[0] : "larkspindle");
        return 1;
    }
    QApplication app(argc, argv);
    installFontSubstitutes();
    // The tool's own help file lives beside the executable, like every other
    // file of the tool.
    setApplicationHelpFile(executableFolder() + "Larkspindle.HLP");

    Tf_main f_main;
    f_main.showMaximized();
    return app.exec();
}
