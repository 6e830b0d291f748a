/*
 * Tests of choosing and opening the kit's serial port. Device names map to port numbers and back,
 * captions and ini values are parsed into port and rate choices, and the USB identity from
 * settings finds the kit among listed ports. Each test builds a Setup that owns a temporary
 * project folder, scripted dialogs and a port list of its own, and resets the global choices. The
 * opening tests point listed ports at a KitEmulator's pseudo-terminal or at a path that does not
 * exist, then check the dialog messages, the chosen rate and whether the project ini was written.
 */
#include "ComChoice.h"
#include "Error.h"
#include "FakeSerialPorts.h"
#include "IniFile.h"
#include "KitEmulator.h"
#include "KitPort.h"
#include "ProjectSettings.h"
#include "ScriptedDialogs.h"
#include "SerialPortList.h"
#include "TestFolders.h"

#include <QtTest>

using namespace pw;

namespace {

// These defaults are the values the defaults row of kitIdentityFromSettings expects, 0x04D8 and
// 0x000A.
constexpr quint16 KitVid = KitUsbIdentity::DefaultVendorId;
constexpr quint16 KitPid = KitUsbIdentity::DefaultProductId;

// A project folder, the program's settings and a port list of the test's own.
struct Setup {
    test::TestFolders folders;
    test::ScriptedDialogs dialogs;
    FakeSerialPorts ports;
    // Relies on folders being declared above it, since members are built in declaration order.
    QString projectFolder = folders.makeFolder(QStringLiteral("project"));

    Setup()
    {
        // Every test starts with no port and no rate chosen.
        ProjectIniFolder = projectFolder;
        SelectedPort = NoPortChosen;
        SelectedBaud = NoBaudChosen;
    }
    // Clears the project folder that the constructor set, so later tests cannot use it.
    ~Setup() { ProjectIniFolder.clear(); }

    IniFile project() const { return IniFile(ProjectIniPath()); }
};

} // namespace

class TestComChoice : public QObject {
    Q_OBJECT
private slots:
    void comNumberOfDevice_data();
    void comNumberOfDevice();
    void everyNumberHasOneDevice();
    void portNumberOfCaption_data();
    void portNumberOfCaption();
    void baudOfCaption_data();
    void baudOfCaption();
    void readComChoice_data();
    void readComChoice();
    void kitIdentityFromSettings_data();
    void kitIdentityFromSettings();
    void findUsbDeviceCountsMatchesOnly();
    void kitSearchTakesTheFirstKit();
    void kitSearchWithoutKit();
    void friendlyNameWithoutNumberIsAnError();
    void openWithoutKitTellsSo();
    void openAutoFindsTheKitAndStoresTheDefaultRate();
    void openChosenPortAtStoredRate();
    void openFailures_data();
    void openFailures();
};

void TestComChoice::comNumberOfDevice_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("number");
    // Serial n gives n+1 (1 to 32), ttyUSB n gives 33+n, ttyACM n gives 65+n and rfcomm n gives
    // 97+n up to 352; leading zeros, signs, trailing text, overflow and other families give -1.
    QTest::newRow("first serial") << "ttyS0" << 1;
    QTest::newRow("last serial") << "ttyS31" << 32;
    QTest::newRow("serial beyond its block") << "ttyS32" << -1;
    QTest::newRow("usb") << "ttyUSB0" << 33;
    QTest::newRow("last usb") << "ttyUSB31" << 64;
    QTest::newRow("acm") << "ttyACM2" << 67;
    QTest::newRow("rfcomm") << "rfcomm0" << 97;
    QTest::newRow("last rfcomm") << "rfcomm255" << 352;
    QTest::newRow("rfcomm beyond its block") << "rfcomm256" << -1;
    QTest::newRow("leading zero") << "ttyS01" << -1;
    QTest::newRow("no digits") << "ttyUSB" << -1;
    QTest::newRow("sign") << "ttyS+1" << -1;
    QTest::newRow("negative") << "ttyS-1" << -1;
    QTest::newRow("huge") << "ttyACM99999999999999" << -1;
    QTest::newRow("other device") << "ttyAMA0" << -1;
    QTest::newRow("pseudo-terminal") << "pts/3" << -1;
    QTest::newRow("trailing text") << "ttyUSB1x" << -1;
}

