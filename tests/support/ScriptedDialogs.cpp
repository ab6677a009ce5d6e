/*
 * Implements the scripted dialog backend. Constructing one installs it. Each file dialog or
 * confirmation records its request and takes the front scripted answer, while message boxes are
 * only recorded. Destruction uninstalls it and reports unused answers and unread message boxes as
 * failures of the running test.
 */
#include "support/ScriptedDialogs.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records the fault in the running test and ends the command, which has no
// answer to go on with.
[[noreturn]] void unexpected(const std::string &what)
{
    // The failure is added before the throw, so it counts even when a command guard catches the
    // logic_error and shows it as a message.
    ADD_FAILURE() << what;
    throw std::logic_error(what);
}

} // namespace

ScriptedDialogs::ScriptedDialogs()
{
    setDialogBackend(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogBackend(nullptr);
    if (!fileAnswers.empty())
        ADD_FAILURE() << fileAnswers.size() << " scripted file dialog answer(s) left over";
    if (!confirmAnswers.empty())
        ADD_FAILURE() << confirmAnswers.size() << " scripted confirmation answer(s) left over";
    // Only boxes shown after the last call to messages() are reported; that call marks all earlier
    // ones as seen.
    for (std::size_t i = m_messagesSeen; i < m_messages.size(); ++i)
        ADD_FAILURE() << "message box the test did not look at: "
                      << m_messages[i].text.toStdString();
}

const std::vector<MessageRequest> &ScriptedDialogs::messages()
{
    m_messagesSeen = m_messages.size();
    return m_messages;
}

std::optional<std::string> ScriptedDialogs::runFileDialog(QWidget *,
                                                          const FileDialogRequest &request)
{
    fileRequests.push_back(request);
    // This is checked when the dialog is requested, since the file may be made or removed later.
    // An empty proposed name counts as absent.
    proposedNameExisted.push_back(!request.fileName.empty() &&
                                  std::filesystem::exists(request.fileName));
    if (fileAnswers.empty())
        unexpected("unexpected file dialog: " + request.title.toStdString());
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::showMessage(QWidget *, const MessageRequest &request)
{
    m_messages.push_back(request);
}

bool ScriptedDialogs::confirm(QWidget *, const MessageRequest &request)
{
    confirmations.push_back(request);
    if (confirmAnswers.empty())
        unexpected("unexpected confirmation: " + request.text.toStdString());
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}
