/*
 * Maps serial device names to stable COM numbers and back, lists the system's ports through a
 * replaceable source, and finds the kit by USB ids. System listing drops devices that get no
 * number. FindKitComPort reads the ids from settings and takes the friendly name of the first
 * matching port. It then parses the number back out of that name. The current source is a
 * file-level pointer that starts at the system list.
 */
#include "SerialPortList.h"

#include "Error.h"
#include "Folders.h"
#include "IniFile.h"

#include <QSerialPortInfo>

namespace pw {

namespace {

// One block of COM numbers: device k of the family gets firstNumber + k.
struct DeviceFamily {
    const char *prefix;
    int firstNumber;
    int count;   // devices 0..count-1 of the family get a number
};

// Blocks of 32 keep the first three families apart; rfcomm gets the rest of
// the room below 1000 ("Auto").
constexpr DeviceFamily Families[] = {
    {"ttyS", 1, 32},
    {"ttyUSB", 33, 32},
    {"ttyACM", 65, 32},
    {"rfcomm", 97, 256},
};

// Fills entries from QSerialPortInfo, keeping only devices that ComNumberOfDevice numbers.
class SystemSerialPorts : public SerialPortSource {
public:
    QList<SerialPortEntry> ports() override
    {
        QList<SerialPortEntry> result;
        for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
            SerialPortEntry port;
            port.name = info.portName();
            port.comNumber = ComNumberOfDevice(port.name);
            // Devices outside the four families give -1 and are left out of the list.
            if (port.comNumber < 0)
                continue;
            port.systemLocation = info.systemLocation();
            port.description = info.description();
            // The ids are copied either way; hasUsbIds decides whether FindUsbDevice looks at
            // them.
            port.hasUsbIds = info.hasVendorIdentifier() && info.hasProductIdentifier();
            port.vendorId = info.vendorIdentifier();
            port.productId = info.productIdentifier();
            result.append(port);
        }
        return result;
    }
};

SystemSerialPorts systemPorts;
// setSerialPorts turns null into &systemPorts, so serialPorts() always has a source to
// dereference.
SerialPortSource *currentPorts = &systemPorts;

quint16 readUsbId(const IniFile &settings, const char *key, quint16 def)
{
    const int value = settings.readInteger(QStringLiteral("Kit"), QString::fromLatin1(key), def);
    // Values outside 0..0xFFFF fall back to the default: 70000 or -1 give the default id.
    return value >= 0 && value <= 0xFFFF ? quint16(value) : def;
}

bool isAsciiDigit(QChar c)
{
    // Accepts only '0' to '9', so the number scan stops at any other character.
    return c >= u'0' && c <= u'9';
}

} // namespace

int ComNumberOfDevice(const QString &deviceName)
{
    for (const DeviceFamily &family : Families) {
        const QString prefix = QString::fromLatin1(family.prefix);
        if (!deviceName.startsWith(prefix))
            continue;
        const QString digits = deviceName.mid(prefix.size());
        // "ttyS01" would alias ttyS1; only the kernel's own spelling counts.
        if (digits.isEmpty() || (digits.size() > 1 && digits.startsWith(u'0')))
            return -1;
        bool ok = false;
        const int k = digits.toInt(&ok, 10);
        // Rejects signs and out-of-block devices: "ttyUSB2" gives 33+2 = 35, while "ttyACM32"
        // gives -1 because 32 is not below 32.
        if (!ok || digits.startsWith(u'+') || k < 0 || k >= family.count)
            return -1;
        return family.firstNumber + k;
    }
    return -1;
}

QString DeviceOfComNumber(int comNumber)
{
    for (const DeviceFamily &family : Families) {
        // Example: 66 gives k = 1 in the ttyACM block, so "ttyACM1". Numbers above 352, such as
        // 1000, match no family and return empty.
        const int k = comNumber - family.firstNumber;
        if (k >= 0 && k < family.count)
            return QString::fromLatin1(family.prefix) + QString::number(k);
    }
    return {};
}

QString PortCaption(const SerialPortEntry &port)
{
    // For example "ttyUSB0 (COM33)", the form PortNumberOfCaption reads back.
    return port.name + QStringLiteral(" (COM") + QString::number(port.comNumber) + u')';
}

SerialPortSource &serialPorts()
{
    return *currentPorts;
}

SerialPortSource *setSerialPorts(SerialPortSource *source)
{
    SerialPortSource *previous = currentPorts;
    currentPorts = source ? source : &systemPorts;
    return previous;
}

KitUsbIdentity ReadKitUsbIdentity()
{
    const IniFile settings(GetSettingsIniPath());
    KitUsbIdentity identity;
    identity.vendorId = readUsbId(settings, "UsbVendorId", KitUsbIdentity::DefaultVendorId);
    identity.productId = readUsbId(settings, "UsbProductId", KitUsbIdentity::DefaultProductId);
    return identity;
}

QString FindUsbDevice(quint16 vid, quint16 pid, int index)
{
    // skip counts down over matching ports, so index 1 returns the second match.
    int skip = index;
    for (const SerialPortEntry &port : serialPorts().ports()) {
        if (!port.hasUsbIds || port.vendorId != vid || port.productId != pid)
            continue;
        if (skip-- > 0)
            continue;
        // The same "(COM<n>)" ending that ComNumberOfFriendlyName parses.
        return port.description + QStringLiteral(" (COM") + QString::number(port.comNumber) + u')';
    }
    return {};
}

int ComNumberOfFriendlyName(const QString &friendlyName)
{
    // The last "(COM": a description may itself hold "COM".
    const int at = friendlyName.lastIndexOf(QStringLiteral("(COM"));
    QString digits;
    if (at >= 0) {
        // Takes the digits right after "(COM" up to the first non-digit: "Kit (COM35)" gives "35".
        for (int i = at + 4; i < friendlyName.size() && isAsciiDigit(friendlyName.at(i)); ++i)
            digits.append(friendlyName.at(i));
    }
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    // No "(COM" or no digits after it leaves digits empty, so toInt fails and the call throws.
    if (!ok)
        throw Error(u'\'' + friendlyName + QStringLiteral("' holds no COM port number"));
    return number;
}

int FindKitComPort()
{
    const KitUsbIdentity kit = ReadKitUsbIdentity();
    const QString name = FindUsbDevice(kit.vendorId, kit.productId, 0);
    // An empty name means no matching USB port, reported as -1.
    return name.isEmpty() ? -1 : ComNumberOfFriendlyName(name);
}

} // namespace pw
