#include "ProjectSettings.h"

#include "IniFile.h"

#include <algorithm>

namespace pw {
namespace {

// With no project loaded there is no project.ini: reads give the default and
// writes go nowhere (least of all into the working folder).
bool noProject()
{
    return ProjectIniFolder.isEmpty();
}

int readInteger(const char *section, const char *key, int def)
{
    return noProject() ? def
                       : IniFile(ProjectIniPath()).readInteger(QLatin1String(section), QLatin1String(key), def);
}

bool readBool(const char *section, const char *key)
{
    return !noProject() && IniFile(ProjectIniPath()).readBool(QLatin1String(section), QLatin1String(key), false);
}

void writeInteger(const char *section, const char *key, int value)
{
    if (!noProject())
        IniFile(ProjectIniPath()).writeInteger(QLatin1String(section), QLatin1String(key), value);
}

void writeBool(const char *section, const char *key, bool value)
{
    if (!noProject())
        IniFile(ProjectIniPath()).writeBool(QLatin1String(section), QLatin1String(key), value);
}

} // namespace

QString ProjectIniPath()
{
    return ProjectIniFolder + QStringLiteral("project.ini");
}

ScreenSize ReadScreenSize(const QString &folder)
{
    const IniFile ini(folder + QStringLiteral("project.ini"));
    return {ini.readInteger(QStringLiteral("Screen"), QStringLiteral("Width"), 200),
            ini.readInteger(QStringLiteral("Screen"), QStringLiteral("Height"), 200)};
}

void WriteScreenSize(const QString &folder, ScreenSize size)
{
    IniFile(folder + QStringLiteral("project.ini")).update([&](IniDocument &doc) {
        doc.setValue(QStringLiteral("Screen"), QStringLiteral("Width"), QString::number(size.width));
        doc.setValue(QStringLiteral("Screen"), QStringLiteral("Height"), QString::number(size.height));
    });
}

int ReadSnapPixels()
{
    // A divisor: a step below 1 would break the grid arithmetic.
    const int pixels = readInteger("SnapToGrid", "Pixels", 8);
    return pixels < 1 ? 8 : pixels;
}

void WriteSnapPixels(int value)
{
    writeInteger("SnapToGrid", "Pixels", value);
}

// The spin edit, the generated code and the live run all take the count from
// here: 0 would switch debouncing off and hundreds would make a touch wait
// forever, so a hand-edited value is held to the menu's 1..10.
int ReadTouchCount()
{
    return std::clamp(readInteger("TouchSettings", "Count", 3), 1, 10);
}

void WriteTouchCount(int value)
{
    writeInteger("TouchSettings", "Count", value);
}

#define PW_BOOL_SETTING(Name, Section, Key)                                         \
    bool Read##Name() { return readBool(Section, Key); }                            \
    void Write##Name(bool value) { writeBool(Section, Key, value); }

#define PW_INT_SETTING(Name, Section, Key, Default)                                 \
    int Read##Name() { return readInteger(Section, Key, Default); }                 \
    void Write##Name(int value) { writeInteger(Section, Key, value); }

PW_BOOL_SETTING(SnapHorizontal, "SnapToGrid", "Horizontal")
PW_BOOL_SETTING(SnapVertical, "SnapToGrid", "Vertical")
PW_BOOL_SETTING(OrientationHorizontal, "Orientation", "Horizontal")
PW_BOOL_SETTING(OrientationVertical, "Orientation", "Vertical")
PW_BOOL_SETTING(FastDraw, "Orientation", "FastDraw")
PW_BOOL_SETTING(Debounce, "TouchSettings", "Debounce")
PW_INT_SETTING(ComPort, "COM", "Port", -1)
PW_INT_SETTING(ComBaud, "COM", "Baud", -1)

#undef PW_BOOL_SETTING
#undef PW_INT_SETTING

} // namespace pw
