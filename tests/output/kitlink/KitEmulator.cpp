/*
 * A kit emulator on the master side of a pseudo-terminal: bytes read from it are optionally paced
 * as a serial line, split into checksummed frames and answered. Incoming data passes from
 * onReadable through arrive (and takeArrived when pacing) into m_pending, where takeFrames cuts
 * frames and answer picks a reply. Replies go through reply, which applies the misbehaviour mode,
 * then through send, which spaces the bytes out by gap or line speed before write. The same clock
 * and event loop drive both directions, and hangUp closes the master so every later write is
 * dropped.
 */
#include "KitEmulator.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Low byte first, so 0x0201 becomes 01 02.
QByteArray le16(quint16 value)
{
    return QByteArray(1, char(value & 0xFF)) + char(value >> 8);
}

} // namespace

// Layout: 0xAA, status, length low and high, data, then a checksum that is the low byte of the sum
// of every byte after 0xAA. A status 0x06 reply with no data comes out as AA 06 00 00 06.
QByteArray KitEmulator::frame(quint8 status, const QByteArray &data)
{
    QByteArray frame;
    frame.append(char(0xAA));
    frame.append(char(status));
    frame.append(char(data.size() & 0xFF));
    frame.append(char((data.size() >> 8) & 0xFF));
    frame.append(data);
    unsigned sum = 0;
    for (int i = 1; i < frame.size(); ++i)
        sum += quint8(frame[i]);
    frame.append(char(sum & 0xFF));
    return frame;
}

KitEmulator::KitEmulator(int lifetimeMs, QObject *parent) : QObject(parent)
{
    // Raw mode so the terminal passes bytes through unchanged, with no echo or line editing.
    termios raw{};
    cfmakeraw(&raw);
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(name);
    // Non-blocking, so the read loop in onReadable ends when the terminal is empty instead of
    // waiting.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &KitEmulator::onReadable);
    m_lifetime.setSingleShot(true);
    connect(&m_lifetime, &QTimer::timeout, this, &KitEmulator::hangUp);
    m_lifetime.start(lifetimeMs);
    // Steps through the pattern by a running count modulo its size, one byte per tick.
    connect(&m_babble, &QTimer::timeout, this, [this] {
        write(QByteArray(1, m_babblePattern.at(m_babbled++ % m_babblePattern.size())));
        emit babbled();
    });
    m_arrival.setSingleShot(true);
    // Precise timing keeps paced chunks from arriving noticeably late.
    m_arrival.setTimerType(Qt::PreciseTimer);
    connect(&m_arrival, &QTimer::timeout, this, &KitEmulator::takeArrived);
    m_clock.start();
}

KitEmulator::~KitEmulator()
{
    // The slave end stays open for the emulator's whole life and is closed only here.
    hangUp();
    if (m_slave >= 0)
        ::close(m_slave);
}

void KitEmulator::hangUp()
{
    m_babble.stop();
    // A second hang-up stops babbling and returns, so the call can be repeated.
    if (m_master < 0)
        return;
    // The notifier is deleted before its descriptor is closed.
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_master);
    m_master = -1;
}

