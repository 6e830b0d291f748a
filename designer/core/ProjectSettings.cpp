#include "ProjectSettings.h"

#include "IniFile.h"

namespace pw {
namespace {

IniFile projectIni()
{
    return IniFile(ProjectIniPath());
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
    const int pixels = projectIni().readInteger(QStringLiteral("SnapToGrid"), QStringLiteral("Pixels"), 8);
    return pixels < 1 ? 8 : pixels;
}

void WriteSnapPixels(int value)
{
    projectIni().writeInteger(QStringLiteral("SnapToGrid"), QStringLiteral("Pixels"), value);
}

#define PW_BOOL_SETTING(Name, Section, Key)                                         \
    bool Read##Name() { return projectIni().readBool(QStringLiteral(Section), QStringLiteral(Key), false); } \
    void Write##Name(bool value) { projectIni().writeBool(QStringLiteral(Section), QStringLiteral(Key), value); }

#define PW_INT_SETTING(Name, Section, Key, Default)                                 \
    int Read##Name() { return projectIni().readInteger(QStringLiteral(Section), QStringLiteral(Key), Default); } \
    void Write##Name(int value) { projectIni().writeInteger(QStringLiteral(Section), QStringLiteral(Key), value); }

PW_BOOL_SETTING(SnapHorizontal, "SnapToGrid", "Horizontal")
PW_BOOL_SETTING(SnapVertical, "SnapToGrid", "Vertical")
PW_BOOL_SETTING(OrientationHorizontal, "Orientation", "Horizontal")
PW_BOOL_SETTING(OrientationVertical, "Orientation", "Vertical")
PW_BOOL_SETTING(FastDraw, "Orientation", "FastDraw")
PW_BOOL_SETTING(Debounce, "TouchSettings", "Debounce")
PW_INT_SETTING(TouchCount, "TouchSettings", "Count", 3)
PW_INT_SETTING(ComPort, "COM", "Port", -1)
PW_INT_SETTING(ComBaud, "COM", "Baud", -1)

#undef PW_BOOL_SETTING
#undef PW_INT_SETTING

} // namespace pw
