/*
 * Runs TvelkDownloader over a real serial port opened on the KitEmulator's slave path, then checks
 * each call's result, elapsed time and what the emulator saw on its wire. Each test builds its own
 * Link, so no emulator state carries from one test to the next. Waits are driven through
 * EventPump::PumpOnce, and the timing checks are measured against TvelkDownloader::ReplyTimeoutMs.
 * Some tests set the global terminating flag, so cleanup must clear it before the next test
 * starts.
 */
#include "EventPump.h"
#include "KitEmulator.h"
#include "KitFrame.h"
#include "KitMessages.h"
#include "KitPort.h"
#include "TvelkDownloader.h"

#include <QtTest>

#include <memory>

using namespace pw;
using namespace pw::KitFrame;

namespace {

// The kit operation's set-up: the real serial code on the emulator's port.
struct Link {
    KitEmulator kit;
    SerialKitPort port;
    std::unique_ptr<TvelkDownloader> downloader;

    bool open()
    {
        // Fails without building a downloader when the emulator has no usable slave end or the
        // port won't open at 115200 baud.
        if (!kit.isValid() || !port.open(kit.slavePath(), 115200))
            return false;
        // The downloader is built on the already opened port and then hooked to it; the destructor
        // undoes these steps in reverse.
        downloader = std::make_unique<TvelkDownloader>(port);
        downloader->HookPort();
        return true;
    }
    ~Link()
    {
        downloader->UnhookPort();
        port.close();
    }
};

// Packs each 16-bit value low byte first, giving six bytes; for example (3, 0, 0) becomes 03 00 00
// 00 00 00.
QByteArray displayImageData(quint16 id, quint16 x, quint16 y)
{
    QByteArray data;
    for (quint16 v : {id, x, y})
        data.append(char(v & 0xFF)).append(char(v >> 8));
    return data;
}

// Busy-pumps events for the given time with no sleep, so bytes queued by PostCommand get written
// and the emulator's replies get read.
void pumpFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        EventPump::PumpOnce();
}

} // namespace

class TestSerial : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so a raised terminating flag can't cut short the waits of
    // the next test.
    void cleanup() { EventPump::SetTerminating(false); }

    void ackLeavesTheFrameForARetry();
    void displayImageHandsBackTheHandle();
    void sendCommandPutsTheReplyDataFirst();
    void failedReplies_data();
    void failedReplies();
    void slowReplyWithinTheByteGapArrives();
    void hangUpMarksThePortFailed();
    void postCommandDoesNotWait();
    void touchEventsReachThePoller();
    void terminatingEndsTheWait();
    void packetRoundTrip();
    void sendCommandKeepsTheWholeReply();
    void bytesSentWhileClosedAreNotReadAsReplies();
    void overLongFrameBeforeTheReplyIsSkipped();
    void endlessNoiseEndsTheWait();
    void stopEndsTheWaitAtOnce_data();
    void stopEndsTheWaitAtOnce();
};

void TestSerial::ackLeavesTheFrameForARetry()
{
    Link link;
    QVERIFY(link.open());
    QByteArray payload = QByteArray::fromHex("0000") + QByteArray(9, 'r');
    const QByteArray sent = Build(CmdImageFirstPacket, payload, PacketBufferSize);
    QByteArray frame = sent;
    // The buffer gets full packet capacity while len keeps the sent size; the checks below show an
    // ACK leaves both untouched, so the same frame can be sent again.
    frame.resize(PacketBufferSize);
    int len = int(sent.size());

    QCOMPARE(link.downloader->TransferFrame(frame, len), quint8(StatusAck));
    QCOMPARE(len, int(sent.size()));
    QCOMPARE(frame.left(len), sent);
    QCOMPARE(link.kit.wire(), sent);
    QCOMPARE(sent.size(), 17);   // 16-byte frame and its pad
    QVERIFY(!link.downloader->PortFailed());
}

void TestSerial::displayImageHandsBackTheHandle()
{
    Link link;
    QVERIFY(link.open());
    // Stray bytes come ahead of the reply and must be skipped while it is searched for.
    link.kit.setNoise(QByteArray::fromHex("00ff13"));
    QByteArray frame = Build(CmdDisplayImage, displayImageData(3, 0, 0));
    // Six data bytes give an 11-byte frame.
    QCOMPARE(frame.size(), 11);
    int len = int(frame.size());

    // On a data reply, TransferFrame overwrites the front of frame with the reply's data and sets
    // len to its size, here 4.
    QCOMPARE(link.downloader->TransferFrame(frame, len), quint8(StatusDisplayImage));
    QCOMPARE(len, 4);
    QCOMPARE(frame.left(4), QByteArray::fromHex("02000001"));
    // Only one frame reached the kit, so the noise caused no resend.
    QCOMPARE(link.kit.frames().size(), 1);
    QCOMPARE(link.kit.frames().at(0).data, displayImageData(3, 0, 0));
}

