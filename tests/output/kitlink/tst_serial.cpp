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
        if (!kit.isValid() || !port.open(kit.slavePath(), 115200))
            return false;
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

QByteArray displayImageData(quint16 id, quint16 x, quint16 y)
{
    QByteArray data;
    for (quint16 v : {id, x, y})
        data.append(char(v & 0xFF)).append(char(v >> 8));
    return data;
}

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
};

void TestSerial::ackLeavesTheFrameForARetry()
{
    Link link;
    QVERIFY(link.open());
    QByteArray payload = QByteArray::fromHex("0000") + QByteArray(9, 'r');
    const QByteArray sent = Build(CmdImageFirstPacket, payload, PacketBufferSize);
    QByteArray frame = sent;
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
    link.kit.setNoise(QByteArray::fromHex("00ff13"));
    QByteArray frame = Build(CmdDisplayImage, displayImageData(3, 0, 0));
    QCOMPARE(frame.size(), 11);
    int len = int(frame.size());

    QCOMPARE(link.downloader->TransferFrame(frame, len), quint8(StatusDisplayImage));
    QCOMPARE(len, 4);
    QCOMPARE(frame.left(4), QByteArray::fromHex("02000001"));
    QCOMPARE(link.kit.frames().size(), 1);
    QCOMPARE(link.kit.frames().at(0).data, displayImageData(3, 0, 0));
}

void TestSerial::sendCommandPutsTheReplyDataFirst()
{
    Link link;
    QVERIFY(link.open());
    QByteArray data = QByteArray::fromHex("0700");
    QCOMPARE(link.downloader->SendCommand(CmdGetImageHandle, data, 2, true),
             quint8(StatusImageHandle));
    QCOMPARE(data, QByteArray::fromHex("0702"));
    QCOMPARE(link.kit.wire(), QByteArray::fromHex("aa0d0200070016"));
}

void TestSerial::failedReplies_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("timesOut");
    QTest::addColumn<QString>("message");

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
    if (timesOut) {
        QVERIFY2(elapsed >= TvelkDownloader::ReplyTimeoutMs && elapsed < 3000,
                 qPrintable(QString::number(elapsed)));
        QCOMPARE(frame, sent);
    } else {
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
    }
    QVERIFY(!link.downloader->PortFailed());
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
    QVERIFY2(clock.elapsed() > TvelkDownloader::ReplyTimeoutMs,
             qPrintable(QString::number(clock.elapsed())));
}

void TestSerial::hangUpMarksThePortFailed()
{
    Link link;
    QVERIFY(link.open());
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
    link.downloader->PostCommand(CmdSimulationMode, QByteArray::fromHex("01"), 1);
    link.downloader->PostCommand(CmdClearScreen, QByteArray::fromHex("0000"), 2);
    QVERIFY(clock.elapsed() < 1000);
    pumpFor(100);
    QCOMPARE(link.kit.wire(), QByteArray::fromHex("aa0c0100010e00 aa08020000000a"));
}

void TestSerial::touchEventsReachThePoller()
{
    Link link;
    QVERIFY(link.open());
    link.downloader->CreateRxData();
    link.kit.sendTouch(0x0102, 3, 0);
    link.kit.sendTouch(0x0102, 4, 1);

    QList<QByteArray> replies;
    QElapsedTimer clock;
    clock.start();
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
    for (int i = 0; i < 2044 + 1; ++i)
        record.append(char(i * 7));
    quint16 number = 0;
    for (int at = 0; at < record.size(); at += MaxPacketData - 2, ++number) {
        const QByteArray chunk = record.mid(at, MaxPacketData - 2);
        QByteArray frame = Build(number == 0 ? CmdImageFirstPacket : CmdImageNextPacket,
                                 QByteArray(1, char(number)) + '\0' + chunk, PacketBufferSize);
        int len = int(frame.size());
        QCOMPARE(link.downloader->TransferFrame(frame, len), quint8(StatusAck));
    }
    QCOMPARE(number, quint16(3));
    QCOMPARE(link.kit.images(), QList<QByteArray>{record});
    QCOMPARE(link.kit.badFrames(), 0);
}

QTEST_GUILESS_MAIN(TestSerial)
#include "tst_serial.moc"
