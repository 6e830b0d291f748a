#pragma once

#include "RunCommand.h"

#include <QAction>
#include <QObject>

namespace pw {

// Binds an action's trigger to a handler that runs as a command.
template <typename Receiver>
void connectCommand(QAction *action, Receiver *receiver, void (Receiver::*handler)())
{
    QObject::connect(action, &QAction::triggered, receiver,
                     [receiver, handler] { runCommand([&] { (receiver->*handler)(); }); });
}

// A slot that runs handler as a command.
template <typename Handler> auto AsCommand(Handler handler)
{
    return [handler] { runCommand([&] { handler(); }); };
}

} // namespace pw
