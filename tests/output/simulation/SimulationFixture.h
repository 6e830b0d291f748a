#pragma once

// A project made for live runs, the kit emulator listed as its port, and a
// scripted user at the kit who touches areas and ends the run.

#include "ComChoice.h"
#include "EventPump.h"
#include "FakeSerialPorts.h"
#include "FixtureProjects.h"
#include "FontInfo.h"
#include "KitEmulator.h"
#include "KitPort.h"
#include "Project.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "ProjectSettings.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace pw::test {

constexpr int KitComNumber = 37;

// Image Panel (ID 1): one button per action of window Main, in this order.
enum PanelArea {
    TypeArea,     // Append Character "A" to Screen/Text
    BackArea,     // Delete Last Character of Screen/Text
    ClearArea,    // Clear Area Screen/Text
    NextArea,     // New Window Second (in Second: New Window Main)
    OverArea,     // Add Window Popup
    AddArea,      // Add Image Icon at 30, 40
    RemoveArea,   // Remove Image Icon
    IdleArea,     // action None
    CloseArea,    // Remove Window (its own)
    BareArea,     // no action section
};

// The text box: area 1 ("Text") of image Display (ID 2), red on green, in
// project font 1.
constexpr int TextAreaNumber = 1;
constexpr int TextFont = 1;
constexpr int TextForeground565 = 0x001F;
constexpr int TextBackground565 = 0x07E0;

// What the kit answers to the shows of a run, in order: its handles count
// up from 0x0100.
constexpr int FirstHandle = 0x0100;

// Windows (by ID): Main (0): Pad (Panel at 0,0) and Screen (Display at
// 0,100). Second (3): Pad2 (Panel at 10,10), whose Next opens Main. Popup
// (5): Pic (Icon, ID 7, at 50,60) and Pop (Panel at 100,0), whose Close
// and Remove act as in Main.
// The kit handles after the start: Pad 0x0100, Screen 0x0101.
inline void WriteSimulationProject(const QString &folder)
{
    QDir().mkpath(folder);
    WriteTextFile(folder + QStringLiteral("project.ini"),
                  QStringLiteral("[Screen]\nWidth=320\nHeight=240\n[COM]\nPort=%1\nBaud=115200\n").arg(KitComNumber));

    QList<FixtureArea> buttons;
    for (const char *name : {"Type", "Back", "Clear", "Next", "Over", "Add", "Remove", "Idle", "Close", "Bare"})
        buttons.append(FixtureArea(QString::fromLatin1(name), 0, 0, 0, 8, 8));
    WriteImage(folder, FixtureImage(QStringLiteral("Panel"), 1, {100, 20}, buttons));
    WriteImage(folder, FixtureImage(QStringLiteral("Icon"), 7, {16, 16}));
    WriteTextFile(folder + QStringLiteral("Display.img"),
                  QStringLiteral("[Image]\nWidth=80\nHeight=20\nIndex=2\nExt=bmp\n[areas]\ncount=2\n"
                                 "[Frame]\ntype=2\nx=0\ny=0\nw=80\nh=20\n"
                                 "[Text]\ntype=1\nFGcolor=255\nBGcolor=65280\nFont=%1\nx=2\ny=2\nw=76\nh=16\n")
                      .arg(FontList().at(0).Description()));
    WriteBitmap(folder + QStringLiteral("Display.bmp"), {80, 20}, Qt::white);

    const QString box = QStringLiteral("area=Screen/Text\n");
    WriteWindow(folder, FixtureWindow(QStringLiteral("Main"), 0,
                                      {{QStringLiteral("Pad"), QStringLiteral("Panel"), 1, 1, 0, 0, 100, 20},
                                       {QStringLiteral("Screen"), QStringLiteral("Display"), 2, 2, 0, 100, 80, 20}},
                                      ActionText(QStringLiteral("Pad/Type"), 6, QStringLiteral("char=65\n") + box)
                                          + ActionText(QStringLiteral("Pad/Back"), 7, box)
                                          + ActionText(QStringLiteral("Pad/Clear"), 8, box)
                                          + ActionText(QStringLiteral("Pad/Next"), 1, QStringLiteral("window=Second\n"))
                                          + ActionText(QStringLiteral("Pad/Over"), 2, QStringLiteral("window=Popup\n"))
                                          + ActionText(QStringLiteral("Pad/Add"), 4, QStringLiteral("image=Icon\nx=30\ny=40\n"))
                                          + ActionText(QStringLiteral("Pad/Remove"), 5, QStringLiteral("image=Icon\n"))
                                          + ActionText(QStringLiteral("Pad/Idle"), 0)
                                          + ActionText(QStringLiteral("Pad/Close"), 3)));
    WriteWindow(folder, FixtureWindow(QStringLiteral("Second"), 3,
                                      {{QStringLiteral("Pad2"), QStringLiteral("Panel"), 1, 3, 10, 10, 100, 20}},
                                      ActionText(QStringLiteral("Pad2/Next"), 1, QStringLiteral("window=Main\n"))));
    WriteWindow(folder, FixtureWindow(QStringLiteral("Popup"), 5,
                                      {{QStringLiteral("Pic"), QStringLiteral("Icon"), 7, 4, 50, 60, 16, 16},
                                       {QStringLiteral("Pop"), QStringLiteral("Panel"), 1, 5, 100, 0, 100, 20}},
                                      ActionText(QStringLiteral("Pop/Close"), 3)
                                          + ActionText(QStringLiteral("Pop/Remove"), 5, QStringLiteral("image=Icon\n"))));
}

