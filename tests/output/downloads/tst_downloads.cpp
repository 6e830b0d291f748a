/*
 * Tests the image and font download commands end to end against a kit emulator on a
 * pseudo-terminal. Each test builds a Setup, which fills the program's global state (project
 * folder, image list, font list, chosen port and baud). It then calls DownloadImages or
 * DownloadFonts with a progress dialog and checks what the kit received, what files were written,
 * the dialog's log lines and any scripted messages. Watcher objects run on each event-loop pass
 * while a run blocks, standing in for the user who opens the log, cancels or presses Exit.
 * Expected bytes come from the same record builders, called without a dialog.
 */
#include "ComChoice.h"
#include "Downloads.h"
#include "Error.h"
#include "EventPump.h"
#include "FakeSerialPorts.h"
#include "FontRecord.h"
#include "ImageRecord.h"
#include "KitEmulator.h"
#include "KitPort.h"
#include "PWdownloadimage.h"
#include "Project.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "ProjectSettings.h"
#include "RecordFixtures.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace pw;
using namespace pw::test;
using Mode = KitEmulator::Mode;

namespace {

// COM number under which the fake port is listed; Setup sets SelectedPort to it so the download
// opens the emulator instead of searching.
constexpr int KitComNumber = 37;

// An open project with images and fonts, the program's settings, a kit on a
// pseudo-terminal listed as the chosen port, and scripted dialogs.
struct Setup {
    TestFolders folders;
    ScriptedDialogs dialogs;
    FakeSerialPorts ports;
    KitEmulator kit{30000};
    // Members initialize in declaration order, so folders must stay above both folder fields,
    // whose initializers call it.
    QString projectFolder = folders.makeFolder(QStringLiteral("project"));
    QString outputFolder = folders.makeFolder(QStringLiteral("records"));

    // Points every global the download code reads at this test's folders and kit, and starts with
    // empty image and font lists.
    Setup()
    {
        ProjectFolder = projectFolder;
        ProjectIniFolder = projectFolder;
        // The single listed port carries KitComNumber and the emulator's slave path, so choosing
        // that number reaches the emulator.
        ports.list = {FakeSerialPorts::port(QStringLiteral("ttyUSB4"), KitComNumber, kit.slavePath())};
        SelectedPort = KitComNumber;
        SelectedBaud = DefaultKitBaud;
        ProjectImages = ImageList();
        FontList().clear();
    }
    // Clears the same globals so the next test does not inherit this project's images, fonts or
    // folders.
    ~Setup()
    {
        ProjectImages = ImageList();
        FontList().clear();
        ProjectFolder.clear();
        ProjectIniFolder.clear();
    }

    // An image of width x height pixels with areaCount 1x1 areas.
    QString addImage(const QString &title, int id, int width, int height, int areaCount = 0)
    {
        // Every area is a 1x1 rectangle at the origin, so it always fits inside the picture.
        QList<AreaSpec> areas;
        for (int a = 0; a < areaCount; ++a)
            areas.append({QStringLiteral("Area%1").arg(a), 0, 0, 1, 1, 0});
        // The red channel depends on the id, so images with different ids carry different pixels:
        // id 3 gives 30, id 300 gives 3000 % 256 = 184.
        const PixelRows rows(height, QList<QRgb>(width, qRgb(10 * id % 256, 20, 30)));
        const QString path = WriteImage(projectFolder, title, id, areas, Bmp24(rows));
        // Reloads the whole list from the folder, so every image written so far is part of
        // ProjectImages.
        ProjectImages.LoadImages(projectFolder);
        return path;
    }

