// The live run through the real dialog and the real serial code, against
// the kit emulator on a pseudo-terminal.
#include "SimulationFixture.h"

#include "IdSet.h"
#include "KitFrame.h"
#include "KitSession.h"
#include "PWsimulate.h"
#include "SimulationModelBuilder.h"
#include "SimulationRun.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

using namespace pw;
using namespace pw::test;

namespace {

constexpr int Pad = FirstHandle;
constexpr int Screen = FirstHandle + 1;

// Whatever goes wrong, no test waits for the emulator longer than this.
constexpr int ScriptLimitMs = 20000;

TouchStep Touch(int handle, int area, QStringList frames, int kind = 0)
{
    return {handle, area, kind, std::move(frames)};
}

QByteArray TouchData(int handle, int area, int kind = 0)
{
    return Le16(handle) + char(area) + char(kind);
}

// The dialog of one test, shown as the user sees it.
struct Dialog {
    explicit Dialog(KitPort &port) : form(port) { form.show(); }

    // Clicks Start; the run goes on inside the click until the script ends
    // it (or the limit does).
    void runWith(KitEmulator &kit, QList<TouchStep> steps, std::function<void()> finish,
                 int startFrames = int(StartFrames().size()))
    {
        TouchScript script(kit, startFrames, std::move(steps), std::move(finish));
        clickStart(kit);
        scriptFinished = script.finished();
    }
    // The same with finish run once the run itself has started, after the
    // downloads before it.
    void runPastDownloads(KitEmulator &kit, std::function<void()> finish)
    {
        QObject::connect(&kit, &KitEmulator::frameReceived, &form, [&kit, this, finish] {
            const QList<KitEmulator::Frame> frames = kit.frames();
            if (!scriptFinished && FrameTexts(frames.mid(frames.size() - StartFrames().size())) == StartFrames()) {
                scriptFinished = true;
                finish();
            }
        });
        clickStart(kit);
    }
    void clickStart(KitEmulator &kit)
    {
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &form, [this] { form.ExitBtn->click(); });
        limit.start(ScriptLimitMs);
        form.StartStopBtn->click();
        kit.readNow();   // the last frames, sent after the script's own turn
    }
    std::function<void()> exit()
    {
        return [this] { form.ExitBtn->click(); };
    }

    TFPWsimulate form;
    bool scriptFinished = false;
};

// A run driven routine by routine, without the dialog's loop, so a test can
// look at the run's state between touches. Every frame the run writes has
// drained into the pseudo-terminal when a routine returns, so readNow shows
// exactly what was sent.
struct DirectRun {
    explicit DirectRun(SimulationSetup &setup)
        : kit(setup.kit), opened(setup.port.open(setup.kit.slavePath(), DefaultKitBaud)), session(setup.port),
          run(session.Downloader(), BuildSimulationModel())
    {
        session.Downloader().CreateRxData();
    }
    // Opens the kit's port and starts the run: live mode, Main shown.
    bool start()
    {
        const bool started = kit.isValid() && opened && run.Start();
        kit.readNow();
        return started;
    }
    QStringList touch(int handle, int area)
    {
        const qsizetype before = kit.frames().size();
        run.AnswerFrame(KitFrame::StatusTouchEvent, TouchData(handle, area));
        kit.readNow();
        return FrameTexts(kit.frames().mid(before));
    }
    const TWindow &window(int id) const
    {
        for (const TWindow &w : run.Model())
            if (w.Id == id)
                return w;
        qFatal("no window %d", id);
    }

    KitEmulator &kit;
    bool opened;
    KitSession session;
    SimulationRun run;
};

} // namespace