// A frame as the kit emulator keeps it, written "code:data" in hex so that
// a failed comparison shows the bytes.
inline QString FrameText(int code, const QByteArray &data)
{
    return QString::number(code) + u':' + QString::fromLatin1(data.toHex());
}

inline QStringList FrameTexts(const QList<KitEmulator::Frame> &frames)
{
    QStringList texts;
    for (const KitEmulator::Frame &frame : frames)
        texts.append(FrameText(frame.code, frame.data));
    return texts;
}

inline QByteArray Le16(int value)
{
    return QByteArray(1, char(value & 0xFF)) + char((value >> 8) & 0xFF);
}

// The frames a run sends, spelt out field by field.
inline QString SimulationModeFrame(bool on) { return FrameText(12, QByteArray(1, char(on ? 1 : 0))); }
inline QString ClearScreenFrame() { return FrameText(8, QByteArray(2, '\0')); }
inline QString ShowFrame(int imageId, int x, int y) { return FrameText(5, Le16(imageId) + Le16(x) + Le16(y)); }
inline QString HandleQueryFrame(int imageId) { return FrameText(13, Le16(imageId)); }
inline QString RemoveFrame(int handle, bool redraw) { return FrameText(7, Le16(handle) + char(redraw ? 1 : 0)); }
inline QString FillFrame(int handle)
{
    return FrameText(10, Le16(handle) + char(TextAreaNumber) + char(4) + QByteArray(4, '\0') + Le16(TextBackground565));
}
inline QString TextFrame(int handle, const QByteArray &text)
{
    return FrameText(9, Le16(handle) + char(TextAreaNumber) + char(TextFont) + Le16(TextForeground565)
                            + Le16(TextBackground565) + text + '\0');
}

// What a run sends before its first touch: live mode, a cleared screen and
// the instances of Main.
inline QStringList StartFrames()
{
    return {SimulationModeFrame(true), ClearScreenFrame(), ShowFrame(1, 0, 0), ShowFrame(2, 0, 100)};
}

// One touch of the user and the frames the run answers it with.
struct TouchStep {
    int handle = FirstHandle;
    int area = TypeArea;
    int kind = 0;
    QStringList frames;
};

// The user at the kit: each touch goes out once the kit holds every frame
// owed for what came before it (the start, the earlier touches); once all
// frames are in, finish runs (a click on Exit or Stop, say). Touches are
// never sent while a show waits for its reply, where the run drops them.
class TouchScript : public QObject {
public:
    TouchScript(KitEmulator &kit, int startFrames, QList<TouchStep> steps, std::function<void()> finish)
        : m_kit(kit), m_steps(std::move(steps)), m_finish(std::move(finish)), m_due(startFrames)
    {
        connect(&m_kit, &KitEmulator::frameReceived, this, &TouchScript::advance);
    }

    bool finished() const { return m_finished; }

private:
    void advance()
    {
        while (m_next < m_steps.size() && m_kit.frames().size() >= m_due) {
            const TouchStep &step = m_steps[m_next++];
            m_kit.sendTouch(quint16(step.handle), quint8(step.area), quint8(step.kind));
            m_due += step.frames.size();
        }
        if (!m_finished && m_next == m_steps.size() && m_kit.frames().size() >= m_due) {
            m_finished = true;
            m_finish();
        }
    }

    KitEmulator &m_kit;
    QList<TouchStep> m_steps;
    std::function<void()> m_finish;
    qsizetype m_due;
    qsizetype m_next = 0;
    bool m_finished = false;
};

// The open project written above (or an empty one), its fonts, the
// program's settings, and the kit on a pseudo-terminal as its chosen port.
struct SimulationSetup {
    TestFolders folders;
    ScriptedDialogs dialogs;
    FakeSerialPorts ports;
    KitEmulator kit;
    SerialKitPort port;
    QString folder = folders.makeFolder(QStringLiteral("Live"));

    // The kit hangs up after kitLifetimeMs, so nothing waits on it for ever.
    explicit SimulationSetup(bool withProject = true, int kitLifetimeMs = 60000) : kit(kitLifetimeMs)
    {
        EventPump::SetTerminating(false);
        ports.list = {FakeSerialPorts::port(QStringLiteral("ttyUSB4"), KitComNumber, kit.slavePath())};
        FontList().clear();
        TFontInfo font;
        font.Name = QStringLiteral("DejaVu Sans");
        font.Size = 8;
        FontList().append(font);
        if (withProject)
            WriteSimulationProject(folder);
        else
            WriteTextFile(folder + QStringLiteral("project.ini"), QStringLiteral("[Screen]\nWidth=320\nHeight=240\n"));
        ProjectFolder = folder;
        ProjectIniFolder = folder;
        ProjectImages = ImageList();
        ProjectWindows = WindowList();
        ProjectImages.LoadImages(folder);
        ProjectWindows.LoadWindows(folder);
        SelectedPort = KitComNumber;
        SelectedBaud = DefaultKitBaud;
    }
    ~SimulationSetup()
    {
        EventPump::SetTerminating(false);
        ProjectImages = ImageList();
        ProjectWindows = WindowList();
        FontList().clear();
        ProjectFolder.clear();
        ProjectIniFolder.clear();
    }

    QStringList frames() const { return FrameTexts(kit.frames()); }
};

} // namespace pw::test

Q_DECLARE_METATYPE(pw::test::TouchStep)
