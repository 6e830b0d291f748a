#pragma once

#include <QByteArray>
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

    void setMode(Mode mode) { m_mode = mode; }
    // Noise sent before every reply.
    void setNoise(const QByteArray &noise) { m_noise = noise; }
    // Gap between the bytes of a reply (0: all at once).
    void setByteGapMs(int gapMs) { m_byteGapMs = gapMs; }

    // No reply at all to this command.
    void setSilentTo(quint8 command) { m_silentTo.insert(command); }
    // This command is answered with a bare status instead of its reply.
    void setReplyStatus(quint8 command, quint8 status) { m_replyStatus.insert(command, status); }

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

private:
    void onReadable();
    void takeFrames();
    void answer(const Frame &frame);
    void reply(quint8 status, const QByteArray &data);
    void send(const QByteArray &bytes);
    void sendSlowly(QByteArray bytes);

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
    QHash<quint8, quint8> m_replyStatus;
    QByteArray m_beforeNextReply;
    quint16 m_nextHandle = 0x0100;
    QByteArray m_record;
    QList<QByteArray> m_images;
};
