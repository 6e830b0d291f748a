#pragma once

#include <QList>
#include <QString>

namespace pw {

// One serial port of the system as the port menus and the kit search see it.
struct SerialPortEntry {
    QString name;            // device name, e.g. "ttyUSB0"
    QString systemLocation;  // what the port is opened by, e.g. "/dev/ttyUSB0"
    int comNumber = -1;      // the number the project stores for this port
    QString description;     // the device's own description, may be empty
    bool hasUsbIds = false;
    quint16 vendorId = 0;
    quint16 productId = 0;
};

// The stable number of a device name: ttyS<k> -> k+1, ttyUSB<k> -> 33+k,
// ttyACM<k> -> 65+k, rfcomm<k> -> 97+k; -1 for any other device. Each family
// has a fixed block of numbers so no two devices ever share one and none
// reaches the number that stands for "Auto".
int ComNumberOfDevice(const QString &deviceName);
// The device a number stands for ("ttyUSB2"); empty when none does.
QString DeviceOfComNumber(int comNumber);

// The caption of a port item: "<name> (COM<n>)".
QString PortCaption(const SerialPortEntry &port);

// The system's serial-port list: the one seam tests replace to offer a
// pseudo-terminal, or a made-up set of USB devices, as ports.
class SerialPortSource {
public:
    virtual ~SerialPortSource() = default;
    // The listed ports: only devices with a number, in the system's order.
    virtual QList<SerialPortEntry> ports() = 0;
};

SerialPortSource &serialPorts();
// Installs source (not owned; null restores the system's list) and returns
// the previous one.
SerialPortSource *setSerialPorts(SerialPortSource *source);

// The kit's USB identity, from the program settings [Kit] UsbVendorId and
// UsbProductId; a missing or out-of-range value gives the default.
struct KitUsbIdentity {
    static constexpr quint16 DefaultVendorId = 0x04D8;
    static constexpr quint16 DefaultProductId = 0x000A;
    quint16 vendorId = DefaultVendorId;
    quint16 productId = DefaultProductId;
};
KitUsbIdentity ReadKitUsbIdentity();

// The friendly name ("<description> (COM<n>)") of the index-th (0 = first)
// listed port whose USB ids are vid and pid; empty when there is none.
QString FindUsbDevice(quint16 vid, quint16 pid, int index);

// The port number at the end of a friendly name: the digits of its last
// "(COM<n>)". Throws pw::Error when the name holds none.
int ComNumberOfFriendlyName(const QString &friendlyName);

// The COM port number of the first present kit, -1 when none is present.
int FindKitComPort();

} // namespace pw
