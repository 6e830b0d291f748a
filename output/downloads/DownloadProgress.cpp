#include "DownloadProgress.h"

#include "EventPump.h"

namespace pw {

bool DownloadProgress::Cancelled()
{
    EventPump::PumpOnce();
    return IsCancelled();
}

} // namespace pw
