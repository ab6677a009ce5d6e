#pragma once

#include "platform/DialogSeam.h"

#include <functional>

class QDialog;
class QWidget;

// Shows the tool's own modal forms (Options, Generate, About, the
// confirmation box). When such a form closes, the owner's activation work
// runs at once, before the command goes on: that is when the main window
// reloads its settings. Qt's activation events are no use for this: they
// also fire after file dialogs and other programs, and arrive too late.
class ModalFormRunner {
public:
    explicit ModalFormRunner(std::function<void()> onFormClosed);

    int run(QDialog &form);
    bool confirm(QWidget *parent, const MessageRequest &request);

private:
    std::function<void()> m_onFormClosed;
};
