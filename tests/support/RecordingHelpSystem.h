#pragma once

#include "platform/HelpSystem.h"

#include <string>
#include <vector>

// Records the jumps it is asked for, for tests; in force while it lives.
class RecordingHelpSystem : public HelpSystem {
public:
    RecordingHelpSystem();
    ~RecordingHelpSystem() override;
    RecordingHelpSystem(const RecordingHelpSystem &) = delete;
    RecordingHelpSystem &operator=(const RecordingHelpSystem &) = delete;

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