    void addFonts(int count)
    {
        for (int k = 0; k < count; ++k) {
            TFontInfo font;
            font.Name = QStringLiteral("DejaVu Sans");
            font.Size = 8 + k;
            FontList().append(font);
        }
    }
};

// Builds the record the kit should receive for this image, without a dialog. A fixture that fails
// to build aborts the whole run, because no test result would mean anything then.
QByteArray ImageRecordOf(int id, const QString &path)
{
    QByteArray record;
    if (BuildImageRecord(id, record, path, nullptr, PixelOrder::Rows) != ImageRecordComplete)
        qFatal("fixture image %d does not build", id);
    return record;
}

// Takes a zero-based position in FontList and builds the record under number position + 1. For
// example, position 2 gives font 3, which is the record saved as 3.font.
QByteArray FontRecordOf(int position)
{
    QByteArray record;
    BuildFontRecord(position + 1, record, FontList().at(position), nullptr);
    return record;
}

TIdSet Ids(std::initializer_list<int> ids)
{
    TIdSet set;
    for (int id : ids)
        set.add(id);
    return set;
}

// Returns the log's text rows in order. It reads the list widget directly, so it works whether or
// not the log is shown.
QStringList LogLines(const TFPWdownloadimage &dialog)
{
    QStringList lines;
    for (int row = 0; row < dialog.DownloadLog->count(); ++row)
        lines.append(dialog.DownloadLog->item(row)->text());
    return lines;
}

// Lines from the one starting with first up to (not including) the next line
// that starts with a run-level word, or the end.
QStringList LinesOfItem(const QStringList &lines, const QString &first)
{
    // indexOf matches whole lines only, so first must be the exact heading. If that heading is
    // absent the result is empty, and callers that take last() of it must not rely on that.
    const int start = int(lines.indexOf(first));
    if (start < 0)
        return {};
    QStringList item{lines[start]};
    // Item lines are indented, so the first unindented line (the next heading or the closing line)
    // ends the item.
    for (int row = start + 1; row < lines.size() && lines[row].startsWith(u' '); ++row)
        item.append(lines[row]);
    return item;
}

// Runs check on every pass of the event loop while the run is going: stands
// for the user who watches the dialog and clicks.
class Watcher {
public:
    // A zero-interval timer fires each time the event loop is idle, so check runs repeatedly
    // inside the download's own waits. It stops when the Watcher goes out of scope.
    explicit Watcher(std::function<void()> check)
    {
        QObject::connect(&m_timer, &QTimer::timeout, std::move(check));
        m_timer.start(0);
    }

private:
    QTimer m_timer;
};

// The user who opens the log as soon as the dialog shows and presses Exit.
void OpenLogAndExit(TFPWdownloadimage &dialog)
{
    // Opening the log is what makes a run end with an Exit button to press instead of closing
    // itself.
    if (dialog.isVisible() && !dialog.DetailsShown())
        dialog.DetailsBtn->click();
    if (dialog.CancelBtn->text() == QLatin1String("Exit"))
        dialog.CancelBtn->click();
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name.
class TestDownloads : public QObject {
    Q_OBJECT
private slots:
    // closingTheProgramEndsTheRun sets the terminating flag; left set, every later kit wait would
    // end at once.
    void cleanup() { EventPump::SetTerminating(false); }

    void progressDialogPrepares_data();
    void progressDialogPrepares();
    void progressDialogLeavesOnlyThroughItsButton();
    void logAppendsAndFollowsTheLastLine();

    void imagesReachTheKit();
    void recordsAreCutIntoPackets_data();
    void recordsAreCutIntoPackets();
    void unacknowledgedPacketIsTriedFourTimes_data();
    void unacknowledgedPacketIsTriedFourTimes();
    void brokenImageIsSkipped();
    void noKitShowsTheMessageOnly();
    void cancelWhileBuildingWaitsForExit();
    void hangUpEndsTheImageRun();
    void cancelChecksDoNotWait();
    void closingTheProgramEndsTheRun();
    void areaOutsideThePictureGoesWithAWarning();
    void imageThatCannotBeBuiltIsLoggedAndSkipped();

    void imagesToFilesReplaceOldRecords();
    void cancelledFolderWritesNothing();
    void unwritableFolderIsAnError();
    void errorWithTheLogShownWaitsForExit();

    void fontsReachTheKit();
    void hangUpEndsTheFontRunDisconnected();
    void noFontsOpensAndClosesThePort();
    void oneFontToFile();
    void noFontsToFilesStillAsksTheFolder();
};

void TestDownloads::progressDialogPrepares_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("indexLabel");
    QTest::addColumn<QString>("fileLabel");
    QTest::newRow("images") << int(DownloadProgress::ImageKind) << "Download Image" << "Image Index:" << "File:";
    QTest::newRow("fonts") << int(DownloadProgress::FontKind) << "Download Font" << "Font Index:" << "Font Name:";
}

// Shows the dialog, opens its details and cancels it first, so Prepare has to reset all three:
// cancelled flag, details and button text.
void TestDownloads::progressDialogPrepares()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, indexLabel);
    QFETCH(QString, fileLabel);
    TFPWdownloadimage dialog;
    dialog.show();
    dialog.DetailsBtn->click();
    dialog.CancelBtn->click();
    dialog.Prepare(DownloadProgress::Kind(kind));
    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(dialog.IndexLbl->text(), indexLabel);
    QCOMPARE(dialog.ImageFileLbl->text(), fileLabel);
    QVERIFY(!dialog.IsCancelled());
    QVERIFY(!dialog.DetailsShown());
    QVERIFY(!dialog.DownloadLog->isVisible());
    QCOMPARE(dialog.DetailsBtn->text(), QStringLiteral("Details >>"));
}

