#pragma once

#include <QObject>

#include <concepts>
#include <functional>
#include <utility>

class QWidget;

// Runs one command of a form. An exception that leaves it ends the command
// where it was thrown, what it changed stays changed, and its message is
// shown in an error box; the tool goes on. Every slot bound to a control or
// menu item runs through here, since exceptions must not cross Qt's event
// loop.
void runGuarded(QWidget *parent, const std::function<void()> &command);

// The command as a slot or callback that runs through the guard, handing on
// the arguments it is called with. It takes only the arguments the command
// takes, so Qt can connect it to a signal that sends more.
template <typename Command> auto guarded(QWidget *parent, Command command)
{
    return [ parent, command = std::move(command) ](
               auto &&...args) -> void requires std::invocable<const Command &, decltype(args)...>
    {
        runGuarded(parent, [&] { command(std::forward<decltype(args)>(args)...); });
    };
}

// Connects a signal to a command of the form, run through the guard: the one
// way a form binds its controls and menu items.
template <typename Sender, typename Signal, typename Form, typename Command>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, Form *form, Command command)
{
    return QObject::connect(sender, signal, form, guarded(form, std::move(command)));
}

// The same for a handler of the form that takes no arguments; those of the
// signal are not passed on.
template <typename Sender, typename Signal, typename Form>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, Form *form,
                                       void (Form::*handler)())
{
    return connectGuarded(sender, signal, form,
                          [form, handler](auto &&...) { (form->*handler)(); });
}
