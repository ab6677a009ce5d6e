/*
 * Tests ScriptedDialogs together with the command guard. A dialog with no scripted answer, an
 * answer left unused and a message box never read each fail the running test;
 * EXPECT_NONFATAL_FAILURE catches those failures here. Answers are handed out in order.
 * connectGuarded runs form slots through the guard, so what they raise becomes an error box.
 */
#include "support/ScriptedDialogs.h"
#include "platform/CommandGuard.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Runs an Open file dialog with the given title through the installed backend, so the
// ScriptedDialogs in scope must answer it.
void openDialog(const char *title)
{
    TFileDialog dialog(FileDialogRequest::Open, QStringLiteral("All Files (*.*)|*.*"));
    dialog.Title = QString::fromLatin1(title);
    dialog.Execute(nullptr);
}

// The guard catches what a command raises and shows it; a dialog that no
// test scripted must fail the test all the same.
TEST(ScriptedDialogs, AnUnexpectedDialogFailsTheTestThoughTheGuardCatchesIt)
{
    ScriptedDialogs dialogs;
    // The guard catches the logic_error thrown for the missing answer, but the failure was added
    // before the throw, so EXPECT_NONFATAL_FAILURE still sees it.
    EXPECT_NONFATAL_FAILURE(runGuarded(nullptr, [] { openDialog("Open Method File"); }),
                            "unexpected file dialog: Open Method File");
    EXPECT_NONFATAL_FAILURE(runGuarded(nullptr,
                                       [] {
                                           dialogBackend().confirm(nullptr,
                                                                   {QStringLiteral("Confirm"),
                                                                    QStringLiteral("Continue?"),
                                                                    MessageRequest::Question});
                                       }),
                            "unexpected confirmation: Continue?");
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.confirmations.size(), 1u);
    // Both caught exceptions were shown as error boxes. Reading them here also keeps the
    // destructor from failing this test.
    EXPECT_EQ(dialogs.messages().size(), 2u) << "the guard showed both";
}

// Only the first of the two answers is used, so the nullopt left over fails the test when dialogs
// goes out of scope at the end of this function.
void leaveAFileAnswer()
{
    ScriptedDialogs dialogs;
    dialogs.fileAnswers = {std::string("/t/a.txt"), std::nullopt};
    openDialog("Open Method File");
}

void leaveAConfirmation()
{
    ScriptedDialogs dialogs;
    dialogs.confirmAnswers = {true};
}

// The failure comes from the destructor at the end of each such helper, which is why the helpers
// run whole inside EXPECT_NONFATAL_FAILURE.
void showAnErrorNobodyReads()
{
    ScriptedDialogs dialogs;
    runGuarded(nullptr, [] { throw std::runtime_error("Disk full"); });
}

void showAnErrorAfterTheLastLook()
{
    ScriptedDialogs dialogs;
    runGuarded(nullptr, [] { throw std::runtime_error("File not found"); });
    // This look marks only the first box as seen. The second box, shown afterwards, is still
    // reported by the destructor.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    runGuarded(nullptr, [] { throw std::runtime_error("Disk full"); });
}

TEST(ScriptedDialogs, AnswersLeftOverFailTheTest)
{
    EXPECT_NONFATAL_FAILURE(leaveAFileAnswer(), "1 scripted file dialog answer(s) left over");
    EXPECT_NONFATAL_FAILURE(leaveAConfirmation(), "1 scripted confirmation answer(s) left over");
}

// An error box shown by the guard is a dialog too: a test that never looks
// at the messages must not pass over one.
TEST(ScriptedDialogs, AMessageBoxTheTestDidNotLookAtFailsIt)
{
    EXPECT_NONFATAL_FAILURE(showAnErrorNobodyReads(),
                            "message box the test did not look at: Disk full");
    EXPECT_NONFATAL_FAILURE(showAnErrorAfterTheLastLook(),
                            "message box the test did not look at: Disk full");
}

TEST(ScriptedDialogs, AnswersAreGivenInOrderAndErrorsShownAreRecorded)
{
    ScriptedDialogs dialogs;
    dialogs.fileAnswers = {std::string("/t/a.txt"), std::nullopt};
    TFileDialog dialog(FileDialogRequest::Open, QString());
    EXPECT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileName, "/t/a.txt");
    // The second scripted answer is nullopt, which acts as Cancel, so Execute returns false.
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileName, "/t/a.txt") << "Cancel keeps the name";

    // The guard turns the exception into a message box with the Error icon and the exception's
    // text.
    runGuarded(nullptr, [] { throw std::runtime_error("File not found"); });
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "File not found");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageRequest::Error);
}

// A form binds its controls with connectGuarded: what a command raises is
// shown and the form goes on, and an unexpected dialog still fails the test.
TEST(ConnectGuarded, RunsTheCommandThroughTheGuard)
{
    struct Form : QWidget {
        int runs = 0;
        void count() { ++runs; }
    } form;
    QAction action(&form);
    connectGuarded(&action, &QAction::triggered, &form, &Form::count);
    QAction failing(&form);
    connectGuarded(&failing, &QAction::triggered, &form,
                   [](bool) -> void { throw std::runtime_error("Disk full"); });
    QAction asking(&form);
    connectGuarded(&asking, &QAction::triggered, &form, [] { openDialog("Open RTF file"); });

    ScriptedDialogs dialogs;
    action.trigger();
    action.trigger();
    EXPECT_EQ(form.runs, 2);
    // The guard catches this exception and shows it as a box. No test failure arises, because no
    // dialog answer is involved.
    failing.trigger();
    EXPECT_NONFATAL_FAILURE(asking.trigger(), "unexpected file dialog: Open RTF file");
    // One box comes from failing. The other comes from the logic_error raised for the unscripted
    // file dialog, which the guard also shows as an error.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text, "Disk full");
    EXPECT_EQ(dialogs.messages()[1].icon, MessageRequest::Error);
}

} // namespace