// The resize after toggling details may land on a later event pass, hence QTRY. Expanding grows
// the height by at least the log's height and keeps the width. Escape and close() leave the dialog
// up and uncancelled; only the Cancel button sets IsCancelled.
void TestDownloads::progressDialogLeavesOnlyThroughItsButton()
{
    TFPWdownloadimage dialog;
    dialog.ShowProgress();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int collapsed = dialog.height();
    const int width = dialog.width();

    dialog.DetailsBtn->click();
    QApplication::processEvents();
    QVERIFY(dialog.DetailsShown());
    QCOMPARE(dialog.DetailsBtn->text(), QStringLiteral("Less <<"));
    QTRY_VERIFY(dialog.height() >= collapsed + dialog.DownloadLog->height());
    QCOMPARE(dialog.width(), width);

    dialog.DetailsBtn->click();
    QTRY_COMPARE(dialog.height(), collapsed);
    QCOMPARE(dialog.DetailsBtn->text(), QStringLiteral("Details >>"));

    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.IsCancelled());
    dialog.CancelBtn->click();
    QVERIFY(dialog.IsCancelled());
}

// Log with true appends to the last row, and starts a row when there is none. The current row
// follows new lines only while the log is shown: -1 while hidden, then 2 for the third row.
void TestDownloads::logAppendsAndFollowsTheLastLine()
{
    TFPWdownloadimage dialog;
    dialog.Log(QStringLiteral(" - orphan"), true);   // no line yet: starts one
    dialog.Log(QStringLiteral("    Packet 0"), false);
    dialog.Log(QStringLiteral(" - Success"), true);
    QCOMPARE(LogLines(dialog), QStringList({" - orphan", "    Packet 0 - Success"}));
    QCOMPARE(dialog.DownloadLog->currentRow(), -1);   // hidden log: nothing selected

    dialog.DetailsBtn->click();
    dialog.Log(QStringLiteral("next"), false);
    QCOMPARE(dialog.DownloadLog->currentRow(), 2);
}

// Image 5 has no entry in the project, so it is skipped without a message or a log item. The log
// stays closed, so the dialog closes itself when the run ends. The index and progress fields are
// left on the last image.
void TestDownloads::imagesReachTheKit()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    // A 4x3 image with two areas, so its log item includes the Adding Areas line.
    const QString start = setup.addImage(QStringLiteral("Start"), 3, 4, 3, 2);
    const QString far = setup.addImage(QStringLiteral("Far"), 300, 2, 2);

    TFPWdownloadimage dialog;
    DownloadImages(Ids({3, 5, 300}), true, dialog);   // 5 is no image: skipped

    QCOMPARE(setup.kit.images(), QList<QByteArray>({ImageRecordOf(3, start), ImageRecordOf(300, far)}));
    QCOMPARE(setup.dialogs.messages, QStringList());
    QVERIFY(!dialog.isVisible());
    const QStringList lines = LogLines(dialog);
    QCOMPARE(LinesOfItem(lines, QStringLiteral("Downloading Image: 3")),
             QStringList({"Downloading Image: 3", "  File: Start.bmp", "  Converting BMP for Download",
                          "  Adding Areas  - Complete", "  Adding Image - Complete", "  Sending File",
                          "    Packet 0 - Success"}));
    QVERIFY(lines.contains(QStringLiteral("Downloading Image: 300")));
    QCOMPARE(dialog.ImageIndex->text(), QStringLiteral("300"));
    QCOMPARE(dialog.ImageProgress->value(), 100);
}

void TestDownloads::recordsAreCutIntoPackets_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("areas");
    QTest::addColumn<int>("recordSize");
    QTest::addColumn<QList<int>>("packetData");   // data bytes of each frame
    QTest::addColumn<int>("wireSize");
    // 7 header bytes, 9 per area, 2 per pixel.
    QTest::newRow("one short packet") << 3 << 2 << 0 << 19 << QList<int>{21} << 26 + 1;
    // The wire sizes add 5 bytes per frame to the data, plus one more byte in the rows whose last
    // frame has an odd data length.
    QTest::newRow("exactly one packet") << 1 << 503 << 1 << 1022 << QList<int>{1024} << 1029;
    QTest::newRow("one byte over") << 4 << 127 << 0 << 1023 << QList<int>{1024, 3} << 1029 + 9;
    QTest::newRow("exactly two packets") << 26 << 39 << 1 << 2044 << QList<int>{1024, 1024} << 2058;
}