void TestSerial::sendCommandPutsTheReplyDataFirst()
{
    Link link;
    QVERIFY(link.open());
    QByteArray data = QByteArray::fromHex("0700");
    // The reply's data is written back into data in place of what was sent.
    QCOMPARE(link.downloader->SendCommand(CmdGetImageHandle, data, 2, true),
             quint8(StatusImageHandle));
    QCOMPARE(data, QByteArray::fromHex("0702"));
    QCOMPARE(link.kit.wire(), QByteArray::fromHex("aa0d0200070016"));
}

void TestSerial::failedReplies_data()
{
    // Each row gives the emulator mode, the expected status, whether the call must wait out the
    // full time-out, and the message a caller would show.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("timesOut");
    QTest::addColumn<QString>("message");

    // A NAK comes back quickly, yet a caller still gets the time-out text because the port has not
    // failed.
    QTest::newRow("refused") << int(KitEmulator::Mode::Refuse) << int(StatusNak) << false
                             << "Timeout Waiting for Response";
    QTest::newRow("silent") << int(KitEmulator::Mode::Silent) << int(ResultNoReply) << true
                            << "Timeout Waiting for Response";
    QTest::newRow("bad checksum") << int(KitEmulator::Mode::CorruptChecksum)
                                  << int(ResultNoReply) << true << "Timeout Waiting for Response";
    QTest::newRow("bad checksum, then good")
        << int(KitEmulator::Mode::CorruptThenAnswer) << int(StatusDisplayImage) << false << "";
}

// What a caller of the display command ends up showing for each answer.
void TestSerial::failedReplies()
{
    QFETCH(int, mode);
    QFETCH(int, expected);
    QFETCH(bool, timesOut);
    QFETCH(QString, message);

    Link link;
    QVERIFY(link.open());
    link.kit.setMode(KitEmulator::Mode(mode));
    QByteArray frame = Build(CmdDisplayImage, displayImageData(0xFFFF, 10, 20));
    const QByteArray sent = frame;
    int len = int(frame.size());

    QElapsedTimer clock;
    clock.start();
    const quint8 result = link.downloader->TransferFrame(frame, len);
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(int(result), expected);
    // A timed-out call takes at least ReplyTimeoutMs but well under 3 s, and it leaves the frame
    // exactly as it was sent.
    if (timesOut) {
        QVERIFY2(elapsed >= TvelkDownloader::ReplyTimeoutMs && elapsed < 3000,
                 qPrintable(QString::number(elapsed)));
        QCOMPARE(frame, sent);
    } else {
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
    }
    QVERIFY(!link.downloader->PortFailed());
    // The message is checked only for failed calls, and it depends on nothing but the port-failed
    // mark.
    if (result != StatusDisplayImage)
        QCOMPARE(KitNoReplyMessage(link.downloader->PortFailed()), message);
}

// The time-out runs from the last byte, not from the start of the reply.
void TestSerial::slowReplyWithinTheByteGapArrives()
{
    Link link;
    QVERIFY(link.open());
    link.kit.setByteGapMs(700);
    QByteArray frame = Build(CmdImageFirstPacket, QByteArray::fromHex("0000aa"), PacketBufferSize);
    int len = int(frame.size());
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(link.downloader->TransferFrame(frame, len), quint8(StatusAck));
    // A total time above one time-out proves the reply as a whole took longer than ReplyTimeoutMs
    // and still counted.
    QVERIFY2(clock.elapsed() > TvelkDownloader::ReplyTimeoutMs,
             qPrintable(QString::number(clock.elapsed())));
}

