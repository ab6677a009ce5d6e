#include "platform/HelpSystem.h"

#include "platform/DialogSeam.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace {

// Help files of this kind have no viewer of their own here, so the file goes
// to whatever the desktop opens it with; the topic cannot be passed on.
class DesktopHelpSystem : public HelpSystem {
public:
    void jumpToContext(QWidget *parent, const std::string &helpFile, int) override
    {
        open(parent, helpFile);
    }
    void jumpToTopic(QWidget *parent, const std::string &helpFile, const std::string &) override
    {
        open(parent, helpFile);
    }

private:
    static void open(QWidget *parent, const std::string &helpFile)
    {
        const QString path = QString::fromLocal8Bit(helpFile);
        QString problem;
        if (!QFileInfo(path).isFile())
            problem = QStringLiteral("Cannot find the help file \"%1\".").arg(path);
        else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            problem =
                QStringLiteral("No program is set up to open the help file \"%1\".").arg(path);
        if (!problem.isEmpty())
            dialogBackend().showMessage(parent, {QGuiApplication::applicationDisplayName(), problem,
                                                 MessageRequest::Information});
    }
};

DesktopHelpSystem g_desktopHelp;
HelpSystem *g_help = nullptr;
std::string g_applicationHelpFile;

} // namespace

HelpSystem &helpSystem()
{
    return g_help ? *g_help : g_desktopHelp;
}

void setHelpSystem(HelpSystem *system)
{
    g_help = system;
}

const std::string &applicationHelpFile()
{
    return g_applicationHelpFile;
}

void setApplicationHelpFile(const std::string &path)
{
    g_applicationHelpFile = path;
}

std::string effectiveHelpFile(const std::string &windowHelpFile)
{
    return windowHelpFile.empty() ? g_applicationHelpFile : windowHelpFile;
}
