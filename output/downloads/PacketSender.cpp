/*
 * Sends one record to the kit as a series of acknowledged packets. SendRecord cuts the record into
 * chunks of at most RecordBytesPerPacket bytes and frames each with the packet number in two
 * bytes, low byte first, and the first or next command of the PacketKind. A frame that is not
 * acknowledged is sent again unchanged until its retries run out. Every attempt checks the port
 * and the run's cancel first.
 */
#include "PacketSender.h"

#include "DownloadProgress.h"
#include "KitFrame.h"
#include "TvelkDownloader.h"

namespace pw {

namespace {

// Retries after the first try, so a packet is sent at most four times.
constexpr int MaxRetries = 3;

QByteArray PacketFrame(quint8 code, quint16 packetNumber, const QByteArray &recordBytes)
{
    QByteArray data;
    data.reserve(recordBytes.size() + 2);
    data.append(char(packetNumber & 0xFF));
    data.append(char(packetNumber >> 8));
    data.append(recordBytes);
    return KitFrame::Build(code, data, KitFrame::PacketBufferSize);
}

} // namespace

PacketKind ImagePackets()
{
    return {KitFrame::CmdImageFirstPacket, KitFrame::CmdImageNextPacket,
            QStringLiteral("    Retry Packet")};
}

PacketKind FontPackets(int k)
{
    return {KitFrame::CmdFontFirstPacket, KitFrame::CmdFontNextPacket,
            QStringLiteral("    Retry Packet ") + QString::number(k)};
}

SendResult SendRecord(TvelkDownloader &downloader, const QByteArray &record,
                      const PacketKind &kind, DownloadProgress &progress)
{
    const qsizetype size = record.size();
    qsizetype readPosition = 0;
    qsizetype sent = 0;
    int packetNumber = 0;
    int retries = 0;
    bool first = true;
    bool retry = false;
    QByteArray frame;   // the attempt in flight, kept unchanged for a retry

    for (;;) {
        // Cancelled pumps pending events, so a Cancel click made during the last exchange is seen
        // before the next send.
        if (downloader.PortFailed() || progress.Cancelled())
            return SendResult::Stopped;
        if (retry) {
            // The fourth failure of one packet makes retries 4, above 3, and the send is
            // abandoned.
            if (++retries > MaxRetries)
                return SendResult::GivenUp;
            progress.Log(kind.retryText, false);
        } else {
            const QByteArray chunk = record.mid(readPosition, RecordBytesPerPacket);
            // An empty chunk means the whole record went; an empty record returns here before any
            // packet, so size is never used as a divisor.
            if (chunk.isEmpty())
                return SendResult::Sent;
            readPosition += chunk.size();
            progress.Log(QStringLiteral("    Packet ") + QString::number(packetNumber), false);
            sent += chunk.size();
            // Counted when the packet is framed, before it is sent: a 2500-byte record shows 40,
            // 81 and 100.
            progress.SetProgress(int(sent * 100 / size));
            // The first code is used until the first acknowledgement clears first.
            frame = PacketFrame(first ? kind.firstPacketCode : kind.nextPacketCode,
                                quint16(packetNumber), chunk);
        }

        // TransferFrame hands reply data back in its buffer: give it a copy.
        QByteArray attempt = frame;
        int length = int(attempt.size());
        // Any status other than StatusAck counts as a failure and causes a retry.
        if (downloader.TransferFrame(attempt, length) == KitFrame::StatusAck) {
            progress.Log(QStringLiteral(" - Success"), true);
            ++packetNumber;
            retries = 0;
            retry = false;
            first = false;
        } else {
            progress.Log(QStringLiteral(" - Failed"), true);
            retry = true;
        }
    }
}

} // namespace pw
