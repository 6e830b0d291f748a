#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class QSocketNotifier;

// Stands in for the kit at the far end of a pseudo-terminal. The code under
// test opens slavePath() as its serial port; the emulator reads the frames,
// answers as the kit would (or misbehaves as told) from the same event loop.
// It hangs up by itself after its lifetime so no test can hang on it.
class KitEmulator : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Answer,               // as the kit
        Silent,               // reads everything, answers nothing
        Refuse,               // Nak wherever a reply is due
        CorruptChecksum,      // replies with a wrong checksum
        CorruptThenAnswer,    // a corrupt reply, then the right one
        HangUp,               // closes its end on the next frame
    };

    struct Frame {
        quint8 code = 0;
        QByteArray data;
    };

    explicit KitEmulator(int lifetimeMs = 10000, QObject *parent = nullptr);
    ~KitEmulator() override;

    bool isValid() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }

    // The frame the kit sends: never padded.
    static QByteArray frame(quint8 status, const QByteArray &data);

    void setMode(Mode mode) { m_mode = mode; }
    // Noise sent before every reply.
    void setNoise(const QByteArray &noise) { m_noise = noise; }
    // Gap between the bytes of a reply (0: all at once).
    void setByteGapMs(int gapMs) { m_byteGapMs = gapMs; }
    // Bytes travel each way no faster than a serial line at baud (8N1): a
    // frame reaches the kit, and a reply the designer, only once all its
    // bits could have crossed. 0: at once.
    void setPacedBaud(int baud) { m_bytesPerSecond = baud / 10; }

    // No reply at all to this command.
    void setSilentTo(quint8 command) { m_silentTo.insert(command); }
    // This command is answered with status and data instead of its reply.
    void setReply(quint8 command, quint8 status, const QByteArray &data = {})
    {
        m_replies.insert(command, frame(status, data));
    }
    void setReplyStatus(quint8 command, quint8 status) { setReply(command, status); }
    // This command is answered with these bytes, written all at once.
    void setReplyBytes(quint8 command, const QByteArray &bytes) { m_replies.insert(command, bytes); }

    // Sends bytes now, whether the designer has the port open or not; what
    // it has not opened yet waits in the terminal's input.
    void sendRaw(const QByteArray &bytes);
    // Sends one byte of pattern (in turn) every intervalMs until
    // stopBabbling or the hang-up: noise that never lets up.
    void startBabbling(const QByteArray &pattern, int intervalMs);
    void stopBabbling() { m_babble.stop(); }
    bool babbling() const { return m_babble.isActive(); }
    int babbledBytes() const { return m_babbled; }

    void sendTouch(quint16 handle, quint8 area, quint8 kind);
    // A touch report that goes out just before the next reply.
    void sendTouchBeforeNextReply(quint16 handle, quint8 area, quint8 kind);
    void hangUp();
    // Takes in what the designer has written so far, without waiting for
    // the event loop: once a write has drained, its frames are here.
    void readNow() { onReadable(); }

    QByteArray wire() const { return m_wire; }             // every byte received
    QList<Frame> frames() const { return m_frames; }       // frames with a good checksum
    int badFrames() const { return m_badFrames; }
    QList<QByteArray> images() const { return m_images; }  // records put together from packets

signals:
    // After each good frame has been answered.
    void frameReceived();
    void babbled();

private:
    void onReadable();
    void takeFrames();
    void answer(const Frame &frame);
    void reply(quint8 status, const QByteArray &data);
    void send(const QByteArray &bytes);
    void sendSlowly(QByteArray bytes);
    void write(const QByteArray &bytes);
    void arrive(const QByteArray &bytes);
    void takeArrived();
    qint64 lineTimeNs(qsizetype bytes) const;

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_lifetime;
    Mode m_mode = Mode::Answer;
    QByteArray m_noise;
    int m_byteGapMs = 0;
    QByteArray m_wire;
    QByteArray m_pending;
    QList<Frame> m_frames;
    int m_badFrames = 0;
    QSet<quint8> m_silentTo;
    QHash<quint8, QByteArray> m_replies;
    QByteArray m_beforeNextReply;
    quint16 m_nextHandle = 0x0100;
    QByteArray m_record;
    QList<QByteArray> m_images;
    QTimer m_babble;
    QByteArray m_babblePattern;
    int m_babbled = 0;

    // Pacing: when the line each way is next free, and the bytes still
    // crossing towards the kit with the time each chunk is through.
    int m_bytesPerSecond = 0;
    QElapsedTimer m_clock;
    qint64 m_inFreeNs = 0;
    qint64 m_outFreeNs = 0;
    QList<std::pair<qint64, QByteArray>> m_crossing;
    QTimer m_arrival;
};
