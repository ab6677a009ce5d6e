/*
 * Reports a help build to the user. A failed build shows an error with the report as its detail
 * text. A successful one asks whether to open the compiled file, which the help system then shows
 * with no topic named.
 */
#include "htmlhelp/HtmlHelpOutcomeBox.h"

#include "platform/HelpSystem.h"

void showHtmlHelpOutcome(QWidget *parent, const HtmlHelpOutcome &outcome,
                         const std::function<bool(const MessageRequest &)> &confirm)
{
    const QString caption = QStringLiteral("Generate");
    if (!outcome.made) {
        dialogBackend().showMessage(
            parent, {caption, QStringLiteral("Creation of Helpfile failed !"),
                     MessageRequest::Error, QString::fromLocal8Bit(outcome.report)});
        return;
    }
    const QString question = QStringLiteral("Helpfile created successfully !\n\n%1\n\n"
                                            "Open it with the desktop's viewer?")
                                 .arg(QString::fromLocal8Bit(outcome.compiledFile));
    if (confirm({caption, question, MessageRequest::Question}))
        helpSystem().jumpToTopic(parent, outcome.compiledFile, std::string());
}