class TestSimulationRun : public QObject {
    Q_OBJECT
private slots:
    void dialogStartsStopped();
    void startShowsTheFirstWindowAndStopLeavesLiveMode();
    void downloadsGoFirstWhenAsked();
    void exitDuringTheDownloadsStartsNoRun();
    void touchesRunTheirActions_data();
    void touchesRunTheirActions();
    void framesGoOutByteForByte();
    void touchBeforeTheShowsReplyIsDropped();
    void showWithoutItsReplyAsksForTheHandle_data();
    void showWithoutItsReplyAsksForTheHandle();
    void refusedShowLeavesTheImageUnmatched();
    void hangUpEndsTheRunAtOnce();
    void strayStartByteCostsAtMostOneTouch();
    void badFrameRightBeforeAGoodOne();
    void stopDuringAShowWaitShowsNoMore();
    void endingTheRunFromTheDialog_data();
    void endingTheRunFromTheDialog();
    void closingTheProgramEndsTheRun();
    void projectWithoutWindowsOnlyOpensThePort();
    void noKitShowsTheMessageOnly();

    void removeWindowGoesBackThenLeavesNone();
    void removeImageOfAnInstanceMarksItNotShown();
    void textStopsAtTheFrameLimit();
};

void TestSimulationRun::dialogStartsStopped()
{
    SimulationSetup setup;
    Dialog dialog(setup.port);
    TFPWsimulate &form = dialog.form;
    QCOMPARE(form.windowTitle(), QString("Simulate Window Operation"));
    QCOMPARE(form.size(), QSize(313, 79));
    QCOMPARE(form.findChild<QCheckBox *>("DownloadCheckbox")->text(), QString("Download Images"));
    QCOMPARE(form.findChild<QCheckBox *>("DownloadFontsCheckBox")->text(), QString("Download Fonts"));
    QCOMPARE(form.findChild<QPushButton *>("StartStopBtn")->text(), QString("Start"));
    QCOMPARE(form.findChild<QPushButton *>("ExitBtn")->text(), QString("Exit"));
    QVERIFY(!form.DownloadCheckbox->isChecked() && form.DownloadCheckbox->isEnabled());
    QVERIFY(!form.DownloadFontsCheckBox->isChecked() && form.DownloadFontsCheckBox->isEnabled());
    QVERIFY(!form.Running);

    // Exit while stopped closes at once, with Cancel.
    form.ExitBtn->click();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QVERIFY(setup.kit.wire().isEmpty());
}

void TestSimulationRun::startShowsTheFirstWindowAndStopLeavesLiveMode()
{
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    Dialog dialog(setup.port);
    TFPWsimulate &form = dialog.form;
    QString captionWhileRunning;
    bool boxesEnabledWhileRunning = true;
    bool portOpenWhileRunning = false;
    dialog.runWith(setup.kit, {}, [&] {
        captionWhileRunning = form.StartStopBtn->text();
        boxesEnabledWhileRunning = form.DownloadCheckbox->isEnabled() || form.DownloadFontsCheckBox->isEnabled();
        portOpenWhileRunning = setup.port.isOpen() && form.Running;
        form.StartStopBtn->click();
    });
    QVERIFY(dialog.scriptFinished);
    QCOMPARE(captionWhileRunning, QString("Stop"));
    QVERIFY(!boxesEnabledWhileRunning);
    QVERIFY(portOpenWhileRunning);

    QCOMPARE(setup.frames(), StartFrames() << SimulationModeFrame(false));
    QCOMPARE(setup.kit.badFrames(), 0);
    QVERIFY(!setup.port.isOpen());
    // Stop leaves the dialog open and ready for another run.
    QVERIFY(form.isVisible());
    QCOMPARE(form.StartStopBtn->text(), QString("Start"));
    QVERIFY(form.DownloadCheckbox->isEnabled() && form.DownloadFontsCheckBox->isEnabled());
    QVERIFY(!form.Running);
    QCOMPARE(setup.dialogs.messages, QStringList());
}

