#include "EventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace pw::EventPump {

namespace {
constexpr int MaxSleepMs = 5;
bool g_terminating = false;
} // namespace

void PumpOnce()
{
    // The timer bounds the sleep; any other event ends it earlier.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(MaxSleepMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

bool Terminating()
{
    return g_terminating || QCoreApplication::closingDown();
}

void SetTerminating(bool terminating)
{
    g_terminating = terminating;
}

} // namespace pw::EventPump