void TestDownloads::recordsAreCutIntoPackets()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, areas);
    QFETCH(QList<int>, packetData);
    QFETCH(int, recordSize);
    QFETCH(int, wireSize);
    Setup setup;
    QVERIFY(setup.kit.isValid());
    const QString path = setup.addImage(QStringLiteral("Panel"), 7, width, height, areas);
    const QByteArray record = ImageRecordOf(7, path);
    QCOMPARE(record.size(), recordSize);

    TFPWdownloadimage dialog;
    DownloadImages(Ids({7}), true, dialog);

    const QList<KitEmulator::Frame> frames = setup.kit.frames();
    QCOMPARE(frames.size(), packetData.size());
    for (int p = 0; p < frames.size(); ++p) {
        // The first frame of a record has code 1 and every later frame has code 2. Each frame's
        // number word counts up from 0.
        QCOMPARE(frames[p].code, quint8(p == 0 ? 1 : 2));
        QCOMPARE(frames[p].data.size(), packetData[p]);
        QCOMPARE(Word(frames[p].data, 0), p);
    }
    // The total wire size checks the framing bytes, which the data sizes above do not cover.
    QCOMPARE(setup.kit.wire().size(), wireSize);
    QCOMPARE(setup.kit.images(), QList<QByteArray>{record});
    QCOMPARE(setup.kit.badFrames(), 0);
}

void TestDownloads::unacknowledgedPacketIsTriedFourTimes_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("refusing kit") << int(Mode::Refuse);
    QTest::newRow("corrupt replies") << int(Mode::CorruptChecksum);
    QTest::newRow("silent kit") << int(Mode::Silent);
}

// An unacknowledged packet is sent four times in all, identical each time, and then the image is
// abandoned. Only the refusing kit answers quickly, so only that case adds a second image. That
// image also fails, which gives 8 frames. The time bound keeps the slow cases from waiting past
// their four attempts.
void TestDownloads::unacknowledgedPacketIsTriedFourTimes()
{
    QFETCH(int, mode);
    Setup setup;
    QVERIFY(setup.kit.isValid());
    setup.kit.setMode(Mode(mode));
    setup.addImage(QStringLiteral("Start"), 3, 2, 2, 1);
    const bool quick = Mode(mode) == Mode::Refuse;   // waits of 2 s per attempt otherwise
    if (quick)
        setup.addImage(QStringLiteral("Next"), 4, 2, 2);

    TFPWdownloadimage dialog;
    QElapsedTimer clock;
    clock.start();
    DownloadImages(Ids({3, 4}), true, dialog);
    QVERIFY(clock.elapsed() < 20000);

    const QStringList failed{"Downloading Image: 3", "  File: Start.bmp", "  Converting BMP for Download",
                             "  Adding Areas  - Complete", "  Adding Image - Complete", "  Sending File",
                             "    Packet 0 - Failed", "    Retry Packet - Failed",
                             "    Retry Packet - Failed", "    Retry Packet - Failed"};
    const QStringList lines = LogLines(dialog);
    QCOMPARE(LinesOfItem(lines, QStringLiteral("Downloading Image: 3")), failed);

    // Every attempt is the same frame, byte for byte.
    const QList<KitEmulator::Frame> frames = setup.kit.frames();
    QCOMPARE(frames.size(), quick ? 8 : 4);
    for (int attempt = 1; attempt < 4; ++attempt) {
        QCOMPARE(frames[attempt].code, frames[0].code);
        QCOMPARE(frames[attempt].data, frames[0].data);
    }
    if (quick) {   // the run went on with the next image
        QVERIFY(lines.contains(QStringLiteral("Downloading Image: 4")));
        // Frame 4 is the first attempt for image 4: a new record starts again at code 1 and packet
        // 0.
        QCOMPARE(frames[4].code, quint8(1));
        QCOMPARE(Word(frames[4].data, 0), 0);   // fresh record, fresh numbering
    }
    QCOMPARE(setup.dialogs.messages, QStringList());
}

// The bitmap is replaced after the list was loaded, so image 1 is still listed. Its item ends on
// an error line, and image 2 is still sent.
void TestDownloads::brokenImageIsSkipped()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    setup.addImage(QStringLiteral("Broken"), 1, 2, 2);
    const QString good = setup.addImage(QStringLiteral("Good"), 2, 2, 2);
    // A bitmap of 32 bits per pixel cannot be sent.
    WriteBytes(setup.projectFolder + QStringLiteral("Broken.bmp"), Bmp24({{0, 0}}, false, 32));

    TFPWdownloadimage dialog;
    DownloadImages(Ids({1, 2}), true, dialog);

    QCOMPARE(setup.kit.images(), QList<QByteArray>{ImageRecordOf(2, good)});
    const QStringList broken = LinesOfItem(LogLines(dialog), QStringLiteral("Downloading Image: 1"));
    QVERIFY(!broken.isEmpty());
    QVERIFY2(broken.last().endsWith(QLatin1String(" - Error: File is no a 24-bit BMP")),
             qPrintable(broken.last()));
}

