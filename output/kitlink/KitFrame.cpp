/*
 * Builds the frames the designer sends and parses received ones one byte at a time. Build lays out
 * start byte, code, little-endian length, data, checksum and an optional pad byte. Parser::Feed
 * moves through start, status, length, data and checksum states, summing bytes as it goes. After a
 * Dropped step it reports how many bytes the caller must feed again. Status, Length and Data
 * describe the last frame fed.
 */
#include "KitFrame.h"

#include <stdexcept>
#include <string>

namespace pw::KitFrame {

quint8 Checksum(quint8 code, const QByteArray &data)
{
    const int length = int(data.size());
    // Example: code 9 with one data byte 0x41 sums to 9+1+0+0x41 = 0x4B; the cast keeps only the
    // low byte.
    unsigned sum = code + (length & 0xFF) + ((length >> 8) & 0xFF);
    for (char byte : data)
        sum += quint8(byte);
    return quint8(sum);
}

void AppendLe16(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

QByteArray Build(quint8 code, const QByteArray &data, int bufferSize)
{
    const int length = int(data.size());
    // Five bytes go to start, code, two length bytes and checksum, so a 256-byte buffer holds at
    // most 251 data bytes.
    if (length + 5 > bufferSize)
        throw std::length_error("kit frame of " + std::to_string(length)
                                + " data bytes does not fit a " + std::to_string(bufferSize)
                                + "-byte buffer");
    QByteArray frame;
    frame.reserve(length + 6);
    frame.append(char(StartByte));
    frame.append(char(code));
    frame.append(char(length & 0xFF));
    frame.append(char((length >> 8) & 0xFF));
    frame.append(data);
    frame.append(char(Checksum(code, data)));
    // One data byte gives a 6-byte frame, padded to 7. With 251 bytes the frame fills all 256
    // bytes, so no pad is added.
    if (frame.size() % 2 == 0 && frame.size() < bufferSize)
        frame.append('\0');
    return frame;
}

Parser::Step Parser::Feed(quint8 byte)
{
    // Reset on every byte, so RescanBytes is non-zero only right after a Dropped step.
    m_rescan = 0;
    if (m_state != State::WaitStart)
        ++m_fed;
    switch (m_state) {
    case State::WaitStart:
        if (byte == StartByte) {
            m_checksum = 0;
            // The start byte itself is not counted in m_fed, so a rescan resumes just after it.
            m_fed = 0;
            m_state = State::Status;
        }
        return Step::Pending;
    case State::Status:
        m_status = byte;
        m_checksum = quint8(m_checksum + byte);
        m_index = 0;
        m_state = State::Length;
        return Step::Pending;
    case State::Length:
        m_buffer[m_index] = byte;
        m_checksum = quint8(m_checksum + byte);
        if (m_index == 0) {
            m_index = 1;
            return Step::Pending;
        }
        // Example: length bytes 0x10, 0x01 give 272, which is above 254 and so is dropped.
        m_length = m_buffer[0] + 256 * m_buffer[1];
        m_index = 0;
        // Longer than the kit ever sends: most likely a stray start byte
        // read the next frame's first bytes as a length.
        if (m_length > MaxReplyData) {
            m_length = 0;
            return drop();
        }
        // A zero-length frame goes straight to its checksum byte.
        m_state = m_length > 0 ? State::Data : State::Checksum;
        return Step::Pending;
    case State::Data:
        // Data starts at offset 2 behind the length bytes; at most 254 bytes, it ends within the
        // 256-byte buffer.
        m_buffer[m_index + 2] = byte;
        m_checksum = quint8(m_checksum + byte);
        ++m_index;
        if (m_index >= m_length)
            m_state = State::Checksum;
        return Step::Pending;
    case State::Checksum:
        if (byte != m_checksum)
            return drop();
        m_state = State::WaitStart;
        return Step::Complete;
    }
    return Step::Pending;
}

Parser::Step Parser::drop()
{
    // Rewinding by every byte taken since the start byte lets a real start byte among them begin
    // the next frame.
    m_rescan = m_fed;
    m_state = State::WaitStart;
    return Step::Dropped;
}

void Parser::Drop()
{
    m_state = State::WaitStart;
    m_rescan = 0;
}

QByteArray Parser::Data() const
{
    return QByteArray(reinterpret_cast<const char *>(m_buffer.data()) + 2, m_length);
}

} // namespace pw::KitFrame