void KitEmulator::onReadable()
{
    char chunk[512];
    for (;;) {
        // Reads until the terminal is empty or fails; a read broken by a signal is retried.
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        if (n > 0) {
            arrive(QByteArray(chunk, int(n)));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
}

qint64 KitEmulator::lineTimeNs(qsizetype bytes) const
{
    // Ten bit times per byte at 8N1: at 115200 baud, 11520 bytes a second, a 10-byte frame takes
    // 10e9 / 11520 = 868055 ns. Callers reach this only when m_bytesPerSecond is above zero.
    return qint64(bytes) * 1000000000LL / m_bytesPerSecond;
}

void KitEmulator::arrive(const QByteArray &bytes)
{
    // Unpaced: the bytes count as arrived at once.
    if (m_bytesPerSecond <= 0) {
        m_wire.append(bytes);
        m_pending.append(bytes);
        takeFrames();
        return;
    }
    // The line carries one chunk at a time: a chunk is through when the line is free (or now, if
    // it has been idle) plus its own time.
    m_inFreeNs = std::max(m_inFreeNs, m_clock.nsecsElapsed()) + lineTimeNs(bytes.size());
    m_crossing.append({m_inFreeNs, bytes});
    // When no arrival timer is running, the due chunks are taken now, which also arms the timer
    // for the rest.
    if (!m_arrival.isActive())
        takeArrived();
}

void KitEmulator::takeArrived()
{
    const qint64 now = m_clock.nsecsElapsed();
    bool arrived = false;
    // Chunks leave the queue in order only once their time has passed.
    while (!m_crossing.isEmpty() && m_crossing.first().first <= now) {
        const QByteArray bytes = m_crossing.takeFirst().second;
        m_wire.append(bytes);
        m_pending.append(bytes);
        arrived = true;
    }
    if (!m_crossing.isEmpty()) {
        const qint64 waitNs = m_crossing.first().first - now;
        // Rounded up to whole milliseconds so the timer never fires before the chunk is due;
        // 868055 ns becomes 1 ms.
        m_arrival.start(int((waitNs + 999999) / 1000000));
    }
    if (arrived)
        takeFrames();
}

void KitEmulator::takeFrames()
{
    for (;;) {
        // Resynchronises on the start byte; a buffer without one is dropped whole.
        const int start = int(m_pending.indexOf(char(0xAA)));
        if (start < 0) {
            m_pending.clear();   // pad bytes and noise
            return;
        }
        m_pending.remove(0, start);
        // Waits for the four header bytes before the length can be read.
        if (m_pending.size() < 4)
            return;
        const int length = quint8(m_pending[2]) + 256 * quint8(m_pending[3]);
        // A whole frame is four header bytes, the data and one checksum byte.
        if (m_pending.size() < 5 + length)
            return;
        unsigned sum = 0;
        // Sums the status, both length bytes and the data, as frame() does.
        for (int i = 1; i < 4 + length; ++i)
            sum += quint8(m_pending[i]);
        const bool good = quint8(sum) == quint8(m_pending[4 + length]);
        Frame frame{quint8(m_pending[1]), m_pending.mid(4, length)};
        // The frame leaves the buffer whether good or bad; a bad one is only counted.
        m_pending.remove(0, 5 + length);
        if (!good) {
            ++m_badFrames;
            continue;
        }
        m_frames.append(frame);
        answer(frame);
        emit frameReceived();
        // Stops if answering this frame hung up, leaving the rest unread.
        if (m_master < 0)
            return;
    }
}

void KitEmulator::answer(const Frame &frame)
{
    // In this mode the first good frame closes the line before anything is answered or recorded.
    if (m_mode == Mode::HangUp) {
        hangUp();
        return;
    }
    // Silence comes first, then a set reply, which goes out as it stands without noise or mode
    // changes, then the built-in answer.
    if (m_silentTo.contains(frame.code))
        return;
    if (m_replies.contains(frame.code)) {
        send(m_replies.value(frame.code));
        return;
    }
    switch (frame.code) {
    // The data after the first two bytes starts a new record; codes 2 and 4 append to the record
    // and keep the latest image entry in step.
    case 1: case 3:   // first packet of a record
        m_record = frame.data.mid(2);
        m_images.append(m_record);
        reply(0x06, {});
        break;
    case 2: case 4:
        m_record += frame.data.mid(2);
        if (!m_images.isEmpty())
            m_images.last() = m_record;
        reply(0x06, {});
        break;
    case 5:
        // Handles count up from 0x0100.
        reply(0x05, le16(m_nextHandle++));
        break;
    case 13:
        // The reply carries 0x0200 plus the first data byte: 0x05 gives 0x0205, sent as 05 02.
        reply(0x0D, le16(quint16(0x0200 + (frame.data.isEmpty() ? 0 : quint8(frame.data[0])))));
        break;
    default:   // 7, 8, 9, 10, 12: the kit acts and says nothing
        break;
    }
}

void KitEmulator::reply(quint8 status, const QByteArray &data)
{
    QByteArray good = frame(status, data);
    QByteArray corrupt = good;
    // Flipping checksum bits with 0x5A changes the byte, so the corrupt copy never matches.
    corrupt[corrupt.size() - 1] = char(corrupt.back() ^ 0x5A);
    switch (m_mode) {
    case Mode::Silent:
        return;
    case Mode::Refuse:
        good = frame(0x15, {});
        break;
    case Mode::CorruptChecksum:
        good = corrupt;
        break;
    case Mode::CorruptThenAnswer:
        good = corrupt + good;
        break;
    default:
        break;
    }
    // A touch set by sendTouchBeforeNextReply goes out once, ahead of the noise, and is cleared by
    // the exchange.
    send(std::exchange(m_beforeNextReply, {}) + m_noise + good);
}

void KitEmulator::sendTouch(quint16 handle, quint8 area, quint8 kind)
{
    send(frame(0x20, le16(handle) + char(area) + char(kind)));
}

void KitEmulator::sendTouchBeforeNextReply(quint16 handle, quint8 area, quint8 kind)
{
    m_beforeNextReply = frame(0x20, le16(handle) + char(area) + char(kind));
}

void KitEmulator::send(const QByteArray &bytes)
{
    // A byte gap takes precedence over baud pacing.
    if (m_byteGapMs > 0) {
        sendSlowly(bytes);
        return;
    }
    if (m_bytesPerSecond <= 0) {
        write(bytes);
        return;
    }
    const qint64 now = m_clock.nsecsElapsed();
    // Replies queue on the line like incoming chunks; each write is timed for when its last bit
    // could have crossed.
    m_outFreeNs = std::max(m_outFreeNs, now) + lineTimeNs(bytes.size());
    QTimer::singleShot(int((m_outFreeNs - now + 999999) / 1000000), Qt::PreciseTimer, this,
                       [this, bytes] { write(bytes); });
}

void KitEmulator::sendRaw(const QByteArray &bytes)
{
    write(bytes);
}

void KitEmulator::startBabbling(const QByteArray &pattern, int intervalMs)
{
    // An empty pattern is ignored, since the babble tick takes its index modulo the pattern size.
    if (pattern.isEmpty())
        return;
    m_babblePattern = pattern;
    m_babble.start(intervalMs);
}

void KitEmulator::write(const QByteArray &bytes)
{
    // After a hang-up writes are dropped, and a short or failed write is ignored.
    if (m_master >= 0)
        (void)::write(m_master, bytes.constData(), size_t(bytes.size()));
}

// Writes one byte per gap and stops on hang-up; the rest travels in the timer's copy.
void KitEmulator::sendSlowly(QByteArray bytes)
{
    if (bytes.isEmpty() || m_master < 0)
        return;
    write(bytes.left(1));
    bytes.remove(0, 1);
    QTimer::singleShot(m_byteGapMs, this, [this, bytes] { sendSlowly(bytes); });
}
