/*
 * Tests the KitFrame builder and Parser byte by byte. Frames, as the expected bytes show, are
 * 0xAA, a code, a two-byte little-endian data length, the data and a checksum. The checksum is the
 * low byte of the sum of the code, both length bytes and the data. A single 0 pad byte follows
 * when the frame's length is even and below the buffer size given to Build. Parse rows feed wires
 * through parseAll and compare the completed frames, the dropped count and whether the wire ends
 * inside a frame. Oversized data makes Build throw std::length_error.
 */
#include "KitFrame.h"

#include <QtTest>

#include <stdexcept>

using namespace pw::KitFrame;

namespace {

// Bytes counting up from first and wrapping at 256: pattern(3, 0xFE) gives FE FF 00.
QByteArray pattern(int count, int first = 0)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char((first + i) & 0xFF));
    return bytes;
}

// insideFrame is whether the parser is still inside a frame when the wire ends, as after a
// truncated frame.
struct Parsed {
    QList<quint8> statuses;
    QList<QByteArray> data;
    int dropped = 0;
    bool insideFrame = false;
};

// Feeds the wire as a reader does: a dropped frame's bytes after its start
// byte are fed again.
Parsed parseAll(const QByteArray &wire)
{
    Parser parser;
    Parsed result;
    // A Dropped step rewinds i by RescanBytes, and the loop's ++i then resumes just after the
    // dropped frame's start byte.
    for (qsizetype i = 0; i < wire.size(); ++i) {
        switch (parser.Feed(quint8(wire[i]))) {
        case Parser::Step::Complete:
            result.statuses.append(parser.Status());
            result.data.append(parser.Data());
            break;
        case Parser::Step::Dropped:
            ++result.dropped;
            i -= parser.RescanBytes();
            break;
        case Parser::Step::Pending:
            break;
        }
    }
    result.insideFrame = parser.InsideFrame();
    return result;
}

} // namespace

class TestKitFrame : public QObject {
    Q_OBJECT
private slots:
    void build_data();
    void build();
    void buildRefusesOversizedData_data();
    void buildRefusesOversizedData();
    void parse_data();
    void parse();
    void parserKeepsLengthBytesBeforeData();
    void roundTripOfLongestReply();
};

void TestKitFrame::build_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("bufferSize");
    QTest::addColumn<QByteArray>("expected");

    // Checksum 0C + 01 + 00 + 01 = 0E. The frame is 6 bytes long, an even count, so a 00 pad
    // follows.
    QTest::newRow("simulation on, padded")
        << int(CmdSimulationMode) << QByteArray::fromHex("01") << CommandBufferSize
        << QByteArray::fromHex("aa0c0100010e00");
    QTest::newRow("clear screen, odd, no pad")
        << int(CmdClearScreen) << QByteArray::fromHex("0000") << CommandBufferSize
        << QByteArray::fromHex("aa08020000000a");
    QTest::newRow("no data, five bytes")
        << int(CmdSimulationMode) << QByteArray() << CommandBufferSize
        << QByteArray::fromHex("aa0c00000c");
    QTest::newRow("display image at 0,0")
        << int(CmdDisplayImage) << QByteArray::fromHex("030000000000") << CommandBufferSize
        << QByteArray::fromHex("aa0506000300000000000e");
    // 0D + 02 + 00 + FF + FF = 0x20D, and only the low byte 0D is sent.
    QTest::newRow("checksum wraps at 256")
        << int(CmdGetImageHandle) << QByteArray::fromHex("ffff") << CommandBufferSize
        << QByteArray::fromHex("aa0d0200ffff0d");
    // 0xAA inside the data is not escaped. The sum 07 + 03 + 00 + AA + 00 + 01 = B5, and the
    // 8-byte frame is even, so it is padded.
    QTest::newRow("a start byte in the data stays data")
        << int(CmdRemoveImage) << QByteArray::fromHex("aa0001") << CommandBufferSize
        << QByteArray::fromHex("aa070300aa0001b500");
    // Status frames use the same layout: 06 + 00 + 00 = 06.
    QTest::newRow("ack as the kit sends it")
        << int(StatusAck) << QByteArray() << CommandBufferSize
        << QByteArray::fromHex("aa06000006");

    // The pad goes only where the frame stays below its buffer.
    QByteArray full = pattern(MaxCommandData);
    // The length bytes FB 00 give 251 data bytes and a 256-byte frame. It is even, but it fills
    // its buffer, so no pad is added.
    QTest::newRow("256-byte command frame, even but at the limit")
        << int(CmdDisplayString) << full << CommandBufferSize
        << QByteArray("\xaa\x09\xfb\x00", 4) + full + char(Checksum(CmdDisplayString, full));
    QByteArray almost = pattern(MaxCommandData - 1);
    QTest::newRow("255-byte command frame, odd")
        << int(CmdDisplayString) << almost << CommandBufferSize
        << QByteArray("\xaa\x09\xfa\x00", 4) + almost + char(Checksum(CmdDisplayString, almost));
    // 1023 data bytes (FF 03) make a 1028-byte frame, which is even and below the packet buffer,
    // so a 0 pad byte is added.
    QByteArray packet = pattern(MaxPacketData - 1);
    QTest::newRow("1028-byte packet frame, padded")
        << int(CmdImageNextPacket) << packet << PacketBufferSize
        << QByteArray("\xaa\x02\xff\x03", 4) + packet + char(Checksum(CmdImageNextPacket, packet))
               + '\0';
    QByteArray fullPacket = pattern(MaxPacketData);
    QTest::newRow("1029-byte packet frame, odd")
        << int(CmdImageFirstPacket) << fullPacket << PacketBufferSize
        << QByteArray("\xaa\x01\x00\x04", 4) + fullPacket
               + char(Checksum(CmdImageFirstPacket, fullPacket));
    // 02 + 03 + 00 + 01 + 00 + 42 = 0x48, and the 8-byte frame gets a pad.
    QByteArray onePlusNumber = QByteArray::fromHex("010042");
    QTest::newRow("packet with one record byte, padded")
        << int(CmdImageNextPacket) << onePlusNumber << PacketBufferSize
        << QByteArray::fromHex("aa02030001004248") + '\0';
}

