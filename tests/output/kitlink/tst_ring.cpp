/*
 * Tests TvelkDownloader's receive ring and reply handling over FakeKitPort. HookPort installs a
 * handler on the port, so bytes given to port.receive are copied into a ring whose indices wrap at
 * 256: 200 + 100 bytes leave the write index at 44. CreateRxData creates the parser that PollReply
 * drives. Each PollReply advances it until one frame completes or fails its checksum, and
 * ReplyReady and TakeReply hand over that one reply. TransferFrame writes a command and waits for
 * a reply in the same ring, and the same parser is used once it exists. Other tests cover hook
 * chaining, silence and drain timeouts, a failed port and oversized commands.
 */
#include "EventPump.h"
#include "FakeKitPort.h"
#include "KitFrame.h"
#include "TvelkDownloader.h"

#include <QtTest>

using namespace pw;
using namespace pw::KitFrame;

namespace {

// Counting bytes that wrap at 256, as in tst_kitframe.
QByteArray pattern(int count, int first = 0)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char((first + i) & 0xFF));
    return bytes;
}

// A frame as the kit sends it: never padded.
QByteArray kitFrame(quint8 status, const QByteArray &data)
{
    // A buffer size of exactly the frame's length (data + 5) is never below the frame, so Build
    // adds no pad.
    return Build(status, data, int(data.size()) + 5);
}

} // namespace

class TestRing : public QObject {
    Q_OBJECT
private slots:
    void bytesArriveInOrderAcrossTheWrap();
    void everythingArrivingAtOnceIsKept_data();
    void everythingArrivingAtOnceIsKept();
    void halfFrameIsDroppedAfterASilence_data();
    void halfFrameIsDroppedAfterASilence();
    void strayStartByteBeforeAReplyCostsNothing();
    void hookChainsThePreviousHandlerAndLeavesItsBytes();
    void hookIsNotStackedAndUnhookRestores();
    void destroyedDownloaderUnhooksItself();
    void pollReplyStopsAfterEachChecksum();
    void pollReplyKeepsAnUntakenReply();
    void zeroLengthReply();
    void transferFrameIgnoresStaleFrameBuffer();
    void transferFrameFinishesAFrameThePollerBegan();
    void outputThatNeverDrains_data();
    void outputThatNeverDrains();
    void deadPortFailsAtOnce();
    void sendCommandRefusesTooMuchData();
};

// Reply frames fed through the fake port land in the ring; TransferFrame's
// parser reads them back in order, even when the indices wrap.
void TestRing::bytesArriveInOrderAcrossTheWrap()
{
    FakeKitPort port;
    // Without HookPort the bytes would stay in the port and never reach the ring.
    TvelkDownloader downloader(port);
    downloader.HookPort();
    downloader.CreateRxData();

    // 195 data bytes + 5 frame bytes = 200.
    const QByteArray first = kitFrame(StatusTouchEvent, pattern(195));   // 200 bytes
    port.receive(first);
    QCOMPARE(downloader.WriteIndex(), 200);
    downloader.PollReply();
    QVERIFY(downloader.ReplyReady());
    QByteArray data;
    int len = 0;
    QCOMPARE(downloader.TakeReply(data, len), quint8(StatusTouchEvent));
    QCOMPARE(data, pattern(195));
    QCOMPARE(downloader.ReadIndex(), 200);

    // 95 + 5 = 100 bytes, so the write index runs from 200 through 255 and stops at 44.
    const QByteArray second = kitFrame(StatusTouchEvent, pattern(95, 7));  // 100 bytes
    port.receive(second);
    // 300 - 256 = 44.
    QCOMPARE(downloader.WriteIndex(), 44);   // wrapped past 255
    downloader.PollReply();
    QVERIFY(downloader.ReplyReady());
    QCOMPARE(downloader.TakeReply(data, len), quint8(StatusTouchEvent));
    QCOMPARE(len, 95);
    QCOMPARE(data.left(len), pattern(95, 7));
    QVERIFY(!downloader.DataAvailable());
    // The hook took the bytes from the port, so none wait there.
    QVERIFY(port.input.isEmpty());
}

