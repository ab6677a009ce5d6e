#pragma once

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

// The application's own help file, set once at start-up.
const std::string &applicationHelpFile();
void setApplicationHelpFile(const std::string &path);

// A window's own help file wins over the application's.
std::string effectiveHelpFile(const std::string &windowHelpFile);