// With no ports listed and automatic port choice, the search finds nothing. Each command shows the
// one message and returns before showing the dialog or logging anything.
void TestDownloads::noKitShowsTheMessageOnly()
{
    Setup setup;
    setup.ports.list.clear();
    SelectedPort = AutoPort;
    setup.addImage(QStringLiteral("Start"), 3, 2, 2);

    TFPWdownloadimage dialog;
    bool everShown = false;
    Watcher watch([&] { everShown |= dialog.isVisible(); });
    DownloadImages(Ids({3}), true, dialog);
    DownloadFonts(-1, true, dialog);

    QCOMPARE(setup.dialogs.messages,
             QStringList({"Unable to find development kit", "Unable to find development kit"}));
    QVERIFY(!everShown);
    QCOMPARE(dialog.DownloadLog->count(), 0);
}

// The watcher cancels when the last log row is exactly "  Adding Image", meaning the image is
// still being built. It opens the details first, so the run waits for Exit, and then presses Exit.
// The cancelled item is marked, image 4 never starts, and no frame is sent.
void TestDownloads::cancelWhileBuildingWaitsForExit()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    setup.addImage(QStringLiteral("Start"), 3, 8, 8);
    setup.addImage(QStringLiteral("Later"), 4, 2, 2);

    TFPWdownloadimage dialog;
    bool cancelled = false;
    Watcher user([&] {
        const int rows = dialog.DownloadLog->count();
        if (!cancelled && rows > 0
            && dialog.DownloadLog->item(rows - 1)->text() == QLatin1String("  Adding Image")) {
            dialog.DetailsBtn->click();
            dialog.CancelBtn->click();
            cancelled = true;
        }
        if (dialog.isVisible() && dialog.CancelBtn->text() == QLatin1String("Exit"))
            dialog.CancelBtn->click();
    });
    DownloadImages(Ids({3, 4}), true, dialog);

    QVERIFY(cancelled);
    const QStringList lines = LogLines(dialog);
    QVERIFY(lines.contains(QStringLiteral("  Adding Image - Canceled")));
    QVERIFY(!lines.contains(QStringLiteral("Downloading Image: 4")));
    QCOMPARE(lines.last(), QStringLiteral("Downloading Images Finished, press Exit to close"));
    QVERIFY(setup.kit.frames().isEmpty());
    QVERIFY(!dialog.isVisible());
}

// The hanging-up kit makes the first packet fail and ends the whole run: image 4 never starts. The
// dialog closes on its own and the run stays within the time bound.
void TestDownloads::hangUpEndsTheImageRun()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    setup.kit.setMode(Mode::HangUp);
    setup.addImage(QStringLiteral("Start"), 3, 2, 2);
    setup.addImage(QStringLiteral("Later"), 4, 2, 2);

    TFPWdownloadimage dialog;
    QElapsedTimer clock;
    clock.start();
    DownloadImages(Ids({3, 4}), true, dialog);
    QVERIFY(clock.elapsed() < 10000);

    const QStringList lines = LogLines(dialog);
    QVERIFY(lines.contains(QStringLiteral("    Packet 0 - Failed")));
    QVERIFY(!lines.contains(QStringLiteral("Downloading Image: 4")));
    QVERIFY(!dialog.isVisible());
}

// A Cancel check runs what is pending and goes on: the builders poll once a
// row or glyph, and a check that slept would make building take seconds.
void TestDownloads::cancelChecksDoNotWait()
{
    // aboutToBlock fires whenever the event loop is about to sleep, so a count of zero shows that
    // the builders' cancel checks never blocked. A 40-row image gives the image builder many
    // checks.
    Setup setup;
    const QString path = setup.addImage(QStringLiteral("Tall"), 3, 4, 40, 1);
    setup.addFonts(1);
    TFPWdownloadimage dialog;
    dialog.ShowProgress();
    QCoreApplication::processEvents();

    int sleeps = 0;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    const auto counter = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] { ++sleeps; });
    QByteArray image;
    // Passing the dialog makes the builder poll its cancel state while building.
    QCOMPARE(BuildImageRecord(3, image, path, &dialog, PixelOrder::Rows), int(ImageRecordComplete));
    QByteArray font;
    QVERIFY(BuildFontRecord(1, font, FontList().at(0), &dialog));
    disconnect(counter);
    QCOMPARE(sleeps, 0);
}

