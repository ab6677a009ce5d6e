#pragma once

#include <string>
#include <vector>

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

// Records the jumps it is asked for, for tests.
class RecordingHelpSystem : public HelpSystem {
public:
    RecordingHelpSystem();
    ~RecordingHelpSystem() override;

    struct Jump {
        std::string helpFile;
        int context = 0;
        std::string topic;
    };
    std::vector<Jump> jumps;

    void jumpToContext(QWidget *parent, const std::string &helpFile, int context) override;
    void jumpToTopic(QWidget *parent, const std::string &helpFile,
                     const std::string &topic) override;
};
