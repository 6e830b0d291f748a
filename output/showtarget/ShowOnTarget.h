#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace pw {

class KitPort;

// One image to draw on the kit, at its place on the screen. Values are sent
// as their low 16 bits, so a missing ID or position (-1) goes out as 0xFFFF.
struct ShowEntry {
    int imageId = -1;
    int x = 0;
    int y = 0;
};

// The instances 1..instanceRows of the window file winPath, in instance
// order, so later ones are drawn over earlier ones as in the designer.
QList<ShowEntry> WindowShowEntries(const QString &winPath, int instanceRows);
// The image whose bitmap is bitmapPath, at the top left corner.
ShowEntry ImageShowEntry(const QString &bitmapPath);

// The CmdDisplayImage frame for entry: always 11 bytes, no pad.
QByteArray DisplayImageFrame(const ShowEntry &entry);

// Draws the open image (isWindow false, name its bitmap path) or every
// instance of the open window (isWindow true, name its window file) on the
// kit behind port, without clearing the kit's screen first. instanceRows is
// the row count of the main window's instance list. Opens the port for this
// one command and closes it again; every problem is shown to the user, one
// message per image the kit did not draw.
void ShowOnTarget(KitPort &port, const QString &name, bool isWindow, int instanceRows = 0);

} // namespace pw
