#pragma once

#include <QString>

namespace pw {

// project.ini of the project loaded. Each accessor opens the file, reads or
// writes its one key and lets go; readers give the default when the key is
// missing. With no project loaded (an empty folder) readers give the defaults
// and writers write nothing.
inline QString ProjectIniFolder;

QString ProjectIniPath();   // ProjectIniFolder + "project.ini"

struct ScreenSize {
    int width = 200;
    int height = 200;
};
ScreenSize ReadScreenSize(const QString &folder);
void WriteScreenSize(const QString &folder, ScreenSize size);

int ReadSnapPixels();           // [SnapToGrid] Pixels, default 8; below 1 counts as 8
void WriteSnapPixels(int value);
bool ReadSnapHorizontal();
void WriteSnapHorizontal(bool value);
bool ReadSnapVertical();
void WriteSnapVertical(bool value);
bool ReadOrientationHorizontal();
void WriteOrientationHorizontal(bool value);
bool ReadOrientationVertical();
void WriteOrientationVertical(bool value);
bool ReadFastDraw();
void WriteFastDraw(bool value);
bool ReadDebounce();
void WriteDebounce(bool value);
int ReadTouchCount();           // default 3; held to 1..10
void WriteTouchCount(int value);
int ReadComPort();              // -1 none, 1000 Auto
void WriteComPort(int value);
int ReadComBaud();              // -1 none
void WriteComBaud(int value);

} // namespace pw
