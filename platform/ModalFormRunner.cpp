/*
 * Wraps each modal form and the confirmation box so the owner's callback runs once the form
 * closes, before its result is returned. An empty callback is skipped.
 */
#include "platform/ModalFormRunner.h"

#include <QDialog>

ModalFormRunner::ModalFormRunner(std::function<void()> onFormClosed)
    : m_onFormClosed(std::move(onFormClosed))
{
}

int ModalFormRunner::run(QDialog &form)
{
    const int result = form.exec();
    if (m_onFormClosed)
        m_onFormClosed();
    return result;
}

bool ModalFormRunner::confirm(QWidget *parent, const MessageRequest &request)
{
    const bool ok = dialogBackend().confirm(parent, request);
    if (m_onFormClosed)
        m_onFormClosed();
    return ok;
}
