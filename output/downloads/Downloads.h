#pragma once

#include "IdSet.h"

namespace pw {

class DownloadProgress;

// Sends the selected images of the open project to the kit (toKit) or saves
// their records as "<id>.image" files in a folder the user picks. Progress
// and failures go to progress's log; a missing kit or port gets a message.
// File errors throw pw::Error after the port has been closed.
void DownloadImages(const TIdSet &ids, bool toKit, DownloadProgress &progress);

// The same for project font fontIndex (0-based in FontList()), or for every
// font with -1; files are named by font number, position + 1.
void DownloadFonts(int fontIndex, bool toKit, DownloadProgress &progress);

} // namespace pw
