#pragma once

// Import Image as the benchmarks time it: into a 480 x 272 project, with
// the size the dialog proposes kept within the screen.

#include "Error.h"
#include "ImageCommands.h"
#include "ImageList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>

namespace bench {

// Milliseconds the import of source into project takes; a picture the
// import refuses is timed up to its refusal.
inline double ImportOnce(const QString &project, const QString &source)
{
    QDir().mkpath(project);
    pw::ImageList images;
    images.LoadImages(project);
    pw::ImageCommands commands(images, {}, project, {480, 272});
    const auto asDialog = [](pw::ImageProperties &p, bool) {
        p.width = std::min(p.width, 480);
        p.height = std::min(p.height, 272);
        return true;
    };
    QElapsedTimer clock;
    clock.start();
    try {
        commands.ImportImage(source, asDialog);
    } catch (const pw::Error &) {
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace bench
