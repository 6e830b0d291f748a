#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

// The frame both ends of the kit link use:
//   0xAA, code, length (16-bit, low byte first), data, checksum
// where the checksum is the low byte of the sum of code, length bytes and data.
namespace pw::KitFrame {

constexpr quint8 StartByte = 0xAA;

// Commands, designer to kit. 0, 6 and 11 are never sent.
enum Command : quint8 {
    CmdImageFirstPacket = 1,
    CmdImageNextPacket = 2,
    CmdFontFirstPacket = 3,
    CmdFontNextPacket = 4,
    CmdDisplayImage = 5,
    CmdRemoveImage = 7,
    CmdClearScreen = 8,
    CmdDisplayString = 9,
    CmdFillArea = 10,
    CmdSimulationMode = 12,
    CmdGetImageHandle = 13,
};

// Statuses, kit to designer, and the readers' own "nothing came" result.
enum Status : quint8 {
    StatusDisplayImage = 5,   // data begins with the shown image's handle
    StatusAck = 6,
    StatusImageHandle = 13,   // data begins with the image's handle
    StatusNak = 0x15,
    StatusTouchEvent = 0x20,
    ResultNoReply = 255,      // never on the wire
};

// Buffers the frames are built in; a frame shorter than its buffer with an
// even length gets one 0x00 pad byte after the checksum.
constexpr int CommandBufferSize = 256;
constexpr int PacketBufferSize = 1029;
constexpr int MaxCommandData = CommandBufferSize - 5;
constexpr int MaxPacketData = PacketBufferSize - 5;
// A received frame lands in 256 bytes that also hold its two length bytes.
constexpr int ReceiveBufferSize = 256;
constexpr int MaxReplyData = ReceiveBufferSize - 2;

quint8 Checksum(quint8 code, const QByteArray &data);

// Appends the low 16 bits of value, low byte first, as every 16-bit field of
// a command goes out (so -1 goes out as 0xFFFF).
void AppendLe16(QByteArray &bytes, int value);

// The bytes the designer puts on the wire for one frame, pad included.
// Data longer than the buffer allows is refused with std::length_error.
QByteArray Build(quint8 code, const QByteArray &data, int bufferSize = CommandBufferSize);

// The receive state machine, one byte at a time. Bytes outside a frame are
// skipped. A frame with a wrong checksum, or with a length longer than the
// receive buffer holds, is dropped, and the bytes after its start byte are
// to be scanned again (RescanBytes), so a stray start byte costs at most the
// frame it lands in.
class Parser {
public:
    enum class Step { Pending, Complete, Dropped };

    Step Feed(quint8 byte);
    // Forgets a half-received frame; the next byte is looked at as if
    // between frames.
    void Drop();

    quint8 Status() const { return m_status; }
    int Length() const { return m_length; }
    // The two length bytes as received, then the data.
    const std::array<quint8, ReceiveBufferSize> &Buffer() const { return m_buffer; }
    QByteArray Data() const;
    bool InsideFrame() const { return m_state != State::WaitStart; }
    // Right after Feed returned Dropped: how many of the bytes fed last (all
    // those after the dropped frame's start byte) are to be fed again.
    int RescanBytes() const { return m_rescan; }

private:
    enum class State { WaitStart, Status, Length, Data, Checksum };

    Step drop();

    State m_state = State::WaitStart;
    quint8 m_status = 0;
    quint8 m_checksum = 0;
    int m_index = 0;
    int m_length = 0;
    int m_fed = 0;      // bytes taken since the start byte
    int m_rescan = 0;
    std::array<quint8, ReceiveBufferSize> m_buffer{};
};

} // namespace pw::KitFrame
