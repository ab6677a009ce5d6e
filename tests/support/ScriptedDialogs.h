#pragma once

#include "platform/DialogSeam.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Answers given in advance, for tests; every request is recorded. It is
// strict: a dialog that finds no answer left, an answer still unused when it
// goes, and a message box the test never looked at (through messages()) fail
// the running test, even where the command guard caught what was raised.
class ScriptedDialogs : public DialogBackend {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    std::deque<std::optional<std::string>> fileAnswers; // nullopt = Cancel
    std::deque<bool> confirmAnswers;

    std::vector<FileDialogRequest> fileRequests;
    // For each file request, whether the name it proposed was there when it
    // was shown: a real folder dialog takes only a folder that is there.
    std::vector<bool> proposedNameExisted;
    std::vector<MessageRequest> confirmations;

    // The message boxes shown so far; reading them counts as expecting them.
    const std::vector<MessageRequest> &messages();

    std::optional<std::string> runFileDialog(QWidget *parent,
                                             const FileDialogRequest &request) override;
    void showMessage(QWidget *parent, const MessageRequest &request) override;
    bool confirm(QWidget *parent, const MessageRequest &request) override;

private:
    std::vector<MessageRequest> m_messages;
    std::size_t m_messagesSeen = 0;
};
