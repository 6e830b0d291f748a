/*
 * Keeps the open project's serial port and baud rate and uses them to open the kit port.
 * ReadComChoice loads the choice, and the caption helpers turn port and baud menu captions into
 * numbers. OpenKitPort resolves the chosen number to a device, running the USB kit search for
 * "Auto" or no choice. It picks the default rate when none is set, then opens the port.
 * SelectedPort, SelectedBaud and the installed setter are shared by these calls.
 */
#include "ComChoice.h"

#include "KitPort.h"
#include "ProjectSettings.h"
#include "SerialPortList.h"
#include "UserDialogs.h"

namespace pw {

namespace {

BaudRateSetter &baudRateSetter()
{
    // A function-local static, built on first use; it holds an empty std::function until
    // setBaudRateSetter installs one.
    static BaudRateSetter setter;
    return setter;
}

void chooseBaudRate(int baud)
{
    // An empty std::function tests false, so without a setter the rate is stored directly.
    if (baudRateSetter())
        baudRateSetter()(baud);
    else
        StoreBaudRate(baud);
}

// What opens the port numbered comNumber: the listed port of that number,
// else the device the number stands for; empty when there is none.
QString portLocation(int comNumber)
{
    for (const SerialPortEntry &port : serialPorts().ports()) {
        if (port.comNumber == comNumber)
            return port.systemLocation;
    }
    const QString device = DeviceOfComNumber(comNumber);
    return device.isEmpty() ? QString() : QStringLiteral("/dev/") + device;
}

} // namespace

void ReadComChoice()
{
    const int port = ReadComPort();
    const int baud = ReadComBaud();
    // Any value below -1 becomes -1; for example -5 reads as none chosen, while 1000 stays
    // AutoPort.
    SelectedPort = port < NoPortChosen ? NoPortChosen : port;
    SelectedBaud = baud < 1 ? NoBaudChosen : baud;
}

BaudRateSetter setBaudRateSetter(BaudRateSetter setter)
{
    BaudRateSetter previous = std::move(baudRateSetter());
    baudRateSetter() = std::move(setter);
    return previous;
}

void StoreBaudRate(int baud)
{
    // An unchanged rate is not written back to the project.
    if (baud == SelectedBaud)
        return;
    SelectedBaud = baud;
    WriteComBaud(baud);
}

int PortNumberOfCaption(const QString &caption, bool *ok)
{
    const int com = caption.indexOf(QStringLiteral("COM"));
    const int close = com < 0 ? -1 : caption.indexOf(u')', com);
    // Example "ttyUSB0 (COM33)": com is 9 and close is 14, so mid(12, 2) gives "33".
    if (com >= 0 && caption.contains(u')')) {
        const QString digits = close < 0 ? QString() : caption.mid(com + 3, close - com - 3);
        return digits.toInt(ok, 10);
    }
    *ok = true;
    return caption.contains(QStringLiteral("Auto")) ? AutoPort : 0;
}

int BaudOfCaption(const QString &caption, bool *ok)
{
    QString text = caption;
    // Only the first '&', the menu accelerator mark, is removed: "11&5200" becomes "115200".
    const int amp = text.indexOf(u'&');
    if (amp >= 0)
        text.remove(amp, 1);
    return text.toInt(ok, 10);
}

bool OpenKitPort(KitPort &port)
{
    const bool searched = SelectedPort == NoPortChosen || SelectedPort == AutoPort;
    // FindKitComPort returns -1 when no kit is present, which equals NoPortChosen.
    const int number = searched ? FindKitComPort() : SelectedPort;
    if (number == NoPortChosen) {
        dialogs().message(QStringLiteral("Unable to find development kit"));
        return false;
    }
    if (SelectedBaud == NoBaudChosen)
        chooseBaudRate(DefaultKitBaud);

    const QString location = portLocation(number);
    if (location.isEmpty() || !port.open(location, SelectedBaud)) {
        dialogs().message(searched ? QStringLiteral("Unable to open Development Kit's COM Port")
                                   : QStringLiteral("Unable to open COM Port: ") + QString::number(number));
        // Closing after a failed open leaves the port closed on every failure path.
        port.close();
        return false;
    }
    return true;
}

} // namespace pw
