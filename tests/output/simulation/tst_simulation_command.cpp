// The main window's On Target command: a fresh dialog each time, the
// downloads it asks for, then the run, against the kit emulator.
#include "SimulationFixture.h"

#include "DialogRunner.h"
#include "KitFrame.h"
#include "PWmain.h"
#include "PWsimulate.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

using namespace pw;
using namespace pw::test;

class TestSimulationCommand : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { setDialogRunner({}); }
    void onTargetDownloadsTheImagesThenRuns();
};

// With "Download Images" checked, every image of the project goes to the
// kit first (in its own port session), the box is unchecked, and then the
// run starts; Exit ends it and closes the dialog.
void TestSimulationCommand::onTargetDownloadsTheImagesThenRuns()
{
    SimulationSetup setup;
    QVERIFY(setup.kit.isValid());
    TFPWmain w;
    setup.dialogs.folderAnswers.enqueue(setup.folder);
    w.action("OpenProject1")->trigger();
    QVERIFY(w.action("OnTarget1")->isEnabled());

    int shown = 0;
    bool downloadBoxClearedBeforeRun = false;
    QObject::connect(&setup.kit, &KitEmulator::frameReceived, &w, [&] {
        const QList<KitEmulator::Frame> frames = setup.kit.frames();
        if (FrameTexts(frames.mid(frames.size() - 4)) != StartFrames())
            return;
        auto *form = w.findChild<TFPWsimulate *>();
        if (!form)
            return;
        downloadBoxClearedBeforeRun = !form->DownloadCheckbox->isChecked();
        form->ExitBtn->click();
    });
    setDialogRunner([&](QDialog &d) {
        auto *form = qobject_cast<TFPWsimulate *>(&d);
        if (!form)
            return int(QDialog::Rejected);
        ++shown;
        form->DownloadCheckbox->setChecked(true);
        form->DownloadFontsCheckBox->setChecked(false);
        form->StartStopBtn->click();
        return form->result();
    });
    w.action("OnTarget1")->trigger();
    setup.kit.readNow();

    QCOMPARE(shown, 1);
    QCOMPARE(setup.dialogs.messages, QStringList());
    QVERIFY(downloadBoxClearedBeforeRun);
    // Panel (1), Display (2) and Icon (7): one record each, sent in packets.
    QCOMPARE(setup.kit.images().size(), 3);
    QStringList afterDownloads;
    for (const KitEmulator::Frame &frame : setup.kit.frames())
        if (frame.code > KitFrame::CmdFontNextPacket)
            afterDownloads.append(FrameText(frame.code, frame.data));
    QCOMPARE(afterDownloads, StartFrames() << SimulationModeFrame(false));
    QVERIFY(!w.KitSerialPort->isOpen());
    QVERIFY(!w.findChild<TFPWsimulate *>());   // freed with the command
}

QTEST_MAIN(TestSimulationCommand)
#include "tst_simulation_command.moc"