// Images, then fonts, each in a port session of its own, then the run; both
// boxes are unchecked once their download is done.
void TestSimulationRun::downloadsGoFirstWhenAsked()
{
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    Dialog dialog(setup.port);
    TFPWsimulate &form = dialog.form;
    int asked = 0;
    form.GetAllImageIds = [&asked](TIdSet &ids) {
        ++asked;
        ids.clear();
        ids.add(2);
        ids.add(7);
        return 2;
    };
    form.DownloadCheckbox->setChecked(true);
    form.DownloadFontsCheckBox->setChecked(true);
    bool boxesClearedBeforeRun = false;
    dialog.runPastDownloads(setup.kit, [&] {
        boxesClearedBeforeRun = !form.DownloadCheckbox->isChecked() && !form.DownloadFontsCheckBox->isChecked();
        form.ExitBtn->click();
    });
    QVERIFY(dialog.scriptFinished);
    QCOMPARE(asked, 1);
    QVERIFY(boxesClearedBeforeRun);
    QCOMPARE(setup.dialogs.messages, QStringList());

    // Image packets, font packets, then the run from live mode on.
    QStringList order;
    for (const KitEmulator::Frame &frame : setup.kit.frames()) {
        const QString what = frame.code <= KitFrame::CmdImageNextPacket  ? QStringLiteral("image")
                             : frame.code <= KitFrame::CmdFontNextPacket ? QStringLiteral("font")
                                                                         : QStringLiteral("run");
        if (order.isEmpty() || order.last() != what)
            order.append(what);
    }
    QCOMPARE(order, (QStringList{"image", "font", "run"}));
    QCOMPARE(setup.kit.images().size(), 3);   // images 2 and 7, font 1
    QCOMPARE(setup.frames().mid(setup.frames().size() - 5), StartFrames() << SimulationModeFrame(false));
}

// Exit while the downloads run: they finish, no run starts, and then the
// dialog closes.
void TestSimulationRun::exitDuringTheDownloadsStartsNoRun()
{
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    Dialog dialog(setup.port);
    TFPWsimulate &form = dialog.form;
    form.DownloadFontsCheckBox->setChecked(true);
    dialog.runWith(setup.kit, {}, dialog.exit(), 1);
    QVERIFY(dialog.scriptFinished);
    QCOMPARE(setup.kit.images().size(), 1);
    for (const KitEmulator::Frame &frame : setup.kit.frames())
        QVERIFY(frame.code == KitFrame::CmdFontFirstPacket || frame.code == KitFrame::CmdFontNextPacket);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
}

void TestSimulationRun::touchesRunTheirActions_data()
{
    QTest::addColumn<QList<TouchStep>>("steps");
    const QString a = TextFrame(Screen, "A");
    QTest::newRow("append character") << QList<TouchStep>{Touch(Pad, TypeArea, {a})};
    QTest::newRow("append, append, delete")
        << QList<TouchStep>{Touch(Pad, TypeArea, {a}), Touch(Pad, TypeArea, {TextFrame(Screen, "AA")}),
                            Touch(Pad, BackArea, {FillFrame(Screen), a})};
    QTest::newRow("delete on an empty text only fills") << QList<TouchStep>{Touch(Pad, BackArea, {FillFrame(Screen)})};
    QTest::newRow("clear area only fills")
        << QList<TouchStep>{Touch(Pad, TypeArea, {a}), Touch(Pad, ClearArea, {FillFrame(Screen)}),
                            Touch(Pad, TypeArea, {a})};
    // Main's images go without redraw; Second's Pad2 gets 0x0102. Back in
    // Main, its images get new handles and the text box starts empty.
    QTest::newRow("new window and back")
        << QList<TouchStep>{Touch(Pad, TypeArea, {a}),
                            Touch(Pad, NextArea, {RemoveFrame(Pad, false), RemoveFrame(Screen, false), ShowFrame(1, 10, 10)}),
                            Touch(Pad, TypeArea, {}),   // Main's handles are forgotten
                            Touch(0x0102, NextArea,
                                  {RemoveFrame(0x0102, false), ShowFrame(1, 0, 0), ShowFrame(2, 0, 100)}),
                            Touch(0x0103, TypeArea, {TextFrame(0x0104, "A")})};
    // Popup is drawn over Main; closing it removes its images, the last
    // with redraw, and Main takes touches again.
    QTest::newRow("add window, then remove it")
        << QList<TouchStep>{Touch(Pad, OverArea, {ShowFrame(7, 50, 60), ShowFrame(1, 100, 0)}),
                            Touch(Pad, TypeArea, {}),   // Main is not current
                            Touch(0x0103, CloseArea, {RemoveFrame(0x0102, false), RemoveFrame(0x0103, true)}),
                            Touch(Pad, TypeArea, {a})};
    // The later copy goes first; then the instance in Popup, never shown.
    QTest::newRow("add image twice, remove three times")
        << QList<TouchStep>{Touch(Pad, AddArea, {ShowFrame(7, 30, 40)}), Touch(Pad, AddArea, {ShowFrame(7, 30, 40)}),
                            Touch(Pad, RemoveArea, {RemoveFrame(0x0103, true)}),
                            Touch(Pad, RemoveArea, {RemoveFrame(0x0102, true)}),
                            Touch(Pad, RemoveArea, {RemoveFrame(0xFFFF, true)})};
    QTest::newRow("touches that do nothing")
        << QList<TouchStep>{Touch(Pad, TypeArea, {}, 1),     // another kind
                            Touch(0x0777, TypeArea, {}),     // no image of the window
                            Touch(Screen, TypeArea, {}),     // an area of Display without action
                            Touch(Pad, IdleArea, {}),        // action None
                            Touch(Pad, BareArea, {}),        // no action section
                            Touch(Pad, 200, {}),             // no such area
                            Touch(Pad, TypeArea, {a})};
}

