#pragma once

#include "htmlhelp/MakeHtmlHelp.h"
#include "platform/DialogSeam.h"

#include <functional>

class QWidget;

// Tells the user how making the HTML Help file went, in the words of the
// help compiler run: "created", or "failed" with the checker's and the
// compiler's messages in a scrollable box. A made file is offered for
// opening with the desktop's viewer; confirm asks that question.
void showHtmlHelpOutcome(QWidget *parent, const HtmlHelpOutcome &outcome,
                         const std::function<bool(const MessageRequest &)> &confirm);
