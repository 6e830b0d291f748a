#pragma once

#include "KitPort.h"

// A port the test drives by hand: it receives what the test hands it and can
// keep its output from ever draining, which no real port shows on demand.
class FakeKitPort : public pw::KitPort {
public:
    QByteArray input;
    QByteArray written;
    qint64 stuckOutput = 0;   // bytes that never leave the output buffer
    int flushes = 0;

    bool open(const QString &, qint32) override { m_open = true; return true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    bool writeBlock(const QByteArray &bytes) override
    {
        if (failed())
            return false;
        written += bytes;
        return true;
    }
    qint64 outputCount() const override { return stuckOutput; }
    void flushOutput() override { ++flushes; stuckOutput = 0; }
    QByteArray take(int count) override
    {
        const QByteArray bytes = input.left(count);
        input.remove(0, bytes.size());
        return bytes;
    }
    QByteArray peek(int count) override { return input.left(count); }
    qint64 inputCount() const override { return input.size(); }

    void receive(const QByteArray &bytes)
    {
        input += bytes;
        deliverAvailable(int(input.size()));
    }
    void breakDown() { markFailed(QStringLiteral("gone")); }

private:
    bool m_open = true;
};