void TestSimulationRun::touchesRunTheirActions()
{
    QFETCH(QList<TouchStep>, steps);
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    Dialog dialog(setup.port);
    dialog.runWith(setup.kit, steps, dialog.exit());
    QVERIFY(dialog.scriptFinished);

    QStringList expected = StartFrames();
    for (const TouchStep &step : steps)
        expected += step.frames;
    expected << SimulationModeFrame(false);
    QCOMPARE(setup.frames(), expected);
    QCOMPARE(setup.kit.badFrames(), 0);
    QCOMPARE(setup.dialogs.messages, QStringList());
}

// The whole wire of a short run: live mode on, clear, Main's two shows, a
// character, a clear, a removal of an image the kit never showed, live
// mode off. Frames of even length carry their pad byte.
void TestSimulationRun::framesGoOutByteForByte()
{
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    Dialog dialog(setup.port);
    dialog.runWith(setup.kit,
                   {Touch(Pad, TypeArea, {TextFrame(Screen, "A")}), Touch(Pad, ClearArea, {FillFrame(Screen)}),
                    Touch(Pad, RemoveArea, {RemoveFrame(0xFFFF, true)})},
                   dialog.exit());
    QVERIFY(dialog.scriptFinished);
    const QByteArray wire = QByteArray::fromHex("aa0c0100010e00"                 // live mode on
                                                "aa0802000000" "0a"              // clear to black
                                                "aa050600010000000000" "0c"      // Pad at 0, 0
                                                "aa050600020000006400" "71"      // Screen at 0, 100
                                                "aa090a00010101011f00e0074100" "5e"   // "A", font 1
                                                "aa0a0a000101010400000000e007" "02"  // fill the box
                                                "aa070300ffff01" "0900"          // remove, redraw
                                                "aa0c0100000d00");               // live mode off
    QCOMPARE(setup.kit.wire().toHex(), wire.toHex());
}

// The kit reports a touch on Pad's Type button just before it answers the
// show of Pad: the run drops the report and still takes Pad's handle.
void TestSimulationRun::touchBeforeTheShowsReplyIsDropped()
{
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    setup.kit.sendTouchBeforeNextReply(Pad, TypeArea, 0);
    Dialog dialog(setup.port);
    dialog.runWith(setup.kit, {Touch(Pad, AddArea, {ShowFrame(7, 30, 40)})}, dialog.exit());
    QVERIFY(dialog.scriptFinished);
    QCOMPARE(setup.frames(), StartFrames() << ShowFrame(7, 30, 40) << SimulationModeFrame(false));
}

void TestSimulationRun::showWithoutItsReplyAsksForTheHandle_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("no reply at all") << true;
    QTest::newRow("a reply of another status") << false;
}