// The ring keeps whatever arrives before it is read, however much comes at
// once; frames of any number in one burst are all read back, in order.
void TestRing::everythingArrivingAtOnceIsKept_data()
{
    QTest::addColumn<int>("noise");
    QTest::addColumn<int>("touches");
    // Rows: one noise byte before the longest frame, then frames alone, then noise followed by a
    // few frames, and a long run of both.
    QTest::newRow("a full ring") << 1 << 0;
    QTest::newRow("40 touch reports") << 0 << 40;
    QTest::newRow("a flood of noise, then touches") << 1000 << 3;
    QTest::newRow("a long burst") << 5000 << 1000;
}

void TestRing::everythingArrivingAtOnceIsKept()
{
    QFETCH(int, noise);
    QFETCH(int, touches);
    FakeKitPort port;
    TvelkDownloader downloader(port);
    downloader.HookPort();
    downloader.CreateRxData();

    // Noise, the longest frame the kit sends, then the touch reports.
    const QByteArray longest = kitFrame(StatusDisplayImage, pattern(MaxReplyData, 0x30));
    // 0x11 is never the start byte, so the noise is skipped without a dropped frame.
    QByteArray burst = QByteArray(noise, '\x11') + longest;
    for (int i = 0; i < touches; ++i)
        burst += kitFrame(StatusTouchEvent, QByteArray::fromHex("0001") + char(i & 0xFF) + '\0');
    port.receive(burst);
    QVERIFY(port.input.isEmpty());

    QList<QByteArray> replies;
    QList<quint8> statuses;
    // Each PollReply stops after one frame or one failed checksum, so the loop polls until the
    // ring is empty, taking each reply as it becomes ready.
    while (downloader.DataAvailable()) {
        downloader.PollReply();
        if (downloader.ReplyReady()) {
            QByteArray data;
            int len = 0;
            statuses.append(downloader.TakeReply(data, len));
            replies.append(data.left(len));
        }
    }
    QCOMPARE(replies.size(), touches + 1);
    QCOMPARE(statuses.first(), quint8(StatusDisplayImage));
    QCOMPARE(replies.first(), pattern(MaxReplyData, 0x30));
    for (int i = 0; i < touches; ++i) {
        QCOMPARE(statuses[i + 1], quint8(StatusTouchEvent));
        QCOMPARE(quint8(replies[i + 1].at(2)), quint8(i & 0xFF));
    }

    // Afterwards the ring goes on as before, across its wrap.
    const QByteArray ack = kitFrame(StatusAck, {});
    for (int i = 0; i < 100; ++i) {
        port.receive(ack);
        downloader.PollReply();
        QVERIFY(downloader.ReplyReady());
        QByteArray data;
        int len = 0;
        QCOMPARE(downloader.TakeReply(data, len), quint8(StatusAck));
    }
    QVERIFY(!downloader.DataAvailable());
}

// The start of a frame, then nothing for longer than a reply may pause
// between bytes: what comes next is not read as that frame's data.
void TestRing::halfFrameIsDroppedAfterASilence_data()
{
    QTest::addColumn<int>("silenceMs");
    QTest::addColumn<bool>("touchTaken");
    QTest::newRow("no silence: the touch is the frame's data") << 0 << false;
    // Sleeping 300 ms past ReplyTimeoutMs makes the pause longer than a reply may take.
    QTest::newRow("silence longer than a reply waits") << TvelkDownloader::ReplyTimeoutMs + 300 << true;
}

void TestRing::halfFrameIsDroppedAfterASilence()
{
    QFETCH(int, silenceMs);
    QFETCH(bool, touchTaken);
    FakeKitPort port;
    TvelkDownloader downloader(port);
    downloader.HookPort();
    downloader.CreateRxData();

    // The length FE 00 announces 254 data bytes.
    port.receive(QByteArray::fromHex("aa20fe00"));   // 254 data bytes to come
    downloader.PollReply();
    QVERIFY(!downloader.ReplyReady());
    // RxData exposes the parser, which is mid-frame after the four header bytes.
    QVERIFY(downloader.RxData()->Parser.InsideFrame());
    if (silenceMs > 0)
        QTest::qSleep(silenceMs);

    port.receive(kitFrame(StatusTouchEvent, QByteArray::fromHex("00010300")));
    downloader.PollReply();
    QCOMPARE(downloader.ReplyReady(), touchTaken);
    if (touchTaken) {
        QByteArray data;
        int len = 0;
        QCOMPARE(downloader.TakeReply(data, len), quint8(StatusTouchEvent));
        QCOMPARE(data.left(len), QByteArray::fromHex("00010300"));
    }
}

