/*
 * Adds the stop test shared by DownloadProgress windows: the user's cancel flag, or program
 * shutdown.
 */
#include "DownloadProgress.h"

#include "EventPump.h"

namespace pw {

bool DownloadProgress::StopRequested() const
{
    return IsCancelled() || EventPump::Terminating();
}

bool DownloadProgress::Cancelled()
{
    EventPump::ProcessPending();
    return StopRequested();
}

} // namespace pw