void TestComChoice::comNumberOfDevice()
{
    QFETCH(QString, device);
    QFETCH(int, number);
    QCOMPARE(ComNumberOfDevice(device), number);
}

void TestComChoice::everyNumberHasOneDevice()
{
    int numbered = 0;
    // The range reaches past every block, so the count must equal the 352 numbers that have
    // devices, each of which maps back to its own number.
    for (int n = -2; n <= 1100; ++n) {
        const QString device = DeviceOfComNumber(n);
        if (device.isEmpty())
            continue;
        ++numbered;
        QCOMPARE(ComNumberOfDevice(device), n);
    }
    QCOMPARE(numbered, 32 * 3 + 256);
    QVERIFY(DeviceOfComNumber(AutoPort).isEmpty());
    QVERIFY(DeviceOfComNumber(0).isEmpty());
}

void TestComChoice::portNumberOfCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("number");
    // The number is read from a trailing (COMn). Captions without brackets convert with result 0,
    // and a malformed bracket fails.
    QTest::newRow("port") << "Serial0 (COM3)" << true << 3;
    QTest::newRow("usb port") << "ttyUSB1 (COM34)" << true << 34;
    QTest::newRow("auto") << "Auto" << true << AutoPort;
    QTest::newRow("no number") << "ttyS0 (COMx)" << false << 0;
    QTest::newRow("bracket first") << "(a) COM5" << false << 0;
    QTest::newRow("no bracket") << "COM5" << true << 0;
    QTest::newRow("anything else") << "Bluetooth" << true << 0;
}

void TestComChoice::portNumberOfCaption()
{
    QFETCH(QString, caption);
    QFETCH(bool, ok);
    QFETCH(int, number);
    // Preset to the opposite of the expected flag, so the test proves the function writes it.
    bool converted = !ok;
    const int result = PortNumberOfCaption(caption, &converted);
    QCOMPARE(converted, ok);
    if (ok)
        QCOMPARE(result, number);
}

void TestComChoice::baudOfCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("baud");
    QTest::newRow("plain") << "9600" << true << 9600;
    // The & mnemonic is dropped before the number is read.
    QTest::newRow("mnemonic") << "&115200" << true << 115200;
    QTest::newRow("other") << "Other" << false << 0;
    QTest::newRow("other with mnemonic") << "&Other" << false << 0;
}

void TestComChoice::baudOfCaption()
{
    QFETCH(QString, caption);
    QFETCH(bool, ok);
    QFETCH(int, baud);
    bool converted = !ok;
    const int result = BaudOfCaption(caption, &converted);
    QCOMPARE(converted, ok);
    if (ok)
        QCOMPARE(result, baud);
}

void TestComChoice::readComChoice_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("baud");
    // -1 means nothing usable was stored. Section and key names match without case, a hexadecimal
    // rate is accepted, port 0 is kept, and a rate of 0 or below is rejected.
    QTest::newRow("nothing stored") << QByteArray() << -1 << -1;
    QTest::newRow("port and rate") << QByteArray("[COM]\r\nPort=3\r\nBaud=250000\r\n") << 3 << 250000;
    QTest::newRow("auto, hexadecimal rate") << QByteArray("[com]\r\nport=1000\r\nbaud=0x2580\r\n") << 1000 << 9600;
    QTest::newRow("junk") << QByteArray("[COM]\r\nPort=three\r\nBaud=fast\r\n") << -1 << -1;
    QTest::newRow("out of range") << QByteArray("[COM]\r\nPort=-7\r\nBaud=0\r\n") << -1 << -1;
    QTest::newRow("negative rate") << QByteArray("[COM]\r\nPort=0\r\nBaud=-9600\r\n") << 0 << -1;
}

void TestComChoice::readComChoice()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, port);
    QFETCH(int, baud);
    Setup setup;
    test::TestFolders::writeFile(ProjectIniPath(), ini);
    // Preset to 5 so a missing value shows up as reset to -1 rather than left unchanged.
    SelectedPort = 5;
    SelectedBaud = 5;
    ReadComChoice();
    QCOMPARE(SelectedPort, port);
    QCOMPARE(SelectedBaud, baud);
    // Compared byte for byte, so even a rewrite with the same values would fail.
    QCOMPARE(test::TestFolders::readFile(ProjectIniPath()), ini);   // read, never rewritten
}