// A stray start byte right before the reply reads the reply's start as its
// status and length; the reply is still taken.
void TestRing::strayStartByteBeforeAReplyCostsNothing()
{
    FakeKitPort port;
    TvelkDownloader downloader(port);
    downloader.HookPort();
    const QByteArray reply = kitFrame(StatusDisplayImage, QByteArray::fromHex("3412"));
    // A zero-delay timer delivers the bytes only once TransferFrame is waiting and runs the event
    // loop.
    QTimer::singleShot(0, &port, [&] { port.receive(QByteArray(1, char(0xAA)) + reply); });
    // frame is resized to CommandBufferSize, but len carries the real frame length; on return,
    // frame holds the reply and len its length.
    QByteArray frame = Build(CmdDisplayImage, QByteArray(6, '\0'));
    frame.resize(CommandBufferSize);
    // The stray 0xAA makes the parser read AA as a code and 05 02 as length 0x0205. That length is
    // dropped and rescanned, so the reply is read whole.
    int len = int(Build(CmdDisplayImage, QByteArray(6, '\0')).size());
    QCOMPARE(downloader.TransferFrame(frame, len), quint8(StatusDisplayImage));
    // 4 = two length bytes + two data bytes, stored in the same order as Parser::Buffer.
    QCOMPARE(len, 4);
    QCOMPARE(frame.left(4), QByteArray::fromHex("02003412"));
    QVERIFY(!downloader.DataAvailable());
}

void TestRing::hookChainsThePreviousHandlerAndLeavesItsBytes()
{
    FakeKitPort port;
    QByteArray seenByPrevious;
    int previousCount = 0;
    // The previous handler holds a function and no downloader, and it takes every byte the port
    // reports.
    port.setOnTriggerAvail({[&](KitPort &p, int count) {
                                previousCount = count;
                                seenByPrevious += p.take(count);
                            },
                            nullptr});
    TvelkDownloader downloader(port);
    downloader.HookPort();
    downloader.CreateRxData();

    const QByteArray ack = kitFrame(StatusAck, {});
    port.receive(ack);
    // The previous handler is told the full frame length and takes all of it. The ring still gets
    // the frame, as the ReplyReady check below shows.
    QCOMPARE(previousCount, int(ack.size()));
    QCOMPARE(seenByPrevious, ack);
    downloader.PollReply();
    QVERIFY(downloader.ReplyReady());

    // After unhooking, the previous handler is back: it is set and names no downloader, and it
    // still receives the bytes while the ring no longer grows.
    downloader.UnhookPort();
    QVERIFY(port.onTriggerAvail());
    QVERIFY(!port.onTriggerAvail().downloader);
    port.receive(ack);
    QCOMPARE(seenByPrevious, ack + ack);
    QVERIFY(!downloader.DataAvailable());
}

void TestRing::hookIsNotStackedAndUnhookRestores()
{
    FakeKitPort port;
    TvelkDownloader first(port);
    TvelkDownloader second(port);
    first.HookPort();
    // onTriggerAvail().downloader names the hooked downloader, which stays the first one.
    second.HookPort();   // a downloader is already hooked: nothing changes
    QCOMPARE(port.onTriggerAvail().downloader, &first);

    port.receive("xyz");
    QCOMPARE(first.WriteIndex(), 3);
    QCOMPARE(second.WriteIndex(), 0);
    // With no previous handler the hook takes the bytes out of the port.
    QVERIFY(port.input.isEmpty());   // taken, as nobody else wants them

    first.UnhookPort();
    QVERIFY(!port.onTriggerAvail());
    first.UnhookPort();   // twice is harmless
    port.receive("more");
    QCOMPARE(first.WriteIndex(), 3);
    // Once unhooked with nothing to restore, the port has no handler, so bytes stay in port.input.
    QCOMPARE(port.input, QByteArray("more"));   // no ring: the bytes wait in the port
}

void TestRing::destroyedDownloaderUnhooksItself()
{
    FakeKitPort port;
    {
        TvelkDownloader downloader(port);
        downloader.HookPort();
    }
    QVERIFY(!port.onTriggerAvail());
    // An empty handler after destruction leaves the bytes in the port.
    port.receive("after");   // would call into the destroyed downloader
    QCOMPARE(port.input, QByteArray("after"));
}

