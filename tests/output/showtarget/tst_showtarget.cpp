/*
 * Checks ShowOnTarget, which sends one display-image frame over a serial port for an image file or
 * for each instance of a window file. The kit is played by KitEmulator, listed in a fake port list
 * under a fixed port number. Setup sets the project folder, port and baud globals and writes .img
 * and .win files. shownData picks out the frames with code 5. The tests cover exact frame bytes
 * and reading IDs and positions from files. They also cover error dialogs for refused, corrupted,
 * silent or vanished replies, timing of waits, restoring an earlier port handler, ignoring stale
 * replies, and stopping when the program ends. Each show closes the port it opened.
 */
#include "ComChoice.h"
#include "EventPump.h"
#include "FakeSerialPorts.h"
#include "IniFile.h"
#include "KitEmulator.h"
#include "KitPort.h"
#include "ProjectSettings.h"
#include "ScriptedDialogs.h"
#include "ShowOnTarget.h"
#include "TestFolders.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace pw;

namespace {

// This number is both listed for the emulator's port and chosen as SelectedPort, so the show finds
// the kit.
constexpr int KitPortNumber = 37;

struct Placement {
    int imageId;
    int x;
    int y;
};

// Low byte first; bits above 16 are dropped, so -1 gives ff ff.
QByteArray le16(int value)
{
    QByteArray bytes;
    bytes.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
    return bytes;
}

// The 6-byte payload of a display frame: image ID, x and y.
QByteArray displayData(int id, int x, int y) { return le16(id) + le16(x) + le16(y); }

// A project folder, its port choice and the kit emulator listed as its port.
struct Setup {
    test::TestFolders folders;
    test::ScriptedDialogs dialogs;
    FakeSerialPorts ports;
    KitEmulator kit;
    SerialKitPort port;
    // The folders member is declared before this one, so it exists when the folder is made.
    QString projectFolder = folders.makeFolder(QStringLiteral("project"));

    Setup()
    {
        // ShowOnTarget reads these globals; the destructor clears the folder so no later test
        // writes into a removed directory.
        ProjectIniFolder = projectFolder;
        ports.list = {FakeSerialPorts::port(QStringLiteral("ttyUSB4"), KitPortNumber, kit.slavePath())};
        SelectedPort = KitPortNumber;
        SelectedBaud = 115200;
    }
    ~Setup() { ProjectIniFolder.clear(); }

    QString writeImage(const QString &title, const QString &index)
    {
        // Only the .img file is written; the returned bitmap path shares its title, and the test
        // passes that path to the show.
        const QString bitmap = projectFolder + title + QStringLiteral(".bmp");
        IniFile ini(projectFolder + title + QStringLiteral(".img"));
        ini.writeInteger(QStringLiteral("Image"), QStringLiteral("Width"), 10);
        // A null index leaves the key out, for the "missing" case.
        if (!index.isNull())
            ini.writeString(QStringLiteral("Image"), QStringLiteral("Index"), index);
        return bitmap;
    }

    QString writeWindow(const QList<Placement> &instances)
    {
        const QString path = projectFolder + QStringLiteral("Main.win");
        IniFile ini(path);
        ini.writeInteger(QStringLiteral("Window"), QStringLiteral("Index"), 0);
        const QString images = QStringLiteral("images");
        ini.writeInteger(images, QStringLiteral("count"), int(instances.size()));
        // Instance keys are numbered from 1 (name1, x1 and so on).
        for (int i = 0; i < instances.size(); ++i) {
            const QString n = QString::number(i + 1);
            ini.writeString(images, QStringLiteral("name") + n, QStringLiteral("Pic_") + n);
            ini.writeString(images, QStringLiteral("file") + n, QStringLiteral("Pic"));
            ini.writeInteger(images, QStringLiteral("index") + n, instances[i].imageId);
            ini.writeInteger(images, QStringLiteral("x") + n, instances[i].x);
            ini.writeInteger(images, QStringLiteral("y") + n, instances[i].y);
        }
        return path;
    }

