#pragma once

#include <QAction>
#include <QObject>

#include <functional>

namespace pw {

// Runs one user command. An exception ends the command where it stood and
// shows its text in a message box; nothing crosses the event loop.
void runCommand(const std::function<void()> &body);

// Binds an action's trigger to a handler that runs as a command.
template <typename Receiver>
void connectCommand(QAction *action, Receiver *receiver, void (Receiver::*handler)())
{
    QObject::connect(action, &QAction::triggered, receiver,
                     [receiver, handler] { runCommand([&] { (receiver->*handler)(); }); });
}

} // namespace pw