void TestKitFrame::build()
{
    QFETCH(int, code);
    QFETCH(QByteArray, data);
    QFETCH(int, bufferSize);
    QFETCH(QByteArray, expected);
    QCOMPARE(Build(quint8(code), data, bufferSize).toHex(' '), expected.toHex(' '));
}

void TestKitFrame::buildRefusesOversizedData_data()
{
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<int>("bufferSize");
    QTest::newRow("command") << MaxCommandData + 1 << CommandBufferSize;
    QTest::newRow("packet") << MaxPacketData + 1 << PacketBufferSize;
}

void TestKitFrame::buildRefusesOversizedData()
{
    QFETCH(int, dataSize);
    QFETCH(int, bufferSize);
    // One byte over the limit of each buffer size must throw rather than build a frame.
    QVERIFY_THROWS_EXCEPTION(std::length_error, Build(1, pattern(dataSize), bufferSize));
}

void TestKitFrame::parse_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QList<quint8>>("statuses");
    QTest::addColumn<QList<QByteArray>>("data");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<bool>("insideFrame");

    QTest::newRow("ack") << QByteArray::fromHex("aa06000006") << QList<quint8>{StatusAck}
                         << QList<QByteArray>{{}} << 0 << false;
    QTest::newRow("nak") << QByteArray::fromHex("aa15000015") << QList<quint8>{StatusNak}
                         << QList<QByteArray>{{}} << 0 << false;
    // Bytes before the first 0xAA are skipped without counting as a dropped frame.
    QTest::newRow("garbage before the start byte")
        << QByteArray::fromHex("00ff1306aa06000006") << QList<quint8>{StatusAck}
        << QList<QByteArray>{{}} << 0 << false;
    QTest::newRow("handle reply")
        << QByteArray::fromHex("aa05020034124d") << QList<quint8>{StatusDisplayImage}
        << QList<QByteArray>{QByteArray::fromHex("3412")} << 0 << false;
    // The length 4 is trusted, so the 0xAA inside the data is read as data. The sum 20 + 04 + AA +
    // 01 = CF.
    QTest::newRow("start byte inside the data")
        << QByteArray::fromHex("aa200400aa010000cf") << QList<quint8>{StatusTouchEvent}
        << QList<QByteArray>{QByteArray::fromHex("aa010000")} << 0 << false;
    QTest::newRow("bad checksum dropped, next frame taken")
        << QByteArray::fromHex("aa06000007aa15000015") << QList<quint8>{StatusNak}
        << QList<QByteArray>{{}} << 1 << false;
    // A wire that stops mid-frame yields no frame and leaves the parser inside it.
    QTest::newRow("truncated frame gives nothing")
        << QByteArray::fromHex("aa0d020034") << QList<quint8>{} << QList<QByteArray>{} << 0
        << true;
    // The 00 between the frames is not 0xAA, so it is skipped.
    QTest::newRow("pad byte between frames is skipped")
        << QByteArray::fromHex("aa0600000600aa06000006") << QList<quint8>{StatusAck, StatusAck}
        << QList<QByteArray>{{}, {}} << 0 << false;
    // A stray start byte makes the next frame's bytes a length the kit never
    // sends, or a frame whose checksum fails: the scan goes on from the byte
    // after the stray one, so the frame behind it is still taken.
    QTest::newRow("stray start byte before a touch report")
        << QByteArray::fromHex("aa" "aa2004000001000025") << QList<quint8>{StatusTouchEvent}
        << QList<QByteArray>{QByteArray::fromHex("00010000")} << 1 << false;
    // The first frame's four data bytes take in aa 15 00 00, and its checksum 15 fails. Rescanning
    // from after its start byte finds the whole nak.
    QTest::newRow("stray frame start whose data takes in the next frame")
        << QByteArray::fromHex("aa200400" "aa15000015") << QList<quint8>{StatusNak}
        << QList<QByteArray>{{}} << 1 << false;
    // The checksum position holds AA where 06 is due. The frame is dropped, and the rescan starts
    // a new frame at that AA.
    QTest::newRow("bad checksum that is the next start byte")
        << QByteArray::fromHex("aa060000" "aa06000006") << QList<quint8>{StatusAck}
        << QList<QByteArray>{{}} << 1 << false;
    // More data than the receive buffer holds: the frame is dropped at its
    // length and its data is scanned for frames like any other bytes.
    const QByteArray longData = QByteArray::fromHex("aa06000006") + pattern(295);
    QTest::newRow("over-long frame dropped at its length")
        << QByteArray::fromHex("aa052c01") + longData + '\x01' + QByteArray::fromHex("aa15000015")
        << QList<quint8>{StatusAck, StatusNak} << QList<QByteArray>{{}, {}} << 2 << false;
    // The length FF 00 is more than the parser takes, so the frame is dropped at once. The 01
    // after it is skipped, and the ack is still found.
    QTest::newRow("over-long frame, then a frame")
        << QByteArray::fromHex("aa05ff0001aa06000006") << QList<quint8>{StatusAck} << QList<QByteArray>{{}}
        << 1 << false;
    // Built with the packet buffer size, so Build does not refuse the data, as it would with a
    // command buffer.
    QTest::newRow("longest reply the kit sends")
        << Build(StatusTouchEvent, pattern(MaxReplyData), PacketBufferSize) << QList<quint8>{StatusTouchEvent}
        << QList<QByteArray>{pattern(MaxReplyData)} << 0 << false;
}