void TestRing::pollReplyStopsAfterEachChecksum()
{
    FakeKitPort port;
    TvelkDownloader downloader(port);
    downloader.HookPort();
    downloader.CreateRxData();

    const QByteArray touch = kitFrame(StatusTouchEvent, QByteArray::fromHex("03000200"));
    QByteArray corrupt = touch;
    // Adding one to the last byte breaks only the checksum.
    corrupt[corrupt.size() - 1] = char(corrupt.back() + 1);
    port.receive(corrupt + touch);

    // A failed checksum ends this poll without a reply, and the good frame behind it is left in
    // the ring.
    downloader.PollReply();   // stops on the bad checksum
    QVERIFY(!downloader.ReplyReady());
    QVERIFY(downloader.DataAvailable());

    downloader.PollReply();
    QVERIFY(downloader.ReplyReady());
    QVERIFY(!downloader.DataAvailable());
    // data starts as two bytes and len as -1, so the checks show that TakeReply sets the whole
    // reply and its length.
    QByteArray data(2, 'z');
    int len = -1;
    QCOMPARE(downloader.TakeReply(data, len), quint8(StatusTouchEvent));
    QCOMPARE(len, 4);
    QCOMPARE(data, QByteArray::fromHex("03000200"));
    QVERIFY(!downloader.ReplyReady());
}

void TestRing::pollReplyKeepsAnUntakenReply()
{
    FakeKitPort port;
    TvelkDownloader downloader(port);
    downloader.HookPort();
    downloader.CreateRxData();
    port.receive(kitFrame(StatusTouchEvent, QByteArray::fromHex("01000100"))
                 + kitFrame(StatusTouchEvent, QByteArray::fromHex("02000200")));
    downloader.PollReply();
    // Only one reply is held at a time, and a ready reply blocks the next frame until it is taken.
    downloader.PollReply();   // before TakeReply: must not overwrite the first
    QByteArray data;
    int len = 0;
    downloader.TakeReply(data, len);
    QCOMPARE(data, QByteArray::fromHex("01000100"));
    downloader.PollReply();
    downloader.TakeReply(data, len);
    QCOMPARE(data, QByteArray::fromHex("02000200"));
}

void TestRing::zeroLengthReply()
{
    FakeKitPort port;
    TvelkDownloader downloader(port);
    downloader.HookPort();
    QByteArray data("keep");
    int len = 9;
    // CreateRxData has not run, so there is no parser; PollReply and TakeReply still return, and
    // TakeReply returns ResultNoReply.
    QVERIFY(!downloader.ReplyReady());   // no parser yet: nothing ready, nothing breaks
    downloader.PollReply();
    QCOMPARE(downloader.TakeReply(data, len), quint8(ResultNoReply));

    downloader.CreateRxData();
    port.receive(kitFrame(StatusNak, {}));
    downloader.PollReply();
    QVERIFY(downloader.ReplyReady());
    QCOMPARE(downloader.TakeReply(data, len), quint8(StatusNak));
    QCOMPARE(len, 0);
    // A reply with no data sets len to 0 and leaves data as it was.
    QCOMPARE(data, QByteArray("keep"));
}

// Bytes already in the ring when TransferFrame starts are read like any
// others; a reply that is already there comes back without waiting.
void TestRing::transferFrameIgnoresStaleFrameBuffer()
{
    FakeKitPort port;
    TvelkDownloader downloader(port);
    downloader.HookPort();
    // Junk, an image-handle reply and an ack are all in the ring before the command is sent.
    port.receive(QByteArray::fromHex("1234") + kitFrame(StatusImageHandle, QByteArray::fromHex("0700"))
                 + kitFrame(StatusAck, {}));
    QByteArray frame = Build(CmdGetImageHandle, QByteArray::fromHex("0300"));
    int len = int(frame.size());
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(downloader.TransferFrame(frame, len), quint8(StatusImageHandle));
    // Under 500 ms shows the reply already in the ring was used without waiting for a new one.
    QVERIFY(clock.elapsed() < 500);
    QCOMPARE(len, 4);
    QCOMPARE(frame.left(4), QByteArray::fromHex("02000700"));
    // Only the command itself is written; the stale bytes are not sent back or replaced.
    QCOMPARE(port.written, Build(CmdGetImageHandle, QByteArray::fromHex("0300")));
    QVERIFY(downloader.DataAvailable());   // the ack after it stays for the next reader
}