    QList<QByteArray> shownData() const
    {
        QList<QByteArray> shown;
        for (const KitEmulator::Frame &frame : kit.frames()) {
            // Code 5 is the display frame, as in the aa 05 frames below.
            if (frame.code == 5)
                shown.append(frame.data);
        }
        return shown;
    }
};

} // namespace

class TestShowTarget : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { EventPump::SetTerminating(false); }
    void frameBytes_data();
    void frameBytes();
    void imageIdOfImageFile_data();
    void imageIdOfImageFile();
    void windowEntriesFollowTheInstanceRows();
    void imageIsShownAtTheTopLeft();
    void windowInstancesAreShownInOrder();
    void windowWithoutInstancesOpensAndClosesThePort();
    void kitFailures_data();
    void kitFailures();
    void silentKitWaitsOnceForEveryInstance();
    void noKitTellsSoAndSendsNothing();
    void earlierPortHandlerIsPutBack();
    void replyLeftFromBeforeIsNotTaken();
    void replyInALongBurstIsTaken();
    void closingTheProgramEndsTheShowQuietly();
};

void TestShowTarget::frameBytes_data()
{
    QTest::addColumn<int>("imageId");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QByteArray>("frame");
    // A frame is the start byte aa, code 05, length 6 as two bytes low first, the six data bytes,
    // and one trailing check byte from DisplayImageFrame.
    QTest::newRow("image at the corner")
        << 3 << 0 << 0 << QByteArray::fromHex("aa050600030000000000" "0e");
    QTest::newRow("placed instance")
        << 0x0102 << 0x0140 << 0x00F0 << QByteArray::fromHex("aa05060002014001f000" "3f");
    QTest::newRow("missing values go out as 0xFFFF")
        << -1 << -1 << -1 << QByteArray::fromHex("aa050600ffffffffffff" "05");
    // 1023 is 0x03FF (ff 03), 0x12345 keeps 0x2345 (45 23), and -2 becomes fe ff.
    QTest::newRow("only the low 16 bits")
        << 1023 << 0x12345 << -2 << QByteArray::fromHex("aa050600ff034523feff" "72");
}

void TestShowTarget::frameBytes()
{
    QFETCH(int, imageId);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QByteArray, frame);
    QCOMPARE(DisplayImageFrame({imageId, x, y}).toHex(), frame.toHex());
}

void TestShowTarget::imageIdOfImageFile_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<int>("imageId");
    QTest::newRow("stored") << "7" << 7;
    // A hex string is read as its value, while a missing or non-numeric index gives -1; the entry
    // is always placed at 0, 0.
    QTest::newRow("hexadecimal") << "0x10" << 16;
    QTest::newRow("missing") << QString() << -1;
    QTest::newRow("not a number") << "seven" << -1;
}

void TestShowTarget::imageIdOfImageFile()
{
    QFETCH(QString, index);
    QFETCH(int, imageId);
    Setup setup;
    const ShowEntry entry = ImageShowEntry(setup.writeImage(QStringLiteral("Logo"), index));
    QCOMPARE(entry.imageId, imageId);
    QCOMPARE(entry.x, 0);
    QCOMPARE(entry.y, 0);
}

void TestShowTarget::windowEntriesFollowTheInstanceRows()
{
    Setup setup;
    const QString window = setup.writeWindow({{4, 10, 20}, {9, 30, 40}});
    // Three entries are asked of a file holding two instance rows.
    const QList<ShowEntry> entries = WindowShowEntries(window, 3);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].imageId, 4);
    QCOMPARE(entries[1].x, 30);
    QCOMPARE(entries[1].y, 40);
    // A row the file does not hold reads as missing keys.
    QCOMPARE(entries[2].imageId, -1);
    QCOMPARE(entries[2].x, -1);
    QCOMPARE(entries[2].y, -1);
    // A count of 0 gives no entries even though the file holds rows.
    QVERIFY(WindowShowEntries(window, 0).isEmpty());
}

