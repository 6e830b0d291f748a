#include "TvelkDownloader.h"

#include "EventPump.h"

#include <QElapsedTimer>

#include <algorithm>
#include <stdexcept>

namespace pw {

using namespace KitFrame;

TvelkDownloader::TvelkDownloader(KitPort &port) : m_port(port) {}

TvelkDownloader::~TvelkDownloader()
{
    // A handler left installed would call into a destroyed object.
    if (m_port.onTriggerAvail().downloader == this)
        UnhookPort();
}

void TvelkDownloader::HookPort()
{
    if (m_port.onTriggerAvail().downloader)
        return;
    m_savedTriggerAvail = m_port.onTriggerAvail();
    m_port.setOnTriggerAvail({[this](KitPort &port, int count) { PortTriggerAvail(port, count); },
                              this});
}

void TvelkDownloader::UnhookPort()
{
    if (!m_port.onTriggerAvail().downloader)
        return;
    m_port.setOnTriggerAvail(m_savedTriggerAvail);
    m_savedTriggerAvail = {};
}

void TvelkDownloader::PortTriggerAvail(KitPort &port, int count)
{
    // With a handler behind us the bytes stay in the port for it.
    const QByteArray bytes = m_savedTriggerAvail ? port.peek(count) : port.take(count);
    if (!bytes.isEmpty()) {
        if (m_lastArrival.isValid() && m_lastArrival.elapsed() > ReplyTimeoutMs)
            m_afterGap.append(m_stored);
        m_lastArrival.start();
    }
    for (char byte : bytes)
        storeByte(quint8(byte));
    if (m_savedTriggerAvail)
        m_savedTriggerAvail.handler(port, count);
}

void TvelkDownloader::storeByte(quint8 byte)
{
    // However much arrives at once, no byte is overwritten before it is read,
    // nor one of the frame being parsed.
    const qint64 keep = m_frameStart >= 0 ? std::min(m_frameStart, m_taken) : m_taken;
    if (m_stored - keep >= RingCapacity()) {
        std::vector<quint8> grown(m_buffer.size() * 2);
        for (qint64 n = keep; n < m_stored; ++n)
            grown[std::size_t(n % qint64(grown.size()))] = m_buffer[std::size_t(n % RingCapacity())];
        m_buffer.swap(grown);
    }
    m_buffer[std::size_t(m_stored % RingCapacity())] = byte;
    ++m_stored;
}

bool TvelkDownloader::parseNext(Parser &parser, Parser::Step &step)
{
    if (!DataAvailable())
        return false;
    while (!m_afterGap.isEmpty() && m_afterGap.first() <= m_taken) {
        // A frame the kit left half-sent before falling silent is not
        // finished by whatever it sends next.
        if (m_afterGap.first() == m_taken && parser.InsideFrame())
            parser.Drop();
        m_afterGap.removeFirst();
    }
    if (!parser.InsideFrame())
        m_frameStart = m_taken;
    const quint8 byte = m_buffer[std::size_t(m_taken % RingCapacity())];
    ++m_taken;
    step = parser.Feed(byte);
    if (step == Parser::Step::Dropped)
        m_taken -= parser.RescanBytes();
    if (!parser.InsideFrame())
        m_frameStart = -1;
    return true;
}

bool TvelkDownloader::StopRequested() const
{
    return EventPump::Terminating() || (m_stopCheck && m_stopCheck());
}

bool TvelkDownloader::checkPort()
{
    if (m_port.failed())
        m_portFailed = true;
    return !m_portFailed;
}

bool TvelkDownloader::sendAndDrain(const QByteArray &frame, int len)
{
    len = std::clamp(len, 0, int(frame.size()));
    if (!checkPort() || !m_port.writeBlock(frame.left(len))) {
        m_portFailed = true;
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // Not cut short by a stop: what was written (the end of a live run,
    // say) must still go out whole.
    while (m_port.outputCount() > 0 && clock.elapsed() < DrainTimeoutMs) {
        EventPump::PumpOnce();
        if (!checkPort())
            return false;
    }
    if (m_port.outputCount() > 0) {
        m_port.flushOutput();
        return false;
    }
    return checkPort();
}

quint8 TvelkDownloader::TransferFrame(QByteArray &frame, int &len)
{
    if (!sendAndDrain(frame, len))
        return ResultNoReply;

    // Once the poller exists its parser reads every frame, so a frame it has
    // begun (a touch report) is not split between two parsers.
    Parser ownParser;
    Parser &parser = m_rxData ? m_rxData->Parser : ownParser;
    QElapsedTimer clock;
    clock.start();
    qint64 deadline = ReplyTimeoutMs;
    bool complete = false;
    while (!complete) {
        EventPump::PumpOnce();
        if (!checkPort())
            return ResultNoReply;
        Parser::Step step = Parser::Step::Pending;
        while (!complete && parseNext(parser, step)) {
            if (step == Parser::Step::Complete)
                complete = true;
            else
                deadline = std::min<qint64>(clock.elapsed() + ReplyTimeoutMs, MaxReplyWaitMs);
        }
        if (!complete && (clock.elapsed() > deadline || StopRequested())) {
            // A frame our own parser began is given up with it.
            if (&parser == &ownParser)
                m_frameStart = -1;
            return ResultNoReply;
        }
    }

    const quint8 status = parser.Status();
    if (status != StatusAck && status != StatusNak) {
        const int replyBytes = parser.Length() + 2;
        const int copied = std::min(replyBytes, int(frame.size()));
        std::copy_n(parser.Buffer().begin(), copied, frame.begin());
        len = copied;
    }
    return status;
}

void TvelkDownloader::WriteFrame(const QByteArray &frame, int len)
{
    sendAndDrain(frame, len);
}

quint8 TvelkDownloader::SendCommand(quint8 cmd, QByteArray &data, int len, bool waitReply)
{
    if (len < 0 || len > data.size())
        throw std::length_error("kit command data shorter than its length");
    QByteArray frame = Build(cmd, data.left(len), CommandBufferSize);
    int frameLength = int(frame.size());
    if (!waitReply) {
        WriteFrame(frame, frameLength);
        return 0;
    }
    // The whole buffer takes the reply, however short the command was.
    frame.resize(CommandBufferSize);
    const quint8 status = TransferFrame(frame, frameLength);
    if (status != StatusAck && status != StatusNak && status != ResultNoReply) {
        const QByteArray reply = frame.mid(2, frameLength - 2);
        if (data.size() < reply.size())
            data.resize(reply.size());
        std::copy(reply.begin(), reply.end(), data.begin());
    }
    return status;
}

void TvelkDownloader::PostCommand(quint8 cmd, const QByteArray &data, int len)
{
    QByteArray copy = data;
    SendCommand(cmd, copy, len, false);
}

void TvelkDownloader::CreateRxData()
{
    m_rxData = std::make_unique<TRxData>();
}

void TvelkDownloader::PollReply()
{
    checkPort();
    // A reply not yet taken would be overwritten by the next frame.
    if (!m_rxData || m_rxData->Complete)
        return;
    Parser::Step step = Parser::Step::Pending;
    while (parseNext(m_rxData->Parser, step)) {
        switch (step) {
        case Parser::Step::Complete:
            m_rxData->Complete = true;
            return;
        case Parser::Step::Dropped:
            return;
        case Parser::Step::Pending:
            break;
        }
    }
}

quint8 TvelkDownloader::TakeReply(QByteArray &data, int &len)
{
    if (!m_rxData) {
        len = 0;
        return ResultNoReply;
    }
    const QByteArray reply = m_rxData->Parser.Data();
    if (data.size() < reply.size())
        data.resize(reply.size());
    std::copy(reply.begin(), reply.end(), data.begin());
    len = int(reply.size());
    m_rxData->Complete = false;
    return m_rxData->Parser.Status();
}

} // namespace pw