// The main window's close ends every kit wait: the run stops at once, with
// no retries and no further images, and its window goes even with the log
// open.
void TestDownloads::closingTheProgramEndsTheRun()
{
    // The silent kit never answers, and its first received frame sets the terminating flag, as
    // closing the main window would. Exactly one frame and no Retry line show the wait ended at
    // once. Image 4 is never started, and the open log does not keep the dialog up.
    Setup setup;
    QVERIFY(setup.kit.isValid());
    setup.kit.setMode(Mode::Silent);
    setup.addImage(QStringLiteral("Start"), 3, 2, 2);
    setup.addImage(QStringLiteral("Later"), 4, 2, 2);
    connect(&setup.kit, &KitEmulator::frameReceived, [] { EventPump::SetTerminating(true); });

    TFPWdownloadimage dialog;
    Watcher user([&] {
        if (dialog.isVisible() && !dialog.DetailsShown())
            dialog.DetailsBtn->click();
    });
    DownloadImages(Ids({3, 4}), true, dialog);

    QCOMPARE(setup.kit.frames().size(), 1);
    const QStringList lines = LogLines(dialog);
    QVERIFY2(!lines.join(u'\n').contains(QLatin1String("Retry")), qPrintable(lines.join(u'\n')));
    QVERIFY(!lines.contains(QStringLiteral("Downloading Image: 4")));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(setup.dialogs.messages, QStringList());
}

void TestDownloads::areaOutsideThePictureGoesWithAWarning()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    // As after Replace with a smaller picture: the area keeps its old place.
    const QString path = WriteImage(setup.projectFolder, QStringLiteral("Shrunk"), 3,
                                    {{QStringLiteral("Ok"), 6, 0, 4, 2, 0}}, Bmp24({{0, 0}, {0, 0}}));
    ProjectImages.LoadImages(setup.projectFolder);
    setup.addImage(QStringLiteral("Later"), 4, 2, 2);

    TFPWdownloadimage dialog;
    DownloadImages(Ids({3, 4}), true, dialog);

    QCOMPARE(setup.kit.images().size(), 2);
    QCOMPARE(setup.kit.images().first(), ImageRecordOf(3, path));
    // Bytes 7 to 15 are the first area record after the 7-byte header. Its words are x, y, x + w −
    // 1 and y + h − 1: 6, 0, 6 + 4 − 1 = 9 and 0 + 2 − 1 = 1, followed by one zero byte.
    QCOMPARE(setup.kit.images().first().mid(7, 9), Words({6, 0, 9, 1}) + QByteArray(1, '\0'));
    QCOMPARE(LinesOfItem(LogLines(dialog), QStringLiteral("Downloading Image: 3")).mid(3, 2),
             QStringList({"  Adding Areas  - Complete - Warning: Area \"Ok\" (x 6, y 0, w 4, h 2) lies outside "
                          "the 2 x 2 picture",
                          "  Adding Image - Complete"}));
    QCOMPARE(setup.dialogs.messages, QStringList());
}

// Both files are spoiled after loading: one is cut to 20 bytes and one is deleted. Each gets an
// error on its File line and is skipped with no message box, and image 5 still reaches the kit.
void TestDownloads::imageThatCannotBeBuiltIsLoggedAndSkipped()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    setup.addImage(QStringLiteral("Cut"), 1, 2, 2);
    setup.addImage(QStringLiteral("Gone"), 2, 2, 2);
    const QString good = setup.addImage(QStringLiteral("Good"), 5, 2, 2);
    WriteBytes(setup.projectFolder + QStringLiteral("Cut.bmp"), Bmp24({{0, 0}}).left(20));
    QFile::remove(setup.projectFolder + QStringLiteral("Gone.bmp"));

    TFPWdownloadimage dialog;
    DownloadImages(Ids({1, 2, 5}), true, dialog);

    QCOMPARE(setup.kit.images(), QList<QByteArray>{ImageRecordOf(5, good)});
    const QStringList lines = LogLines(dialog);
    QCOMPARE(LinesOfItem(lines, QStringLiteral("Downloading Image: 1")).last(),
             QStringLiteral("  File: Cut.bmp - Error: The bitmap Cut.bmp is damaged: its header is cut short."));
    const QString gone = LinesOfItem(lines, QStringLiteral("Downloading Image: 2")).last();
    QVERIFY2(gone.startsWith(QLatin1String("  File: Gone.bmp - Error: Unable to read the bitmap ")), qPrintable(gone));
    QCOMPARE(setup.dialogs.messages, QStringList());
}