void TestShowTarget::imageIsShownAtTheTopLeft()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    ShowOnTarget(setup.port, setup.writeImage(QStringLiteral("Logo"), QStringLiteral("12")), false);
    QCOMPARE(setup.dialogs.messages, QStringList());
    // One frame for ID 12 (0x0c) at 0, 0 is the entire wire traffic.
    QCOMPARE(setup.kit.wire().toHex(), QByteArray::fromHex("aa0506000c0000000000" "17").toHex());
    QVERIFY(!setup.port.isOpen());
}

void TestShowTarget::windowInstancesAreShownInOrder()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    const QString window = setup.writeWindow({{2, 0, 0}, {5, 100, 60}, {2, 200, 120}});
    ShowOnTarget(setup.port, window, true, 3);
    QCOMPARE(setup.dialogs.messages, QStringList());
    const QList<QByteArray> expected = {displayData(2, 0, 0), displayData(5, 100, 60),
                                        displayData(2, 200, 120)};
    QCOMPARE(setup.shownData(), expected);
    QCOMPARE(setup.kit.frames().size(), 3);   // nothing else, no clearing first
    QVERIFY(!setup.port.isOpen());
}

void TestShowTarget::windowWithoutInstancesOpensAndClosesThePort()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    // With no baud chosen, opening the port must pick the default rate.
    SelectedBaud = NoBaudChosen;
    ShowOnTarget(setup.port, setup.writeWindow({}), true, 0);
    QCOMPARE(setup.dialogs.messages, QStringList());
    QVERIFY(setup.kit.wire().isEmpty());
    QVERIFY(!setup.port.isOpen());
    // The port was opened: the default rate was chosen and stored.
    QCOMPARE(SelectedBaud, DefaultKitBaud);
    QCOMPARE(ReadComBaud(), DefaultKitBaud);
}

void TestShowTarget::kitFailures_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("messages");
    const QString timeout = QStringLiteral("Timeout Waiting for Response");
    const QString disconnected = QStringLiteral("ComPort Disconnected");
    // Each of the two instances times out separately and gets its own message.
    QTest::newRow("refused") << int(KitEmulator::Mode::Refuse) << QStringList{timeout, timeout};
    // A reply with a bad check byte is not accepted, so it too ends in a timeout.
    QTest::newRow("bad checksum") << int(KitEmulator::Mode::CorruptChecksum) << QStringList{timeout, timeout};
    QTest::newRow("bad checksum, then the reply")
        << int(KitEmulator::Mode::CorruptThenAnswer) << QStringList();
    // Read as a frame start, the stray byte takes the reply's first bytes for
    // a length no reply has; the reply is found behind it.
    QTest::newRow("stray start byte, then the reply") << -1 << QStringList();
    // A dead port stays dead: every later image gets the same message.
    QTest::newRow("hung up") << int(KitEmulator::Mode::HangUp) << QStringList{disconnected, disconnected};
}

void TestShowTarget::kitFailures()
{
    QFETCH(int, mode);
    QFETCH(QStringList, messages);
    Setup setup;
    QVERIFY(setup.kit.isValid());
    // -1 in the data row stands for sending a single stray 0xAA before the reply, instead of
    // setting a mode.
    if (mode < 0)
        setup.kit.setNoise(QByteArray(1, char(0xAA)));
    else
        setup.kit.setMode(KitEmulator::Mode(mode));
    const QString window = setup.writeWindow({{1, 0, 0}, {2, 50, 50}});
    QElapsedTimer clock;
    clock.start();
    ShowOnTarget(setup.port, window, true, 2);
    QCOMPARE(setup.dialogs.messages, messages);
    QVERIFY(!setup.port.isOpen());
    // Allows at most two full waits of about 2050 ms each, plus 3 s of slack.
    QVERIFY(clock.elapsed() < 2 * 2050 + 3000);
}