void TestComChoice::kitIdentityFromSettings_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("vid");
    QTest::addColumn<int>("pid");
    QTest::newRow("defaults") << QByteArray() << 0x04D8 << 0x000A;
    QTest::newRow("set") << QByteArray("[Kit]\r\nUsbVendorId=0x1234\r\nUsbProductId=0xABCD\r\n") << 0x1234 << 0xABCD;
    // A decimal vendor id is accepted while the missing product id keeps its default.
    QTest::newRow("decimal") << QByteArray("[kit]\r\nusbvendorid=4660\r\n") << 0x1234 << 0x000A;
    // Each key falls back to its own default when the value is out of the 16-bit range or is not a
    // number.
    QTest::newRow("too large") << QByteArray("[Kit]\r\nUsbVendorId=0x10000\r\nUsbProductId=-1\r\n") << 0x04D8 << 0x000A;
    QTest::newRow("junk") << QByteArray("[Kit]\r\nUsbVendorId=kit\r\n") << 0x04D8 << 0x000A;
}

void TestComChoice::kitIdentityFromSettings()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, vid);
    QFETCH(int, pid);
    Setup setup;
    // The settings folder may not exist yet in a fresh test folder.
    QDir().mkpath(QFileInfo(GetSettingsIniPath()).path());
    test::TestFolders::writeFile(GetSettingsIniPath(), settings);
    const KitUsbIdentity identity = ReadKitUsbIdentity();
    QCOMPARE(int(identity.vendorId), vid);
    QCOMPARE(int(identity.productId), pid);
}

void TestComChoice::findUsbDeviceCountsMatchesOnly()
{
    Setup setup;
    setup.ports.list = {
        FakeSerialPorts::port(QStringLiteral("ttyS0"), 1),
        FakeSerialPorts::usbPort(QStringLiteral("ttyUSB0"), 33, KitVid, 0x000B, QStringLiteral("Other product")),
        FakeSerialPorts::usbPort(QStringLiteral("ttyACM0"), 65, KitVid, KitPid, QStringLiteral("Kit A")),
        FakeSerialPorts::usbPort(QStringLiteral("ttyACM1"), 66, KitVid, KitPid, QStringLiteral("Kit B")),
    };
    // The index picks among matching entries only, in list order, and the result reads description
    // then (COMn).
    QCOMPARE(FindUsbDevice(KitVid, KitPid, 0), QStringLiteral("Kit A (COM65)"));
    QCOMPARE(FindUsbDevice(KitVid, KitPid, 1), QStringLiteral("Kit B (COM66)"));
    QCOMPARE(FindUsbDevice(KitVid, KitPid, 2), QString());
    // A vendor id that no entry has gives an empty string.
    QCOMPARE(FindUsbDevice(0x1111, KitPid, 0), QString());
}

void TestComChoice::kitSearchTakesTheFirstKit()
{
    Setup setup;
    setup.ports.list = {
        FakeSerialPorts::usbPort(QStringLiteral("ttyACM3"), 68, KitVid, KitPid, QStringLiteral("USB COM Device (COM9)")),
        FakeSerialPorts::usbPort(QStringLiteral("ttyACM0"), 65, KitVid, KitPid, QStringLiteral("Kit")),
    };
    // A description that itself looks like a port name does not mislead.
    QCOMPARE(FindKitComPort(), 68);
}

void TestComChoice::kitSearchWithoutKit()
{
    Setup setup;
    setup.ports.list = {FakeSerialPorts::port(QStringLiteral("ttyS0"), 1)};
    QCOMPARE(FindKitComPort(), -1);
}

void TestComChoice::friendlyNameWithoutNumberIsAnError()
{
    QCOMPARE(ComNumberOfFriendlyName(QStringLiteral("Kit (COM12)")), 12);
    // A friendly name without a number, or with one too large, throws Error.
    QVERIFY_THROWS_EXCEPTION(Error, ComNumberOfFriendlyName(QStringLiteral("Kit (COM)")));
    QVERIFY_THROWS_EXCEPTION(Error, ComNumberOfFriendlyName(QStringLiteral("Kit")));
    QVERIFY_THROWS_EXCEPTION(Error, ComNumberOfFriendlyName(QStringLiteral("Kit (COM99999999999)")));
}

