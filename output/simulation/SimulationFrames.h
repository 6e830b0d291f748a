#pragma once

#include <QByteArray>
#include <QtGlobal>

// The data of the commands a live run sends; KitFrame::Build puts each in
// its frame. Every 16-bit field goes out as its low 16 bits, low byte first,
// so a handle of an image the kit is not showing goes out as 0xFFFF.
namespace pw::SimulationFrames {

// A text box's text with the 8 bytes before it and the 0 after it must fit
// one command frame.
constexpr int MaxTextLength = 242;

QByteArray SimulationModeData(bool on);
QByteArray ClearScreenData();
QByteArray DisplayImageData(int imageId, int x, int y);
QByteArray GetImageHandleData(int imageId);
QByteArray RemoveImageData(int handle, bool redraw);
QByteArray FillAreaData(int handle, int area, quint16 background);
QByteArray DisplayStringData(int handle, int area, int font, quint16 foreground, quint16 background,
                             const QByteArray &text);

// The kit's handle at the start of a status 5 or 13 reply's data;
// NoKitHandle when the data is too short to hold one.
int HandleOfReply(const QByteArray &data);

// A touch the kit reports while in live mode.
struct Touch {
    int handle = 0;   // 0..0xFFFF
    int area = 0;
    int kind = 0;     // only 0 triggers an action
};
// false when data is too short to be a touch report.
bool ReadTouch(const QByteArray &data, Touch &touch);

} // namespace pw::SimulationFrames
