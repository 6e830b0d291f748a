#include "EventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace pw::EventPump {

namespace {
bool g_terminating = false;
} // namespace

void PumpOnce(int maxSleepMs)
{
    // The timer bounds the sleep; any other event ends it earlier.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(maxSleepMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void ProcessPending()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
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
