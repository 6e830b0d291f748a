#pragma once

#include <QString>

namespace pw {

// What a kit command shows when its reply did not come: a dead port differs
// from a kit that stayed silent (or refused).
inline QString KitNoReplyMessage(bool portFailed)
{
    return portFailed ? QStringLiteral("ComPort Disconnected")
                      : QStringLiteral("Timeout Waiting for Response");
}

} // namespace pw
