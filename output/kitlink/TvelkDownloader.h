#pragma once

#include "KitFrame.h"
#include "KitPort.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

#include <array>
#include <vector>
#include <functional>
#include <memory>

namespace pw {

// State of the non-blocking reply parser, kept across PollReply calls.
struct TRxData {
    KitFrame::Parser Parser;
    bool Complete = false;
};

// Wraps an opened port for one kit operation: a receive ring filled by the
// port's data-available event (256 bytes, grown when more arrives at once
// than has been read), blocking send-and-wait, fire-and-forget
// commands and a non-blocking reply parser. Everything runs on the GUI
// thread; the ring fills only while a wait pumps events, so it needs no lock.
//
// Order of use: construct, HookPort, (CreateRxData), exchange frames,
// UnhookPort, close the port, destroy.
class TvelkDownloader {
public:
    // The ring's starting size; it doubles whenever it would overwrite a
    // byte not yet read.
    static constexpr int RingSize = 256;
    static constexpr int DrainTimeoutMs = 1100;
    static constexpr int ReplyTimeoutMs = 2050;
    // Each byte gives the reply ReplyTimeoutMs more, but stray bytes that
    // never let up must not hold a wait for ever.
    static constexpr int MaxReplyWaitMs = 5000;

    explicit TvelkDownloader(KitPort &port);
    ~TvelkDownloader();
    TvelkDownloader(const TvelkDownloader &) = delete;
    TvelkDownloader &operator=(const TvelkDownloader &) = delete;

    // Asked on every pass of a wait; true ends the wait at once, as the
    // program closing does. The operation's Cancel or Stop.
    void SetStopCheck(std::function<bool()> stopRequested) { m_stopCheck = std::move(stopRequested); }
    bool StopRequested() const;

    void HookPort();
    void UnhookPort();
    // The data-available handler: copies the bytes into the ring.
    void PortTriggerAvail(KitPort &port, int count);
    bool DataAvailable() const { return m_taken < m_stored; }

    // Sends len bytes of frame and waits for the kit's reply; returns its
    // status or ResultNoReply (also when a stop was requested). A reply other than Ack or Nak is handed back
    // in frame (its two length bytes, then its data) with len its byte count.
    // After CreateRxData the reply is read by the poller's parser, so the
    // first frame to complete is the reply, whatever its status; take a
    // polled reply before sending.
    quint8 TransferFrame(QByteArray &frame, int &len);
    // Sends len bytes of frame and waits for the output to drain; no reply.
    void WriteFrame(const QByteArray &frame, int len);
    // Builds and sends a command of len (0..251) data bytes; with waitReply
    // the reply's data, if any, comes back at the start of data (data grows
    // to hold it all).
    quint8 SendCommand(quint8 cmd, QByteArray &data, int len, bool waitReply);
    void PostCommand(quint8 cmd, const QByteArray &data, int len);

    void CreateRxData();
    // Feeds ring bytes to the reply parser until the ring is empty or a
    // frame's checksum byte was read.
    void PollReply();
    bool ReplyReady() const { return m_rxData && m_rxData->Complete; }
    quint8 TakeReply(QByteArray &data, int &len);

    // Set by the first port error of this operation, never cleared.
    bool PortFailed() const { return m_portFailed || m_port.failed(); }

    int ReadIndex() const { return int(m_taken % RingCapacity()); }
    int WriteIndex() const { return int(m_stored % RingCapacity()); }
    int RingCapacity() const { return int(m_buffer.size()); }
    const TRxData *RxData() const { return m_rxData.get(); }

private:
    // Feeds the next unread byte to parser; false when the ring is empty.
    // A dropped frame's bytes after its start byte are read again.
    bool parseNext(KitFrame::Parser &parser, KitFrame::Parser::Step &step);
    void storeByte(quint8 byte);
    // Writes and waits for the output to drain; false when it did not.
    bool sendAndDrain(const QByteArray &frame, int len);
    bool checkPort();

    KitPort &m_port;
    // Byte n received in this operation sits at n modulo the ring's size;
    // m_stored counts the bytes received, m_taken those read.
    std::vector<quint8> m_buffer = std::vector<quint8>(RingSize);
    qint64 m_stored = 0;
    qint64 m_taken = 0;
    // Where the frame being parsed began (-1: none); its bytes stay in the
    // ring until it is complete, in case they have to be scanned again.
    qint64 m_frameStart = -1;
    // Bytes that arrived after a silence longer than ReplyTimeoutMs: a frame
    // still open when one of them is read is dropped.
    QList<qint64> m_afterGap;
    QElapsedTimer m_lastArrival;
    std::unique_ptr<TRxData> m_rxData;
    KitPort::TriggerAvail m_savedTriggerAvail;
    bool m_portFailed = false;
    std::function<bool()> m_stopCheck;
};

} // namespace pw
