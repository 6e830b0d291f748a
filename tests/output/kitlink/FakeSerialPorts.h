/*
 * A serial-port list that a test fills in itself. Construction installs it as the program's port
 * source, and destruction puts back the source that was there before.
 */
#pragma once

#include "SerialPortList.h"

// A serial-port list chosen by the test, installed for the fixture's life.
class FakeSerialPorts : public pw::SerialPortSource {
public:
    // Because each instance restores what it replaced, fakes that overlap must be destroyed in
    // reverse order of creation.
    FakeSerialPorts() { m_previous = pw::setSerialPorts(this); }
    ~FakeSerialPorts() override { pw::setSerialPorts(m_previous); }

    QList<pw::SerialPortEntry> list;

    QList<pw::SerialPortEntry> ports() override { return list; }

    static pw::SerialPortEntry port(const QString &name, int comNumber, const QString &location = {})
    {
        pw::SerialPortEntry entry;
        entry.name = name;
        entry.comNumber = comNumber;
        // Without a location the device path is /dev/ plus the name, so ttyUSB4 becomes
        // /dev/ttyUSB4.
        entry.systemLocation = location.isEmpty() ? QStringLiteral("/dev/") + name : location;
        return entry;
    }
    static pw::SerialPortEntry usbPort(const QString &name, int comNumber, quint16 vid, quint16 pid,
                                       const QString &description, const QString &location = {})
    {
        // Builds the plain entry first, then marks it as carrying USB ids.
        pw::SerialPortEntry entry = port(name, comNumber, location);
        entry.hasUsbIds = true;
        entry.vendorId = vid;
        entry.productId = pid;
        entry.description = description;
        return entry;
    }

private:
    pw::SerialPortSource *m_previous = nullptr;
};
