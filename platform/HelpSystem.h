#pragma once

#include <functional>
#include <string>

class QWidget;

// The help system: opens a help file at a context number (F1) or at a topic
// named by a context string.
class HelpSystem {
public:
    virtual ~HelpSystem() = default;
    virtual void jumpToContext(QWidget *parent, const std::string &helpFile, int context) = 0;
    virtual void jumpToTopic(QWidget *parent, const std::string &helpFile,
                             const std::string &topic) = 0;
};

// The help system in force: the desktop's handler for the file unless a test
// put another in place (nullptr restores it; the caller keeps ownership).
HelpSystem &helpSystem();
void setHelpSystem(HelpSystem *system);

// Shows a help file's topics where no viewer of the help file's own format
// is present: the desktop tool puts its preview of topic files here, which
// then shows the topic file behind the help file at the context string.
using TopicFileViewer = std::function<void(QWidget *parent, const std::string &helpFile,
                                           const std::string &contextString)>;
void setTopicFileViewer(TopicFileViewer viewer);

// The context string of the tool's own help that a help context number (of
// a window or control, for F1) stands for; "hlp_contents" for one it does
// not know.
std::string helpContextString(int context);

// The application's own help file, set once at start-up.
const std::string &applicationHelpFile();
void setApplicationHelpFile(const std::string &path);

// A window's own help file wins over the application's.
std::string effectiveHelpFile(const std::string &windowHelpFile);
