/*
 * Installs itself as the help system when constructed and clears it when destroyed. Each requested
 * jump is appended to jumps: a context jump carries an empty topic, and a topic jump carries
 * context 0.
 */
#include "support/RecordingHelpSystem.h"

RecordingHelpSystem::RecordingHelpSystem()
{
    setHelpSystem(this);
}

RecordingHelpSystem::~RecordingHelpSystem()
{
    setHelpSystem(nullptr);
}

void RecordingHelpSystem::jumpToContext(QWidget *, const std::string &helpFile, int context)
{
    jumps.push_back({helpFile, context, {}});
}

void RecordingHelpSystem::jumpToTopic(QWidget *, const std::string &helpFile,
                                      const std::string &topic)
{
    jumps.push_back({helpFile, 0, topic});
}
