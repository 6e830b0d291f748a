#pragma once

// The project the window editor's tests open in the real main window.

#include "FixtureProjects.h"

namespace pw::test {

// Images Knob (ID 0, 40 x 20, blue: button Press at 2,2, text box Text at
// 14,2) and Logo (ID 1, 60 x 30, green: button Ok at 4,4); 320 x 240 screen,
// no snapping. Windows, listed in this order:
// - Main (ID 0): Logo at 100,50 (instance ID 1), Knob at 10,10 (ID 0),
//   Knob_1 at 10,100 (ID 2), Knob_2 at 200,10 (ID 3); Logo/Ok opens
//   Settings, Knob_1/Text clears Knob/Text;
// - Settings (ID 1): Knob at 0,0 (ID 4); Knob/Press adds window Main;
// - Third (ID 2): Logo at 0,0 (ID 5); Logo/Ok opens Main;
// - Fourth (ID 3): no instances.
inline void WriteWindowsProject(const QString &folder)
{
    QDir().mkpath(folder);
    WriteTextFile(folder + QStringLiteral("project.ini"),
                  QStringLiteral("[Screen]\nWidth=320\nHeight=240\n[SnapToGrid]\nPixels=8\nHorizontal=0\nVertical=0\n"));
    WriteImage(folder, FixtureImage(QStringLiteral("Knob"), 0, {40, 20},
                                    {{QStringLiteral("Press"), 0, 2, 2, 10, 8}, {QStringLiteral("Text"), 1, 14, 2, 20, 10}}));
    FixtureImage logo(QStringLiteral("Logo"), 1, {60, 30}, {{QStringLiteral("Ok"), 0, 4, 4, 20, 10}});
    logo.color = Qt::green;
    WriteImage(folder, logo);

    const QString knobActions = [] {
        QString text;
        for (const char *instance : {"Knob", "Knob_1", "Knob_2"})
            for (const char *area : {"Press", "Text"}) {
                const QString section = QString::fromLatin1(instance) + u'/' + QString::fromLatin1(area);
                text += section == QStringLiteral("Knob_1/Text")
                    ? ActionText(section, 8, QStringLiteral("area=Knob/Text\n"))
                    : ActionText(section, 0);
            }
        return text;
    }();
    WriteWindow(folder, FixtureWindow(QStringLiteral("Main"), 0,
                                      {{QStringLiteral("Logo"), QStringLiteral("Logo"), 1, 1, 100, 50, 60, 30},
                                       {QStringLiteral("Knob"), QStringLiteral("Knob"), 0, 0, 10, 10, 40, 20},
                                       {QStringLiteral("Knob_1"), QStringLiteral("Knob"), 0, 2, 10, 100, 40, 20},
                                       {QStringLiteral("Knob_2"), QStringLiteral("Knob"), 0, 3, 200, 10, 40, 20}},
                                      ActionText(QStringLiteral("Logo/Ok"), 1, QStringLiteral("window=Settings\n"))
                                          + knobActions));
    WriteWindow(folder, FixtureWindow(QStringLiteral("Settings"), 1,
                                      {{QStringLiteral("Knob"), QStringLiteral("Knob"), 0, 4, 0, 0, 40, 20}},
                                      ActionText(QStringLiteral("Knob/Press"), 2, QStringLiteral("window=Main\n"))
                                          + ActionText(QStringLiteral("Knob/Text"), 0)));
    WriteWindow(folder, FixtureWindow(QStringLiteral("Third"), 2,
                                      {{QStringLiteral("Logo"), QStringLiteral("Logo"), 1, 5, 0, 0, 60, 30}},
                                      ActionText(QStringLiteral("Logo/Ok"), 1, QStringLiteral("window=Main\n"))));
    WriteWindow(folder, FixtureWindow(QStringLiteral("Fourth"), 3));
}

} // namespace pw::test