void TestSerial::hangUpMarksThePortFailed()
{
    Link link;
    QVERIFY(link.open());
    // A hang-up is noticed before the time-out runs out; it sets the port-failed mark and changes
    // the message.
    link.kit.setMode(KitEmulator::Mode::HangUp);
    QByteArray frame = Build(CmdDisplayImage, displayImageData(1, 0, 0));
    int len = int(frame.size());

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(link.downloader->TransferFrame(frame, len), quint8(ResultNoReply));
    QVERIFY2(clock.elapsed() < TvelkDownloader::ReplyTimeoutMs,
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY(link.downloader->PortFailed());
    QCOMPARE(KitNoReplyMessage(link.downloader->PortFailed()), QString("ComPort Disconnected"));

    // Later calls on the dead port return at once and keep the mark.
    clock.restart();
    // Posting on the dead port must not block either.
    link.downloader->PostCommand(CmdSimulationMode, QByteArray(1, '\0'), 1);
    QCOMPARE(link.downloader->TransferFrame(frame, len), quint8(ResultNoReply));
    QVERIFY(clock.elapsed() < 500);
    QVERIFY(link.downloader->PortFailed());
}

void TestSerial::postCommandDoesNotWait()
{
    Link link;
    QVERIFY(link.open());
    QElapsedTimer clock;
    clock.start();
    // Both posts return almost at once, and their bytes go out only when events are pumped
    // afterwards.
    link.downloader->PostCommand(CmdSimulationMode, QByteArray::fromHex("01"), 1);
    link.downloader->PostCommand(CmdClearScreen, QByteArray::fromHex("0000"), 2);
    QVERIFY(clock.elapsed() < 1000);
    pumpFor(100);
    // fromHex skips the space, so the wire must hold the two frames in the order they were posted.
    QCOMPARE(link.kit.wire(), QByteArray::fromHex("aa0c0100010e00 aa08020000000a"));
}

void TestSerial::touchEventsReachThePoller()
{
    Link link;
    QVERIFY(link.open());
    // Reply collection is set up before any touch is sent, so both unsolicited frames can be
    // picked up by polling.
    link.downloader->CreateRxData();
    link.kit.sendTouch(0x0102, 3, 0);
    link.kit.sendTouch(0x0102, 4, 1);

    QList<QByteArray> replies;
    QElapsedTimer clock;
    clock.start();
    // Each pass pumps events, polls, and takes at most one ready reply; the loop gives up after 2
    // s, which makes the comparison below fail rather than hang.
    while (replies.size() < 2 && clock.elapsed() < 2000) {
        EventPump::PumpOnce();
        link.downloader->PollReply();
        if (link.downloader->ReplyReady()) {
            QByteArray data;
            int len = 0;
            QCOMPARE(link.downloader->TakeReply(data, len), quint8(StatusTouchEvent));
            replies.append(data.left(len));
        }
    }
    QCOMPARE(replies, (QList<QByteArray>{QByteArray::fromHex("02010300"),
                                          QByteArray::fromHex("02010401")}));
}

void TestSerial::terminatingEndsTheWait()
{
    Link link;
    QVERIFY(link.open());
    link.kit.setMode(KitEmulator::Mode::Silent);
    // The timer can only fire inside TransferFrame's wait, so this depends on that wait pumping
    // events; ending the wait this way must not mark the port failed.
    QTimer::singleShot(200, [] { EventPump::SetTerminating(true); });
    QByteArray frame = Build(CmdDisplayImage, displayImageData(1, 0, 0));
    int len = int(frame.size());
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(link.downloader->TransferFrame(frame, len), quint8(ResultNoReply));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!link.downloader->PortFailed());
}

// Full-size packets through the real port: the drain wait lets them out
// whole and the kit acknowledges each.
void TestSerial::packetRoundTrip()
{
    Link link;
    QVERIFY(link.open());
    QByteArray record;
    // A 2045-byte record with a varied byte pattern, so a dropped, doubled or misplaced byte
    // changes the reassembled image.
    for (int i = 0; i < 2044 + 1; ++i)
        record.append(char(i * 7));
    quint16 number = 0;
    // Each packet carries up to MaxPacketData - 2 record bytes; the first uses CmdImageFirstPacket
    // and the rest CmdImageNextPacket.
    for (int at = 0; at < record.size(); at += MaxPacketData - 2, ++number) {
        const QByteArray chunk = record.mid(at, MaxPacketData - 2);
        QByteArray frame = Build(number == 0 ? CmdImageFirstPacket : CmdImageNextPacket,
                                 QByteArray(1, char(number)) + '\0' + chunk, PacketBufferSize);
        int len = int(frame.size());
        QCOMPARE(link.downloader->TransferFrame(frame, len), quint8(StatusAck));
    }
    QCOMPARE(number, quint16(3));
    // The kit must rebuild exactly one image equal to the record, with no frame rejected.
    QCOMPARE(link.kit.images(), QList<QByteArray>{record});
    QCOMPARE(link.kit.badFrames(), 0);
}

// The reply's data may be longer than the command that asked for it.
void TestSerial::sendCommandKeepsTheWholeReply()
{
    Link link;
    QVERIFY(link.open());
    QByteArray reply;
    for (int i = 0; i < 100; ++i)   // far more than the 8-byte command
        reply.append(char(i * 3));
    link.kit.setReply(CmdGetImageHandle, StatusImageHandle, reply);
    QByteArray data = QByteArray::fromHex("0700");
    QCOMPARE(link.downloader->SendCommand(CmdGetImageHandle, data, 2, true), quint8(StatusImageHandle));
    // data grows from two bytes to the full 100-byte reply, not just to the size of the request.
    QCOMPARE(data, reply);
}