// The old 300.image is 5000 bytes, more than the new record, so matching the contents shows the
// file was replaced whole rather than overwritten from the start. The watcher opens the log and
// presses Exit, because a save run ends on "press Exit".
void TestDownloads::imagesToFilesReplaceOldRecords()
{
    Setup setup;
    const QString start = setup.addImage(QStringLiteral("Start"), 3, 4, 3, 1);
    const QString far = setup.addImage(QStringLiteral("Far"), 300, 2, 2);
    WriteBytes(setup.outputFolder + QStringLiteral("300.image"), QByteArray(5000, 'x'));
    setup.dialogs.folderAnswers.enqueue(setup.outputFolder);

    TFPWdownloadimage dialog;
    Watcher user([&] { OpenLogAndExit(dialog); });
    DownloadImages(Ids({3, 300}), false, dialog);

    QDir out(setup.outputFolder);
    QCOMPARE(out.entryList(QDir::Files, QDir::Name), QStringList({"3.image", "300.image"}));
    QFile three(out.filePath(QStringLiteral("3.image")));
    QVERIFY(three.open(QIODevice::ReadOnly));
    QCOMPARE(three.readAll(), ImageRecordOf(3, start));
    QFile threeHundred(out.filePath(QStringLiteral("300.image")));
    QVERIFY(threeHundred.open(QIODevice::ReadOnly));
    QCOMPARE(threeHundred.readAll(), ImageRecordOf(300, far));

    const QStringList lines = LogLines(dialog);
    // Far has no areas, so its item has no Adding Areas line. Saving logs "Saving File" where
    // sending logs packets.
    QCOMPARE(LinesOfItem(lines, QStringLiteral("Saving Image: 300")),
             QStringList({"Saving Image: 300", "  File: Far.bmp", "  Converting BMP for Download",
                          "  Adding Image - Complete",
                          "  Saving File - Complete"}));
    QCOMPARE(lines.last(), QStringLiteral("Saving Image Files Finished, press Exit to close"));
    QCOMPARE(setup.dialogs.asked.size(), 1);   // the folder, nothing else
    QVERIFY(setup.kit.wire().isEmpty());
}

// No folder answer is queued, so the folder question gets no folder. Nothing is written to either
// folder and the dialog never shows.
void TestDownloads::cancelledFolderWritesNothing()
{
    Setup setup;
    setup.addImage(QStringLiteral("Start"), 3, 2, 2);
    TFPWdownloadimage dialog;
    bool everShown = false;
    Watcher watch([&] { everShown |= dialog.isVisible(); });
    DownloadImages(Ids({3}), false, dialog);

    QCOMPARE(setup.dialogs.asked.size(), 1);
    QVERIFY(!everShown);
    QVERIFY(QDir(setup.outputFolder).entryList(QDir::Files).isEmpty());
    QVERIFY(QDir(setup.projectFolder).entryList({QStringLiteral("*.image")}, QDir::Files).isEmpty());
}

// The chosen folder's parents do not exist, so writing throws Error out of DownloadImages, and
// QFAIL catches a run that returns normally. The dialog is hidden by the time the exception
// arrives.
void TestDownloads::unwritableFolderIsAnError()
{
    Setup setup;
    setup.addImage(QStringLiteral("Start"), 3, 2, 2);
    setup.dialogs.folderAnswers.enqueue(setup.folders.path(QStringLiteral("missing/deeper/")));
    TFPWdownloadimage dialog;
    try {
        DownloadImages(Ids({3}), false, dialog);
        QFAIL("no error");
    } catch (const Error &error) {
        QVERIFY2(error.message().startsWith(QLatin1String("Unable to write to ")),
                 qPrintable(error.message()));
    }
    QVERIFY(!dialog.isVisible());
}

// An error that ends the run leaves the open log up until Exit, then the
// command ends with the error's message.
void TestDownloads::errorWithTheLogShownWaitsForExit()
{
    Setup setup;
    setup.addImage(QStringLiteral("Start"), 3, 2, 2);
    setup.dialogs.folderAnswers.enqueue(setup.folders.path(QStringLiteral("missing/deeper/")));
    TFPWdownloadimage dialog;
    bool exited = false;
    // Opens the log as soon as the dialog shows, so the error cannot close the dialog until Exit
    // is pressed. exited records that Exit was needed.
    Watcher user([&] {
        if (dialog.isVisible() && !dialog.DetailsShown())
            dialog.DetailsBtn->click();
        if (dialog.isVisible() && dialog.CancelBtn->text() == QLatin1String("Exit")) {
            exited = true;
            dialog.CancelBtn->click();
        }
    });
    QString message;
    try {
        DownloadImages(Ids({3}), false, dialog);
    } catch (const Error &error) {
        message = error.message();
    }
    QVERIFY2(message.startsWith(QLatin1String("Unable to write to ")), qPrintable(message));
    QVERIFY(exited);
    const QStringList lines = LogLines(dialog);
    // The error text is appended to the Saving File line, and the closing line still follows it.
    QCOMPARE(lines.mid(lines.size() - 2),
             QStringList({"  Saving File - Error: " + message, "Saving Image Files Finished, press Exit to close"}));
    QVERIFY(!dialog.isVisible());
}

