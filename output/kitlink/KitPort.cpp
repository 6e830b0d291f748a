/*
 * Gives kit ports shared failure tracking and handler dispatch, and implements them over
 * QSerialPort. SerialKitPort passes readyRead byte counts to the installed handler through
 * deliverAvailable. Read, write and resource errors mark the port failed and queue a close. open()
 * clears the failed state and sets up the line. Once failed, writes are refused, and a closed port
 * reads as empty.
 */
#include "KitPort.h"

#include <QSerialPort>

namespace pw {

void KitPort::deliverAvailable(int count)
{
    // A zero count is not passed to the handler.
    if (count > 0 && m_onTriggerAvail)
        m_onTriggerAvail.handler(*this, count);
}

void KitPort::markFailed(const QString &text)
{
    // The first error text is kept; later errors do not replace it until clearFailed runs.
    if (m_failed)
        return;
    m_failed = true;
    m_errorText = text;
}

void KitPort::clearFailed()
{
    m_failed = false;
    m_errorText.clear();
}

SerialKitPort::SerialKitPort(QObject *parent)
    : KitPort(parent), m_serial(new QSerialPort(this))
{
    connect(m_serial, &QSerialPort::readyRead, this,
            [this] { deliverAvailable(int(m_serial->bytesAvailable())); });
    connect(m_serial, &QSerialPort::errorOccurred, this, &SerialKitPort::onErrorOccurred);
}

SerialKitPort::~SerialKitPort() = default;

bool SerialKitPort::open(const QString &portName, qint32 baud)
{
    // Closing first lets open() reconfigure a port that is already open.
    close();
    clearFailed();
    m_serial->setPortName(portName);
    m_serial->setBaudRate(baud);
    m_serial->setDataBits(QSerialPort::Data8);
    m_serial->setStopBits(QSerialPort::OneStop);
    m_serial->setParity(QSerialPort::NoParity);
    m_serial->setFlowControl(QSerialPort::NoFlowControl);
    // The failed flag stays cleared after a failed open; the caller reports the failure.
    if (!m_serial->open(QIODevice::ReadWrite))
        return false;
    // Ports without modem lines (pseudo-terminals) refuse these; that is no
    // reason to give up the port.
    m_serial->setDataTerminalReady(true);
    m_serial->setRequestToSend(true);
    // What the kit sent while the port was closed answers nothing we ask.
    m_serial->clear(QSerialPort::Input);
    // Resets the error state, which the modem-line calls above may have changed on ports that
    // refuse them.
    m_serial->clearError();
    return true;
}

void SerialKitPort::close()
{
    if (m_serial->isOpen())
        m_serial->close();
}

bool SerialKitPort::isOpen() const
{
    return m_serial->isOpen();
}

bool SerialKitPort::writeBlock(const QByteArray &bytes)
{
    // Once failed, every write is refused until the next open().
    if (failed() || !m_serial->isOpen()) {
        markFailed(QStringLiteral("port not open"));
        return false;
    }
    // Any count short of the whole block, including -1, marks the port failed with the serial
    // port's error text.
    if (m_serial->write(bytes) != bytes.size()) {
        markFailed(m_serial->errorString());
        return false;
    }
    return true;
}

qint64 SerialKitPort::outputCount() const
{
    // A closed port reports zero pending, so drain loops end at once.
    return m_serial->isOpen() ? m_serial->bytesToWrite() : 0;
}

void SerialKitPort::flushOutput()
{
    if (m_serial->isOpen())
        m_serial->clear(QSerialPort::Output);
}

QByteArray SerialKitPort::take(int count)
{
    return m_serial->isOpen() ? m_serial->read(count) : QByteArray();
}

QByteArray SerialKitPort::peek(int count)
{
    return m_serial->isOpen() ? m_serial->peek(count) : QByteArray();
}

qint64 SerialKitPort::inputCount() const
{
    return m_serial->isOpen() ? m_serial->bytesAvailable() : 0;
}

void SerialKitPort::onErrorOccurred()
{
    switch (m_serial->error()) {
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
        markFailed(m_serial->errorString());
        // Not from inside QSerialPort's own notification: close once it returned.
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
}

} // namespace pw