void TestComChoice::openWithoutKitTellsSo()
{
    Setup setup;
    // Both choices search for the kit, and each failure shows one message.
    for (int chosen : {NoPortChosen, AutoPort}) {
        SelectedPort = chosen;
        SerialKitPort port;
        QVERIFY(!OpenKitPort(port));
        QVERIFY(!port.isOpen());
    }
    QCOMPARE(setup.dialogs.messages,
             QStringList({"Unable to find development kit", "Unable to find development kit"}));
    // A failed search neither sets a rate nor creates the project ini.
    QCOMPARE(SelectedBaud, NoBaudChosen);   // nothing chosen on the way
    QVERIFY(!QFile::exists(ProjectIniPath()));
}

void TestComChoice::openAutoFindsTheKitAndStoresTheDefaultRate()
{
    Setup setup;
    KitEmulator kit;
    QVERIFY(kit.isValid());
    setup.ports.list = {
        FakeSerialPorts::port(QStringLiteral("ttyS0"), 1),
        FakeSerialPorts::usbPort(QStringLiteral("ttyACM0"), 65, KitVid, KitPid, QStringLiteral("Kit"), kit.slavePath()),
    };
    QList<int> shown;
    // The rate setter is replaced to see which rate is offered, then restored straight after
    // opening, before any check can end the test early.
    const BaudRateSetter previous = setBaudRateSetter([&](int baud) {
        shown.append(baud);
        StoreBaudRate(baud);
    });
    SelectedPort = AutoPort;
    SerialKitPort port;
    const bool opened = OpenKitPort(port);
    setBaudRateSetter(previous);

    QVERIFY(opened);
    QVERIFY(port.isOpen());
    // The default rate is set once, stored in the project ini under COM/Baud, and kept as the
    // choice.
    QCOMPARE(shown, QList<int>{115200});
    QCOMPARE(SelectedBaud, 115200);
    QCOMPARE(setup.project().readInteger(QStringLiteral("COM"), QStringLiteral("Baud"), 0), 115200);
    QCOMPARE(setup.dialogs.messages, QStringList());
    port.close();
}

void TestComChoice::openChosenPortAtStoredRate()
{
    Setup setup;
    KitEmulator kit;
    QVERIFY(kit.isValid());
    // Port 37 is found through the list entry whose location is the emulator's terminal.
    setup.ports.list = {FakeSerialPorts::port(QStringLiteral("ttyUSB4"), 37, kit.slavePath())};
    SelectedPort = 37;
    SelectedBaud = 57600;
    SerialKitPort port;
    QVERIFY(OpenKitPort(port));
    QVERIFY(port.isOpen());
    QCOMPARE(setup.dialogs.messages, QStringList());
    // With a rate already chosen, nothing is stored.
    QVERIFY(!QFile::exists(ProjectIniPath()));   // a stored rate is not written again
    port.close();
}

void TestComChoice::openFailures_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("message");
    // A chosen number reports that number, whether it has no device, belongs to no family, or
    // names a listed port that fails; a search that finds the kit but cannot open it reports the
    // kit.
    QTest::newRow("port without device") << 0 << "Unable to open COM Port: 0";
    QTest::newRow("number of no family") << 500 << "Unable to open COM Port: 500";
    QTest::newRow("listed port that will not open") << 34 << "Unable to open COM Port: 34";
    QTest::newRow("kit that will not open") << AutoPort << "Unable to open Development Kit's COM Port";
    QTest::newRow("none chosen, kit will not open") << NoPortChosen << "Unable to open Development Kit's COM Port";
}

void TestComChoice::openFailures()
{
    QFETCH(int, chosen);
    QFETCH(QString, message);
    Setup setup;
    // A path inside the test folder that is never created, so every open fails.
    const QString missing = setup.folders.path(QStringLiteral("no-such-tty"));
    setup.ports.list = {
        FakeSerialPorts::port(QStringLiteral("ttyUSB1"), 34, missing),
        FakeSerialPorts::usbPort(QStringLiteral("ttyACM0"), 65, KitVid, KitPid, QStringLiteral("Kit"), missing),
    };
    SelectedPort = chosen;
    // A rate is set so failures come from opening, not from choosing a rate.
    SelectedBaud = 9600;
    SerialKitPort port;
    QVERIFY(!OpenKitPort(port));
    QVERIFY(!port.isOpen());
    QCOMPARE(setup.dialogs.messages, QStringList{message});
}

QTEST_GUILESS_MAIN(TestComChoice)
#include "tst_comchoice.moc"
