#include "platform/HelpSystem.h"

#include "platform/DialogSeam.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <utility>

namespace {

TopicFileViewer g_topicFileViewer;

// Help files of this kind have no viewer of their own here: their topic file
// is shown where a viewer of topic files is set, else the file goes to
// whatever the desktop opens it with, and the topic cannot be passed on.
class DesktopHelpSystem : public HelpSystem {
public:
    void jumpToContext(QWidget *parent, const std::string &helpFile, int context) override
    {
        jumpToTopic(parent, helpFile, helpContextString(context));
    }
    void jumpToTopic(QWidget *parent, const std::string &helpFile,
                     const std::string &topic) override
    {
        if (g_topicFileViewer)
            g_topicFileViewer(parent, helpFile, topic);
        else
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

void setTopicFileViewer(TopicFileViewer viewer)
{
    g_topicFileViewer = std::move(viewer);
}

std::string helpContextString(int context)
{
    // The help context numbers the windows and controls of the tool carry.
    struct Context {
        int number;
        const char *contextString;
    };
    static constexpr Context contexts[] = {
        {1, "hlp_main_window"},       {3, "hlp_options_general"},       {4, "hlp_options_windows"},
        {5, "hlp_options_templates"}, {6, "hlp_options_rtf_templates"},
    };
    for (const Context &c : contexts)
        if (c.number == context)
            return c.contextString;
    return "hlp_contents";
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