// What the kit said while nobody listened is no answer to the next command.
void TestSerial::bytesSentWhileClosedAreNotReadAsReplies()
{
    Link link;
    QVERIFY(link.kit.isValid());
    // An ACK frame and a NAK frame are sent before the port is opened.
    link.kit.sendRaw(KitEmulator::frame(StatusAck, {}) + KitEmulator::frame(StatusNak, {}));
    QVERIFY(link.open());
    QByteArray frame = Build(CmdDisplayImage, displayImageData(3, 0, 0));
    int len = int(frame.size());
    // The answer is the reply to this command, not the stale ACK, and only one frame was sent.
    QCOMPARE(link.downloader->TransferFrame(frame, len), quint8(StatusDisplayImage));
    QCOMPARE(link.kit.frames().size(), 1);
}

// A frame longer than the kit sends is dropped at its length; the reply
// behind its data is still taken.
void TestSerial::overLongFrameBeforeTheReplyIsSkipped()
{
    Link link;
    QVERIFY(link.open());
    link.kit.setNoise(KitEmulator::frame(StatusTouchEvent, QByteArray(300, '\x11')));
    QByteArray frame = Build(CmdDisplayImage, displayImageData(3, 0, 0));
    int len = int(frame.size());
    QCOMPARE(link.downloader->TransferFrame(frame, len), quint8(StatusDisplayImage));
    // Same reply data as when there is no noise, so skipping the long frame lost none of the
    // reply.
    QCOMPARE(frame.left(len), QByteArray::fromHex("02000001"));
}

// Each stray byte gives the reply more time, but not without end: the wait
// gives up while the noise still goes on.
void TestSerial::endlessNoiseEndsTheWait()
{
    Link link;
    QVERIFY(link.open());
    link.kit.setMode(KitEmulator::Mode::Silent);
    link.kit.startBabbling(QByteArray::fromHex("13aa00"), 100);
    QByteArray frame = Build(CmdDisplayImage, displayImageData(3, 0, 0));
    int len = int(frame.size());
    // The call gives up with no reply even though bytes are still arriving.
    QCOMPARE(link.downloader->TransferFrame(frame, len), quint8(ResultNoReply));
    QVERIFY(link.kit.babbling());
    QVERIFY(!link.downloader->PortFailed());
    // More babbled bytes than ReplyTimeoutMs / 100 show that the wait ran past a single time-out
    // before it stopped.
    QVERIFY2(link.kit.babbledBytes() > TvelkDownloader::ReplyTimeoutMs / 100,
             "the per-byte extension still holds");
}

void TestSerial::stopEndsTheWaitAtOnce_data()
{
    QTest::addColumn<bool>("closing");
    QTest::newRow("cancel") << false;
    QTest::newRow("program closing") << true;
}

// A Cancel (or the program closing) ends a wait that noise keeps alive.
void TestSerial::stopEndsTheWaitAtOnce()
{
    QFETCH(bool, closing);
    Link link;
    QVERIFY(link.open());
    bool stop = false;
    // The stop check reads a local flag by reference, and the babbled handler below sets that
    // flag.
    link.downloader->SetStopCheck([&stop] { return stop; });
    link.kit.setMode(KitEmulator::Mode::Silent);
    link.kit.startBabbling(QByteArray::fromHex("13"), 100);
    int stoppedAt = -1;
    // On the third babbled byte, either the stop flag or the global terminating flag is raised,
    // depending on the row.
    connect(&link.kit, &KitEmulator::babbled, &link.kit, [&] {
        if (link.kit.babbledBytes() == 3) {
            stoppedAt = 3;
            if (closing)
                EventPump::SetTerminating(true);
            else
                stop = true;
        }
    });
    QByteArray frame = Build(CmdDisplayImage, displayImageData(3, 0, 0));
    int len = int(frame.size());
    // Both kinds of stop end the wait with no reply and no port failure.
    QCOMPARE(link.downloader->TransferFrame(frame, len), quint8(ResultNoReply));
    QCOMPARE(stoppedAt, 3);
    // Well before the 2050 ms a byte gives the reply.
    QVERIFY2(link.kit.babbledBytes() < 3 + TvelkDownloader::ReplyTimeoutMs / 100,
             qPrintable(QString::number(link.kit.babbledBytes())));
}

// Runs the tests with a non-GUI application object, which is enough for the serial port and
// timers.
QTEST_GUILESS_MAIN(TestSerial)
#include "tst_serial.moc"