void TestShowTarget::silentKitWaitsOnceForEveryInstance()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    setup.kit.setMode(KitEmulator::Mode::Silent);
    const QString window = setup.writeWindow({{1, 0, 0}, {2, 10, 10}, {3, 20, 20}});
    QElapsedTimer clock;
    clock.start();
    ShowOnTarget(setup.port, window, true, 3);
    const qint64 elapsed = clock.elapsed();
    const QString timeout = QStringLiteral("Timeout Waiting for Response");
    QCOMPARE(setup.dialogs.messages, (QStringList{timeout, timeout, timeout}));
    // Each image still went out, each after the previous one's full wait.
    QCOMPARE(setup.shownData().size(), 3);
    // Three instances with three full waits take at least 6150 ms, and less than 8150.
    QVERIFY2(elapsed >= 3 * 2050 && elapsed < 3 * 2050 + 2000, qPrintable(QString::number(elapsed)));
}

void TestShowTarget::noKitTellsSoAndSendsNothing()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    setup.ports.list.clear();
    // With no ports listed and automatic port choice, the kit cannot be found.
    SelectedPort = AutoPort;
    ShowOnTarget(setup.port, setup.writeImage(QStringLiteral("Logo"), QStringLiteral("1")), false);
    QCOMPARE(setup.dialogs.messages, QStringList{QStringLiteral("Unable to find development kit")});
    QVERIFY(setup.kit.wire().isEmpty());
    QVERIFY(!setup.port.isOpen());
}

void TestShowTarget::earlierPortHandlerIsPutBack()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    int seen = 0;
    // The earlier handler has no downloader; it must be put back as it was and still receive the
    // reply's bytes.
    setup.port.setOnTriggerAvail({[&seen](KitPort &, int count) { seen += count; }, nullptr});
    ShowOnTarget(setup.port, setup.writeImage(QStringLiteral("Logo"), QStringLiteral("1")), false);
    QCOMPARE(setup.dialogs.messages, QStringList());
    QVERIFY(setup.port.onTriggerAvail());
    QVERIFY(!setup.port.onTriggerAvail().downloader);
    QVERIFY(seen > 0);   // the reply went past the earlier handler too
}

// A refusal the kit sent while the port was closed is not this show's reply.
void TestShowTarget::replyLeftFromBeforeIsNotTaken()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    // A refusal frame (code 0x15) is queued before the show opens the port.
    setup.kit.sendRaw(KitEmulator::frame(0x15, {}));
    ShowOnTarget(setup.port, setup.writeImage(QStringLiteral("Logo"), QStringLiteral("1")), false);
    QCOMPARE(setup.dialogs.messages, QStringList());
    QCOMPARE(setup.shownData(), QList<QByteArray>{displayData(1, 0, 0)});
}

// The reply comes with more bytes behind it than the ring starts with, all
// in one read: none of them is lost, so the reply is taken.
void TestShowTarget::replyInALongBurstIsTaken()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    // The reply frame is followed by 300 filler bytes, all arriving in one read.
    setup.kit.setReplyBytes(5, KitEmulator::frame(0x05, le16(0x0100)) + QByteArray(300, '\x11'));
    ShowOnTarget(setup.port, setup.writeImage(QStringLiteral("Logo"), QStringLiteral("1")), false);
    QCOMPARE(setup.dialogs.messages, QStringList());
    QCOMPARE(setup.shownData(), QList<QByteArray>{displayData(1, 0, 0)});
}

void TestShowTarget::closingTheProgramEndsTheShowQuietly()
{
    Setup setup;
    QVERIFY(setup.kit.isValid());
    setup.kit.setMode(KitEmulator::Mode::Silent);
    // The first frame the kit receives sets the program's terminating flag, so the show stops
    // after one image, shows no dialog and closes the port; cleanup clears the flag afterwards.
    QObject::connect(&setup.kit, &KitEmulator::frameReceived, [] { EventPump::SetTerminating(true); });
    ShowOnTarget(setup.port, setup.writeWindow({{1, 0, 0}, {2, 10, 10}, {3, 20, 20}}), true, 3);
    QCOMPARE(setup.dialogs.messages, QStringList());
    QCOMPARE(setup.shownData().size(), 1);
    QVERIFY(!setup.port.isOpen());
}

QTEST_GUILESS_MAIN(TestShowTarget)
#include "tst_showtarget.moc"
