/*
 * Encodes the data part of each live-run command and decodes the kit's handle and touch replies;
 * each builder is stateless and lays its fields out in a fixed order.
 */
#include "SimulationFrames.h"

#include "KitFrame.h"
#include "SimulationModel.h"

namespace pw::SimulationFrames {

using KitFrame::AppendLe16;

// The display-string data is handle 2, area 1, font 1 and two colours of 2 each, then the text and
// a closing 0, so 8 + 242 + 1 must equal the frame's data limit; changing either side stops the
// build.
static_assert(8 + MaxTextLength + 1 == KitFrame::MaxCommandData);

QByteArray SimulationModeData(bool on)
{
    return QByteArray(1, on ? '\1' : '\0');
}

QByteArray ClearScreenData()
{
    return QByteArray(2, '\0');   // the colour, always black
}

QByteArray DisplayImageData(int imageId, int x, int y)
{
    QByteArray data;
    AppendLe16(data, imageId);
    AppendLe16(data, x);
    AppendLe16(data, y);
    return data;
}

QByteArray GetImageHandleData(int imageId)
{
    QByteArray data;
    AppendLe16(data, imageId);
    return data;
}

QByteArray RemoveImageData(int handle, bool redraw)
{
    QByteArray data;
    AppendLe16(data, handle);
    data.append(redraw ? '\1' : '\0');
    return data;
}

QByteArray FillAreaData(int handle, int area, quint16 background)
{
    QByteArray data;
    AppendLe16(data, handle);
    data.append(char(area));
    data.append('\4');
    data.append(QByteArray(4, '\0'));
    AppendLe16(data, background);
    return data;
}

QByteArray DisplayStringData(int handle, int area, int font, quint16 foreground, quint16 background,
                             const QByteArray &text)
{
    QByteArray data;
    AppendLe16(data, handle);
    data.append(char(area));
    data.append(char(font));
    AppendLe16(data, foreground);
    AppendLe16(data, background);
    data.append(text);
    data.append('\0');
    return data;
}

int HandleOfReply(const QByteArray &data)
{
    if (data.size() < 2)
        return NoKitHandle;
    // Low byte first: bytes 0x34 0x12 give 0x1234, so the result stays within 0..0xFFFF.
    return quint8(data[0]) | (quint8(data[1]) << 8);
}

bool ReadTouch(const QByteArray &data, Touch &touch)
{
    // The layout is handle 2, area 1, kind 1; longer data is accepted, and touch is left unchanged
    // when false is returned.
    if (data.size() < 4)
        return false;
    touch.handle = HandleOfReply(data);
    touch.area = quint8(data[2]);
    touch.kind = quint8(data[3]);
    return true;
}

} // namespace pw::SimulationFrames