// The emulator answers GetImageHandle with 0x0200 + the image ID.
void TestSimulationRun::showWithoutItsReplyAsksForTheHandle()
{
    QFETCH(bool, silent);
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    if (silent)
        setup.kit.setSilentTo(KitFrame::CmdDisplayImage);
    else
        setup.kit.setReplyStatus(KitFrame::CmdDisplayImage, KitFrame::StatusAck);
    Dialog dialog(setup.port);
    const QStringList start = {SimulationModeFrame(true), ClearScreenFrame(), ShowFrame(1, 0, 0), HandleQueryFrame(1),
                               ShowFrame(2, 0, 100), HandleQueryFrame(2)};
    dialog.runWith(setup.kit, {Touch(0x0201, TypeArea, {TextFrame(0x0202, "A")})}, dialog.exit(), int(start.size()));
    QVERIFY(dialog.scriptFinished);
    QCOMPARE(setup.frames(), QStringList(start) << TextFrame(0x0202, "A") << SimulationModeFrame(false));
    QVERIFY(setup.kit.wire().contains(QByteArray::fromHex("aa0d0200010010")));
}

// A refused show leaves the image without a handle: touches cannot reach
// it and text actions on it send nothing.
void TestSimulationRun::refusedShowLeavesTheImageUnmatched()
{
    SimulationSetup setup;
    setup.kit.setReplyStatus(KitFrame::CmdDisplayImage, KitFrame::StatusNak);
    DirectRun direct(setup);
    QVERIFY(direct.start());
    QCOMPARE(setup.frames(), StartFrames());   // no handle asked for
    QCOMPARE(direct.window(0).GetImage(0)->Handle, NoKitHandle);
    QCOMPARE(direct.touch(0xFFFF, TypeArea), QStringList());
    QCOMPARE(direct.touch(Pad, TypeArea), QStringList());
}

void TestSimulationRun::hangUpEndsTheRunAtOnce()
{
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    Dialog dialog(setup.port);
    dialog.runWith(setup.kit, {}, [&] { setup.kit.hangUp(); });
    QVERIFY(dialog.scriptFinished);
    QCOMPARE(setup.dialogs.messages, QStringList{"ComPort Disconnected"});
    QCOMPARE(setup.frames(), StartFrames());
    QVERIFY(!setup.port.isOpen());
    QVERIFY(dialog.form.isVisible());
    QCOMPARE(dialog.form.StartStopBtn->text(), QString("Start"));
}

// One stray start byte from the kit, then ten touches 50 ms apart on the
// Type button: each touch answered sends one text frame. The run is
// stopped once all ten are answered or, failing that, well after the last.
void TestSimulationRun::strayStartByteCostsAtMostOneTouch()
{
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    Dialog dialog(setup.port);
    constexpr int Touches = 10;
    const auto answered = [&] {
        int count = 0;
        for (const KitEmulator::Frame &frame : setup.kit.frames())
            count += frame.code == KitFrame::CmdDisplayString ? 1 : 0;
        return count;
    };
    QTimer toucher;
    int sent = 0;
    QObject::connect(&toucher, &QTimer::timeout, &dialog.form, [&] {
        setup.kit.sendTouch(Pad, TypeArea, 0);
        if (++sent == Touches) {
            toucher.stop();
            QTimer::singleShot(5000, &dialog.form, [&] { dialog.form.StartStopBtn->click(); });
        }
    });
    bool started = false;
    QObject::connect(&setup.kit, &KitEmulator::frameReceived, &dialog.form, [&] {
        if (!started && setup.kit.frames().size() >= StartFrames().size()) {
            started = true;
            setup.kit.sendRaw(QByteArray(1, char(0xAA)));
            toucher.start(50);
        }
        if (answered() == Touches && dialog.form.Running)
            dialog.form.StartStopBtn->click();
    });
    dialog.clickStart(setup.kit);
    QCOMPARE(sent, Touches);
    QVERIFY2(answered() >= Touches - 1, qPrintable(QString::number(answered())));
    QCOMPARE(setup.frames().last(), SimulationModeFrame(false));
}