// Once the poller exists, one parser reads every frame: a touch report it
// has half read is finished by the reply wait instead of being skipped, and
// the reply after it stays whole for the poller.
void TestRing::transferFrameFinishesAFrameThePollerBegan()
{
    FakeKitPort port;
    TvelkDownloader downloader(port);
    downloader.HookPort();
    downloader.CreateRxData();
    // The touch data is 02 01 03 00, and its first four bytes, AA 20 04 00, are fed before the
    // command.
    const QByteArray touch = kitFrame(StatusTouchEvent, QByteArray::fromHex("0201" "03" "00"));
    port.receive(touch.left(4));
    downloader.PollReply();
    QVERIFY(!downloader.ReplyReady());
    // The poller has used the header bytes, so the ring holds nothing unread while the parser is
    // mid-frame.
    QVERIFY(!downloader.DataAvailable());

    port.receive(touch.mid(4) + kitFrame(StatusDisplayImage, QByteArray::fromHex("0501")));
    QByteArray frame = Build(CmdDisplayImage, QByteArray::fromHex("010000000000"));
    int len = int(frame.size());
    // The reply wait finishes the touch report and returns it. The result is its status, and len
    // covers the length bytes 04 00 plus four data bytes.
    QCOMPARE(downloader.TransferFrame(frame, len), quint8(StatusTouchEvent));
    QCOMPARE(frame.left(len), QByteArray::fromHex("0400" "0201" "03" "00"));

    downloader.PollReply();
    QVERIFY(downloader.ReplyReady());
    QByteArray data;
    // The display-image reply after the touch report was left whole for the poller.
    QCOMPARE(downloader.TakeReply(data, len), quint8(StatusDisplayImage));
    QCOMPARE(data.left(len), QByteArray::fromHex("0501"));
}

void TestRing::outputThatNeverDrains_data()
{
    QTest::addColumn<bool>("waitReply");
    QTest::newRow("TransferFrame") << true;
    QTest::newRow("WriteFrame") << false;
}

void TestRing::outputThatNeverDrains()
{
    QFETCH(bool, waitReply);
    FakeKitPort port;
    // stuckOutput makes the fake port's output never drain.
    port.stuckOutput = 7;
    TvelkDownloader downloader(port);
    downloader.HookPort();
    QByteArray data = QByteArray::fromHex("01");

    QElapsedTimer clock;
    clock.start();
    const quint8 result = downloader.SendCommand(CmdSimulationMode, data, 1, waitReply);
    const qint64 elapsed = clock.elapsed();

    // Waiting for a reply yields ResultNoReply; sending without one yields 0.
    QCOMPARE(result, waitReply ? quint8(ResultNoReply) : quint8(0));
    QVERIFY2(elapsed >= TvelkDownloader::DrainTimeoutMs && elapsed < 1600,
             qPrintable(QString::number(elapsed)));
    // The stuck output is flushed once, after the drain wait of at least DrainTimeoutMs. The port
    // is not marked failed, and the caller's data is left as it was.
    QCOMPARE(port.flushes, 1);
    QVERIFY(!downloader.PortFailed());
    QCOMPARE(data, QByteArray::fromHex("01"));
}

void TestRing::deadPortFailsAtOnce()
{
    FakeKitPort port;
    TvelkDownloader downloader(port);
    downloader.HookPort();
    // Every later port operation fails from here on.
    port.breakDown();
    QByteArray frame = Build(CmdDisplayImage, QByteArray(6, '\0'));
    int len = int(frame.size());
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(downloader.TransferFrame(frame, len), quint8(ResultNoReply));
    QVERIFY(downloader.PortFailed());
    // Once PortFailed is set, PostCommand returns at once without writing; TransferFrame too
    // returned quickly with nothing written.
    downloader.PostCommand(CmdClearScreen, QByteArray(2, '\0'), 2);   // returns normally
    QVERIFY(clock.elapsed() < 200);
    QVERIFY(port.written.isEmpty());
}

void TestRing::sendCommandRefusesTooMuchData()
{
    FakeKitPort port;
    TvelkDownloader downloader(port);
    // One byte more than a command frame carries.
    QByteArray data(MaxCommandData + 1, 'x');
    QVERIFY_THROWS_EXCEPTION(std::length_error,
                             downloader.SendCommand(CmdDisplayString, data, int(data.size()), false));
    // A count past the data's size must also throw, and nothing may be written in either case.
    QVERIFY_THROWS_EXCEPTION(std::length_error,
                             downloader.SendCommand(CmdDisplayString, data, int(data.size()) + 1,
                                                    false));
    QVERIFY(port.written.isEmpty());
}

QTEST_MAIN(TestRing)
#include "tst_ring.moc"
