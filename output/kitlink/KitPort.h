#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QSerialPort;

namespace pw {

class TvelkDownloader;

// What the kit link needs of a serial port. The real one sits on QSerialPort;
// tests put a pseudo-terminal behind it, or replace it where a real port
// cannot show the behaviour (an output that never drains).
//
// Calls never throw. The first read, write or resource error marks the port
// failed and closes it; failed() stays true until the next open().
class KitPort : public QObject {
    Q_OBJECT
public:
    // The data-available event holds one handler at a time, so the downloader
    // can chain itself in front of whatever was installed before.
    struct TriggerAvail {
        std::function<void(KitPort &port, int count)> handler;
        const TvelkDownloader *downloader = nullptr;   // set when a downloader installed it
        explicit operator bool() const { return bool(handler); }
    };

    using QObject::QObject;

    // 8 data bits, 1 stop bit, no parity, no flow control, DTR and RTS on;
    // input that waited while the port was closed is thrown away.
    virtual bool open(const QString &portName, qint32 baud) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual bool writeBlock(const QByteArray &bytes) = 0;
    // Bytes written but not yet passed on to the device.
    virtual qint64 outputCount() const = 0;
    // Throws away what has not been passed on.
    virtual void flushOutput() = 0;
    virtual QByteArray take(int count) = 0;
    virtual QByteArray peek(int count) = 0;
    virtual qint64 inputCount() const = 0;

    bool failed() const { return m_failed; }
    QString errorText() const { return m_errorText; }

    void setOnTriggerAvail(TriggerAvail handler) { m_onTriggerAvail = std::move(handler); }
    const TriggerAvail &onTriggerAvail() const { return m_onTriggerAvail; }

protected:
    // Runs the installed handler, if any; bytes nobody takes stay buffered.
    void deliverAvailable(int count);
    void markFailed(const QString &text);
    void clearFailed();

private:
    TriggerAvail m_onTriggerAvail;
    bool m_failed = false;
    QString m_errorText;
};

class SerialKitPort : public KitPort {
    Q_OBJECT
public:
    explicit SerialKitPort(QObject *parent = nullptr);
    ~SerialKitPort() override;

    bool open(const QString &portName, qint32 baud) override;
    void close() override;
    bool isOpen() const override;
    bool writeBlock(const QByteArray &bytes) override;
    qint64 outputCount() const override;
    void flushOutput() override;
    QByteArray take(int count) override;
    QByteArray peek(int count) override;
    qint64 inputCount() const override;

private:
    void onErrorOccurred();

    QSerialPort *m_serial;
};

} // namespace pw