// A touch report with a wrong checksum and a good one right behind it, in
// one write: only the good one (Type) is answered.
void TestSimulationRun::badFrameRightBeforeAGoodOne()
{
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    QByteArray bad = KitEmulator::frame(KitFrame::StatusTouchEvent, TouchData(Pad, ClearArea));
    bad[bad.size() - 1] = char(bad.back() ^ 0x01);
    const QByteArray good = KitEmulator::frame(KitFrame::StatusTouchEvent, TouchData(Pad, TypeArea));
    Dialog dialog(setup.port);
    bool sent = false;
    QObject::connect(&setup.kit, &KitEmulator::frameReceived, &dialog.form, [&] {
        if (!sent && setup.kit.frames().size() >= StartFrames().size()) {
            sent = true;
            setup.kit.sendRaw(bad + good);
        }
        if (setup.kit.frames().size() > StartFrames().size() && dialog.form.Running)
            dialog.form.StartStopBtn->click();
    });
    dialog.clickStart(setup.kit);
    QCOMPARE(setup.frames(), StartFrames() << TextFrame(Screen, "A") << SimulationModeFrame(false));
}

// Popup's two images are shown one after the other; Stop is clicked while
// the first waits for its reply: the second is not sent.
void TestSimulationRun::stopDuringAShowWaitShowsNoMore()
{
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    Dialog dialog(setup.port);
    QObject::connect(&setup.kit, &KitEmulator::frameReceived, &dialog.form, [&] {
        const qsizetype count = setup.kit.frames().size();
        if (count == StartFrames().size()) {
            setup.kit.setSilentTo(KitFrame::CmdDisplayImage);
            setup.kit.sendTouch(Pad, OverArea, 0);
        } else if (count == StartFrames().size() + 1 && dialog.form.Running) {
            dialog.form.StartStopBtn->click();
        }
    });
    dialog.clickStart(setup.kit);
    QCOMPARE(setup.frames(), StartFrames() << ShowFrame(7, 50, 60) << SimulationModeFrame(false));
    QCOMPARE(dialog.form.StartStopBtn->text(), QString("Start"));
}

void TestSimulationRun::endingTheRunFromTheDialog_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Exit") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("window closed") << 2;
}

// Each only asks the run to end; the kit leaves live mode, the port
// closes, and only then does the dialog close.
void TestSimulationRun::endingTheRunFromTheDialog()
{
    QFETCH(int, how);
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    Dialog dialog(setup.port);
    TFPWsimulate &form = dialog.form;
    bool visibleAfterAsking = false;
    dialog.runWith(setup.kit, {Touch(Pad, TypeArea, {TextFrame(Screen, "A")})}, [&] {
        if (how == 0)
            form.ExitBtn->click();
        else if (how == 1)
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            form.close();
        visibleAfterAsking = form.isVisible();
    });
    QVERIFY(dialog.scriptFinished);
    QVERIFY(visibleAfterAsking);
    QCOMPARE(setup.frames().last(), SimulationModeFrame(false));
    QVERIFY(!setup.port.isOpen());
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QVERIFY(!form.Running);
}

void TestSimulationRun::closingTheProgramEndsTheRun()
{
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    Dialog dialog(setup.port);
    dialog.runWith(setup.kit, {}, [] { EventPump::SetTerminating(true); });
    QVERIFY(dialog.scriptFinished);
    QCOMPARE(setup.frames(), StartFrames() << SimulationModeFrame(false));
    QVERIFY(!setup.port.isOpen());
    QVERIFY(!dialog.form.isVisible());
}

void TestSimulationRun::projectWithoutWindowsOnlyOpensThePort()
{
    SimulationSetup setup(false);
    QVERIFY(setup.kit.isValid());
    SelectedBaud = NoBaudChosen;
    Dialog dialog(setup.port);
    dialog.form.StartStopBtn->click();
    QVERIFY(setup.kit.wire().isEmpty());
    QVERIFY(!setup.port.isOpen());
    // The port was opened: a rate had to be chosen, and was stored.
    QCOMPARE(ReadComBaud(), DefaultKitBaud);
    QCOMPARE(dialog.form.StartStopBtn->text(), QString("Start"));
    QVERIFY(dialog.form.isVisible());
    QCOMPARE(setup.dialogs.messages, QStringList());
}

