#pragma once

#include <functional>

class QWidget;

// Runs one command of a form. An exception that leaves it ends the command
// where it was thrown, what it changed stays changed, and its message is
// shown in an error box; the tool goes on. Every slot bound to a control or
// menu item runs through here, since exceptions must not cross Qt's event
// loop.
void runGuarded(QWidget *parent, const std::function<void()> &command);
