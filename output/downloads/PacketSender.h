#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace pw {

class DownloadProgress;
class TvelkDownloader;

// The commands and log wording of one kind of record on the wire.
struct PacketKind {
    quint8 firstPacketCode;
    quint8 nextPacketCode;
    QString retryText;   // the log line of a retried packet
};

PacketKind ImagePackets();
// Fonts name the retry by the font's position k within the run.
PacketKind FontPackets(int k);

// Record bytes per packet: the frame buffer less start, code, length,
// packet number and checksum.
constexpr int RecordBytesPerPacket = 1022;

enum class SendResult { Sent, GivenUp, Stopped };

// Sends record in acknowledged packets numbered from 0, each tried at most
// four times. Stops early when the port fails or the run is cancelled.
SendResult SendRecord(TvelkDownloader &downloader, const QByteArray &record,
                      const PacketKind &kind, DownloadProgress &progress);

} // namespace pw