void TestSimulationRun::noKitShowsTheMessageOnly()
{
    SimulationSetup setup;
    setup.ports.list.clear();
    SelectedPort = AutoPort;
    Dialog dialog(setup.port);
    dialog.form.StartStopBtn->click();
    QCOMPARE(setup.dialogs.messages, QStringList{"Unable to find development kit"});
    QVERIFY(setup.kit.wire().isEmpty());
    QCOMPARE(dialog.form.StartStopBtn->text(), QString("Start"));
}

// Add Window Popup over Main, Remove Window in Popup: back to Main, with no
// window before it; a Remove Window in Main leaves no window at all, and
// every later touch is ignored.
void TestSimulationRun::removeWindowGoesBackThenLeavesNone()
{
    SimulationSetup setup;
    DirectRun direct(setup);
    QVERIFY(direct.start());
    QCOMPARE(direct.run.CurrentWindow()->Id, 0);
    QVERIFY(!direct.run.PreviousWindow());

    QCOMPARE(direct.touch(Pad, OverArea), (QStringList{ShowFrame(7, 50, 60), ShowFrame(1, 100, 0)}));
    QCOMPARE(direct.run.CurrentWindow()->Id, 5);
    QCOMPARE(direct.run.PreviousWindow()->Id, 0);

    QCOMPARE(direct.touch(0x0103, CloseArea), (QStringList{RemoveFrame(0x0102, false), RemoveFrame(0x0103, true)}));
    QCOMPARE(direct.run.CurrentWindow()->Id, 0);
    QVERIFY(!direct.run.PreviousWindow());
    QCOMPARE(direct.window(5).GetImage(0)->Handle, NoKitHandle);

    QCOMPARE(direct.touch(Pad, CloseArea), (QStringList{RemoveFrame(Pad, false), RemoveFrame(Screen, true)}));
    QVERIFY(!direct.run.CurrentWindow());
    QCOMPARE(direct.touch(Pad, TypeArea), QStringList());
    QCOMPARE(direct.touch(Pad, OverArea), QStringList());
}

// Remove Image with no added copy takes the last instance of the image in
// model order and marks it not shown.
void TestSimulationRun::removeImageOfAnInstanceMarksItNotShown()
{
    SimulationSetup setup;
    DirectRun direct(setup);
    QVERIFY(direct.start());
    direct.touch(Pad, OverArea);   // Popup's Pic shown as 0x0102, Pop as 0x0103
    QCOMPARE(direct.window(5).GetImage(0)->Handle, 0x0102);
    QCOMPARE(direct.touch(0x0103, RemoveArea), QStringList{RemoveFrame(0x0102, true)});
    QCOMPARE(direct.window(5).GetImage(0)->Handle, NoKitHandle);
    QCOMPARE(direct.window(5).GetImage(1)->Handle, 0x0103);
    QCOMPARE(direct.run.CurrentWindow()->Id, 5);
    QVERIFY(direct.run.AddedImages().empty());
}

// 242 characters fill a DisplayString frame; the next one is refused and
// sends nothing.
void TestSimulationRun::textStopsAtTheFrameLimit()
{
    SimulationSetup setup;
    DirectRun direct(setup);
    QVERIFY(direct.start());
    QStringList last;
    for (int n = 0; n < 242; ++n)
        last = direct.touch(Pad, TypeArea);
    QCOMPARE(last, QStringList{TextFrame(Screen, QByteArray(242, 'A'))});
    QCOMPARE(setup.kit.frames().last().data.size(), KitFrame::MaxCommandData);
    QCOMPARE(direct.touch(Pad, TypeArea), QStringList());
    QCOMPARE(direct.touch(Pad, BackArea), (QStringList{FillFrame(Screen), TextFrame(Screen, QByteArray(241, 'A'))}));
    QCOMPARE(setup.kit.badFrames(), 0);
}

QTEST_MAIN(TestSimulationRun)
#include "tst_simulation_run.moc"