void TestKitFrame::parse()
{
    QFETCH(QByteArray, wire);
    QFETCH(QList<quint8>, statuses);
    QFETCH(QList<QByteArray>, data);
    QFETCH(int, dropped);
    QFETCH(bool, insideFrame);

    const Parsed parsed = parseAll(wire);
    QCOMPARE(parsed.statuses, statuses);
    QCOMPARE(parsed.data, data);
    QCOMPARE(parsed.dropped, dropped);
    QCOMPARE(parsed.insideFrame, insideFrame);
}

void TestKitFrame::parserKeepsLengthBytesBeforeData()
{
    Parser parser;
    Parser::Step last = Parser::Step::Pending;
    // Every byte of the frame except its checksum.
    for (char byte : QByteArray::fromHex("aa0d02003412"))
        last = parser.Feed(quint8(byte));
    QCOMPARE(last, Parser::Step::Pending);
    // 0D + 02 + 00 + 34 + 12 = 0x55.
    QCOMPARE(parser.Feed(0x0d + 0x02 + 0x34 + 0x12), Parser::Step::Complete);
    QCOMPARE(parser.Length(), 2);
    // Buffer keeps the two length bytes ahead of the data, while Length() counts only the data.
    QCOMPARE(parser.Buffer()[0], quint8(0x02));
    QCOMPARE(parser.Buffer()[1], quint8(0x00));
    QCOMPARE(parser.Buffer()[2], quint8(0x34));
    QCOMPARE(parser.Buffer()[3], quint8(0x12));
}

void TestKitFrame::roundTripOfLongestReply()
{
    // The data starts at 0xA0, so it holds a 0xAA byte once the count passes ten.
    const QByteArray data = pattern(MaxReplyData, 0xA0);
    QByteArray wire = Build(StatusTouchEvent, data, PacketBufferSize);
    const Parsed parsed = parseAll(wire);
    QCOMPARE(parsed.statuses, QList<quint8>{StatusTouchEvent});
    QCOMPARE(parsed.data.value(0), data);
}

QTEST_APPLESS_MAIN(TestKitFrame)
#include "tst_kitframe.moc"
