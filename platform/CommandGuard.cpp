/*
 * Runs a command and turns any exception that leaves it into an error box, so none reaches Qt's
 * event loop.
 */
#include "platform/CommandGuard.h"

#include "platform/DialogSeam.h"

#include <QGuiApplication>

#include <exception>

void runGuarded(QWidget *parent, const std::function<void()> &command)
{
    QString message;
    try {
        command();
        return;
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        // Exceptions not derived from std::exception get a fixed text.
        message = QStringLiteral("Unknown error");
    }
    dialogBackend().showMessage(
        parent, {QGuiApplication::applicationDisplayName(), message, MessageRequest::Error});
}