// Passing -1 downloads every font in the list. A font record starts with frame code 3. The index
// field shows the one-based number, and the file field shows the font's description in place of a
// file name.
void TestDownloads::fontsReachTheKit()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    setup.addFonts(2);

    TFPWdownloadimage dialog;
    DownloadFonts(-1, true, dialog);

    QCOMPARE(setup.kit.images(), QList<QByteArray>({FontRecordOf(0), FontRecordOf(1)}));
    QCOMPARE(setup.kit.frames().first().code, quint8(3));
    const QString second = FontList().at(1).Description();
    QCOMPARE(LinesOfItem(LogLines(dialog), QStringLiteral("Downloading Font: 2")).mid(0, 5),
             QStringList({"Downloading Font: 2", "  Font: " + second,
                          "  Converting Font for Download - Complete", "  Sending Font",
                          "    Packet 0 - Success"}));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Download Font"));
    QCOMPARE(dialog.ImageIndex->text(), QStringLiteral("2"));
    QCOMPARE(dialog.ImageFile->text(), second);
}

// The hanging-up kit ends the font run with a Disconnected line, and the second font never starts.
void TestDownloads::hangUpEndsTheFontRunDisconnected()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    setup.kit.setMode(Mode::HangUp);
    setup.addFonts(2);

    TFPWdownloadimage dialog;
    DownloadFonts(-1, true, dialog);

    const QStringList lines = LogLines(dialog);
    QVERIFY2(lines.last().endsWith(QLatin1String(" - Disconnected")), qPrintable(lines.join('\n')));
    QVERIFY(!lines.contains(QStringLiteral("Downloading Font: 2")));
}

// With an empty font list nothing is sent and the dialog never shows. The port is still opened and
// closed, which is checked by opening the slave again.
void TestDownloads::noFontsOpensAndClosesThePort()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    TFPWdownloadimage dialog;
    bool everShown = false;
    Watcher watch([&] { everShown |= dialog.isVisible(); });
    DownloadFonts(-1, true, dialog);

    QVERIFY(!everShown);
    QVERIFY(setup.kit.wire().isEmpty());
    QCOMPARE(setup.dialogs.messages, QStringList());
    // The port was let go: it opens again at once.
    SerialKitPort port;
    QVERIFY(port.open(setup.kit.slavePath(), DefaultKitBaud));
}

// Position 2 saves the third font as 3.font. It replaces a 100000-byte file, and no other file is
// written. A single-font save logs "Font: 3" and "Converting Font for Saving" in place of the run
// headings.
void TestDownloads::oneFontToFile()
{
    Setup setup;
    setup.addFonts(3);
    WriteBytes(setup.outputFolder + QStringLiteral("3.font"), QByteArray(100000, 'x'));
    setup.dialogs.folderAnswers.enqueue(setup.outputFolder);

    TFPWdownloadimage dialog;
    DownloadFonts(2, false, dialog);

    QCOMPARE(QDir(setup.outputFolder).entryList(QDir::Files), QStringList{"3.font"});
    QFile file(setup.outputFolder + QStringLiteral("3.font"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), FontRecordOf(2));
    QCOMPARE(LogLines(dialog),
             QStringList({"Font: 3", "  Font Name: " + FontList().at(2).Description(),
                          "  Converting Font for Saving - Complete", "  Saving Font - Complete"}));
}

// Even with no fonts to save, the folder is asked for once, and then nothing is written and the
// dialog never shows.
void TestDownloads::noFontsToFilesStillAsksTheFolder()
{
    Setup setup;
    setup.dialogs.folderAnswers.enqueue(setup.outputFolder);
    TFPWdownloadimage dialog;
    bool everShown = false;
    Watcher watch([&] { everShown |= dialog.isVisible(); });
    DownloadFonts(-1, false, dialog);

    QCOMPARE(setup.dialogs.asked.size(), 1);
    QVERIFY(!everShown);
    QVERIFY(QDir(setup.outputFolder).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(TestDownloads)
#include "tst_downloads.moc"
