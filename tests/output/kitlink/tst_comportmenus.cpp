/*
 * Tests for ComPortMenus, which fills the port and baud-rate menus from a serial port list, marks
 * the stored choice and writes each new choice to the project's COM section. Each test builds a
 * Window fixture that points ProjectIniFolder at a temporary folder, may write an ini there, fakes
 * four ports, hands every control to ComPortMenus and calls LoadComSettings, as opening a project
 * would. Tests then trigger menu actions, emit aboutToShow or call MarkComPort. They check the
 * globals SelectedPort and SelectedBaud, the values written to the ini, which items are checked in
 * both menus and which controls are enabled.
 */
#include "ComChoice.h"
#include "ComPortMenus.h"
#include "DialogRunner.h"
#include "FakeSerialPorts.h"
#include "IniFile.h"
#include "KitEmulator.h"
#include "KitPort.h"
#include "PWcombaud.h"
#include "ProjectSettings.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using namespace pw;

namespace {

// The main window's port and baud-rate controls, the project and the port
// list, with the menus loaded from the project as a project opening would.
struct Window {
    // Declared first, so members, destroyed in reverse order, keep the folders until after the
    // menus and controls are gone.
    test::TestFolders folders;
    test::ScriptedDialogs dialogs;
    // FillComPortMenus reads this list, so a test changes what the next fill sees by editing it,
    // as the clear and append calls below do.
    FakeSerialPorts ports;
    QWidget mainWindow;
    // comPort1 and baudRate1 pair with the drop-downs comPortMenu and baudRateMenu; both members
    // of a pair must always show the same checked item. Opening settings refills the port list.
    QMenu settings, comPort1, comPortMenu, baudRate1, baudRateMenu;
    QAction comPortCommand{QStringLiteral("ComPort")};
    QAction baudRateCommand{QStringLiteral("Baud Rate")};
    QPushButton comPortBtn, baudRateBtn;
    // Holds the argument of each enableDownloadItems call in order, so a test can check both the
    // sequence and whether any call happened at all.
    QList<bool> downloadItemCalls;
    // Held by pointer so the destructor can destroy ComPortMenus before the globals it reads are
    // reset.
    std::unique_ptr<ComPortMenus> menus;

    explicit Window(const QByteArray &projectIni = {})
    {
        // ProjectIniPath derives from this global, so it must be set before the ini is written and
        // before LoadComSettings reads it.
        ProjectIniFolder = folders.makeFolder(QStringLiteral("project"));
        // An empty argument writes no file, so every key is absent and stored() answers -99.
        if (!projectIni.isEmpty())
            test::TestFolders::writeFile(ProjectIniPath(), projectIni);
        // The ports are not in COM-number order, and the menus keep this order. COM1 and COM10
        // share a prefix, which lets the port-1 test catch a match on the start of a name.
        ports.list = {
            FakeSerialPorts::port(QStringLiteral("ttyS2"), 3),
            FakeSerialPorts::port(QStringLiteral("ttyS0"), 1),
            FakeSerialPorts::port(QStringLiteral("ttyS9"), 10),
            FakeSerialPorts::port(QStringLiteral("ttyACM0"), 65),
        };
        // The suffix ends each item's object name: 9600 in baudRateMenu is named N96002, as
        // choosingARateStoresIt checks.
        AddBaudRateItems(&baudRate1, QStringLiteral("1"));
        AddBaudRateItems(&baudRateMenu, QStringLiteral("2"));
        ComPortControls controls;
        controls.portMenu = &comPort1;
        controls.portDropDown = &comPortMenu;
        controls.portCommand = &comPortCommand;
        controls.portButton = &comPortBtn;
        controls.baudMenu = &baudRate1;
        controls.baudDropDown = &baudRateMenu;
        controls.baudCommand = &baudRateCommand;
        controls.baudButton = &baudRateBtn;
        controls.settingsMenu = &settings;
        controls.dialogParent = &mainWindow;
        // The callback captures this, so the fixture must outlive menus; the destructor makes sure
        // of that.
        controls.enableDownloadItems = [this](bool enable) { downloadItemCalls.append(enable); };
        menus = std::make_unique<ComPortMenus>(controls);
        // Reads the stored port and rate, fills the menus and marks the choice, so tests start
        // from the state a just-opened project shows.
        menus->LoadComSettings();
    }
    ~Window()
    {
        // Destroyed first, while ProjectIniFolder and the dialog runner still hold the values it
        // was built with.
        menus.reset();
        // Tests install runners that capture their own locals by reference; resetting here keeps a
        // later dialog from calling a lambda whose locals are gone.
        setDialogRunner({});
        ProjectIniFolder.clear();
    }

    // Returns the first action whose text matches exactly, or nullptr. Callers call trigger() on
    // the result directly, so the caption must exist in that menu.
    static QAction *item(QMenu &menu, const QString &caption)
    {
        for (QAction *a : menu.actions()) {
            if (a->text() == caption)
                return a;
        }
        return nullptr;
    }
    // Captions of the checked actions, in menu order; an empty list means no item is marked.
    static QStringList checked(const QMenu &menu)
    {
        QStringList result;
        for (QAction *a : menu.actions()) {
            if (a->isChecked())
                result.append(a->text());
        }
        return result;
    }
    static QStringList captions(const QMenu &menu)
    {
        QStringList result;
        for (QAction *a : menu.actions())
            result.append(a->text());
        return result;
    }
    // Reads the key from the COM section with -99 as the default, so -99 shows that the key was
    // never written.
    int stored(const char *key) const
    {
        return IniFile(ProjectIniPath()).readInteger(QStringLiteral("COM"), QString::fromLatin1(key), -99);
    }
    // True only when both the command and the button are enabled.
    bool baudControlsEnabled() const { return baudRateCommand.isEnabled() && baudRateBtn.isEnabled(); }
};

} // namespace

class TestComPortMenus : public QObject {
    Q_OBJECT
private slots:
    void fillListsAutoAndEveryPortInBothMenus();
    void sharedDropDownIsFilledOnce();
    void choosingAPortStoresItAndChecksBothMenus_data();
    void choosingAPortStoresItAndChecksBothMenus();
    void choosingTheChosenPortAgainKeepsItChecked();
    void portOneIsNotPortTen();
    void storedPortMissingFromTheList();
    void storedBaudRateChecksItsItems_data();
    void storedBaudRateChecksItsItems();
    void choosingARateStoresIt();
    void otherAsksWithTheStoredRate_data();
    void otherAsksWithTheStoredRate();
    void askedRateIsTaken_data();
    void askedRateIsTaken();
    void openingTheSettingsMenuReadsTheListAgain();
    void markingEnablesDownloadItemsLast();
    void kitOperationChoosesTheDefaultRateInTheMenus();
};

void TestComPortMenus::fillListsAutoAndEveryPortInBothMenus()
{
    Window w;
    // Auto plus one item per port, each captioned "name (COMn)". The fill returns 5, the item
    // count of a menu.
    const QStringList expected{"Auto", "ttyS2 (COM3)", "ttyS0 (COM1)", "ttyS9 (COM10)", "ttyACM0 (COM65)"};
    QCOMPARE(w.menus->FillComPortMenus(), 5);
    QCOMPARE(Window::captions(w.comPort1), expected);
    QCOMPARE(Window::captions(w.comPortMenu), expected);
    QCOMPARE(w.comPort1.actions().at(1)->objectName(), QStringLiteral("COM3"));
    QVERIFY(w.comPortCommand.isEnabled() && w.comPortBtn.isEnabled());

    // With no ports the fill still adds Auto and returns 1.
    w.ports.list.clear();
    QCOMPARE(w.menus->FillComPortMenus(), 1);
    QCOMPARE(Window::captions(w.comPortMenu), QStringList{"Auto"});
}

// Builds ComPortMenus by hand with portMenu and portDropDown pointing at one menu and every other
// control left unset. It checks that the shared menu gets each item once and that a choice checks
// only one item in it.
void TestComPortMenus::sharedDropDownIsFilledOnce()
{
    test::TestFolders folders;
    FakeSerialPorts ports;
    ports.list = {FakeSerialPorts::port(QStringLiteral("ttyS0"), 1)};
    ProjectIniFolder = folders.makeFolder(QStringLiteral("p"));
    QMenu shared;
    ComPortControls controls;
    controls.portMenu = &shared;
    controls.portDropDown = &shared;
    ComPortMenus menus(controls);
    menus.LoadComSettings();
    // Two captions, not four: filling the same menu as both targets must not add the items twice.
    QCOMPARE(Window::captions(shared), QStringList({"Auto", "ttyS0 (COM1)"}));
    Window::item(shared, QStringLiteral("ttyS0 (COM1)"))->trigger();
    QCOMPARE(SelectedPort, 1);
    QCOMPARE(Window::checked(shared), QStringList{"ttyS0 (COM1)"});
    ProjectIniFolder.clear();
}

void TestComPortMenus::choosingAPortStoresItAndChecksBothMenus_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("port");
    // One row picks a listed port and one picks Auto; both must be stored as the port number,
    // AutoPort for Auto.
    QTest::newRow("serial port") << "ttyS2 (COM3)" << 3;
    QTest::newRow("auto") << "Auto" << AutoPort;
}

void TestComPortMenus::choosingAPortStoresItAndChecksBothMenus()
{
    QFETCH(QString, caption);
    QFETCH(int, port);
    Window w;
    // With no stored port the baud-rate controls start disabled and no port item is checked.
    QVERIFY(!w.baudControlsEnabled());
    QCOMPARE(Window::checked(w.comPort1), QStringList());

    Window::item(w.comPortMenu, caption)->trigger();   // from the ribbon's drop-down

    // A choice made in the drop-down must reach the global, the ini and the checks in both menus,
    // and must enable the baud controls.
    QCOMPARE(SelectedPort, port);
    QCOMPARE(w.stored("Port"), port);
    QCOMPARE(Window::checked(w.comPort1), QStringList{caption});
    QCOMPARE(Window::checked(w.comPortMenu), QStringList{caption});
    QVERIFY(w.baudControlsEnabled());
}

void TestComPortMenus::choosingTheChosenPortAgainKeepsItChecked()
{
    // Port 3 is stored before the menus load, so its item starts checked.
    Window w("[COM]\r\nPort=3\r\n");
    QCOMPARE(Window::checked(w.comPort1), QStringList{"ttyS2 (COM3)"});
    const QByteArray before = test::TestFolders::readFile(ProjectIniPath());
    Window::item(w.comPort1, QStringLiteral("ttyS2 (COM3)"))->trigger();
    QCOMPARE(Window::checked(w.comPort1), QStringList{"ttyS2 (COM3)"});
    QCOMPARE(Window::checked(w.comPortMenu), QStringList{"ttyS2 (COM3)"});
    // Byte-for-byte equal files show that choosing the current port again writes nothing.
    QCOMPARE(test::TestFolders::readFile(ProjectIniPath()), before);
}

void TestComPortMenus::portOneIsNotPortTen()
{
    // Port 1 must check only ttyS0 (COM1), never ttyS9 (COM10), whose object name also begins with
    // COM1.
    Window w("[COM]\r\nPort=1\r\nBaud=9600\r\n");
    QCOMPARE(Window::checked(w.comPort1), QStringList{"ttyS0 (COM1)"});
    QCOMPARE(Window::checked(w.comPortMenu), QStringList{"ttyS0 (COM1)"});
}

void TestComPortMenus::storedPortMissingFromTheList()
{
    // Port 40 is in no menu, yet it is still taken as SelectedPort. Nothing is checked, the baud
    // controls stay disabled, and the stored 9600 checks no rate item.
    Window w("[COM]\r\nPort=40\r\nBaud=9600\r\n");
    QCOMPARE(SelectedPort, 40);
    QCOMPARE(Window::checked(w.comPort1), QStringList());
    QCOMPARE(Window::checked(w.comPortMenu), QStringList());
    QVERIFY(!w.baudRateCommand.isEnabled());
    QVERIFY(!w.baudRateBtn.isEnabled());
    QCOMPARE(Window::checked(w.baudRate1), QStringList());
}

void TestComPortMenus::storedBaudRateChecksItsItems_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("item");
    QTest::newRow("listed rate") << QByteArray("[COM]\r\nPort=65\r\nBaud=38400\r\n") << "38400";
    // 250000 is not among the rate items, so Other is checked in its place.
    QTest::newRow("unlisted rate") << QByteArray("[COM]\r\nPort=1000\r\nBaud=250000\r\n") << "Other";
    QTest::newRow("no rate") << QByteArray("[COM]\r\nPort=65\r\n") << QString();
}

void TestComPortMenus::storedBaudRateChecksItsItems()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, item);
    Window w(ini);
    const QStringList expected = item.isEmpty() ? QStringList() : QStringList{item};
    QCOMPARE(Window::checked(w.baudRate1), expected);
    QCOMPARE(Window::checked(w.baudRateMenu), expected);
    // The test expects the baud controls enabled in every row.
    QVERIFY(w.baudControlsEnabled());
}

void TestComPortMenus::choosingARateStoresIt()
{
    // The stored 250000 starts with Other checked, so picking 9600 moves the check from Other to a
    // listed item.
    Window w("[COM]\r\nPort=3\r\nBaud=250000\r\n");
    Window::item(w.baudRate1, QStringLiteral("9600"))->trigger();
    QCOMPARE(SelectedBaud, 9600);
    QCOMPARE(w.stored("Baud"), 9600);
    QCOMPARE(Window::checked(w.baudRate1), QStringList{"9600"});
    QCOMPARE(Window::checked(w.baudRateMenu), QStringList{"9600"});
    // The object name ends in 2 because this item belongs to the drop-down built with suffix "2".
    QCOMPARE(w.baudRateMenu.actions().at(0)->objectName(), QStringLiteral("N96002"));
    // After a new rate the last call enables the download items.
    QCOMPARE(w.downloadItemCalls.last(), true);

    // The same rate again changes nothing, and its item stays checked.
    w.downloadItemCalls.clear();
    Window::item(w.baudRateMenu, QStringLiteral("9600"))->trigger();
    QCOMPARE(Window::checked(w.baudRateMenu), QStringList{"9600"});
    QVERIFY(w.downloadItemCalls.isEmpty());
}

void TestComPortMenus::otherAsksWithTheStoredRate_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("preset");
    // With no stored rate the dialog opens at 300.
    QTest::newRow("stored rate") << QByteArray("[COM]\r\nPort=3\r\nBaud=250000\r\n") << 250000;
    QTest::newRow("no rate") << QByteArray("[COM]\r\nPort=3\r\n") << 300;
}

void TestComPortMenus::otherAsksWithTheStoredRate()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, preset);
    Window w(ini);
    int shown = -1;
    QString caption;
    QWidget *parent = nullptr;
    // The fake dialog records what the form shows, types 19200 and then cancels, so any change to
    // the checks or the ini would come from the cancelled value.
    setDialogRunner([&](QDialog &dialog) {
        auto &form = static_cast<TFPWcombaud &>(dialog);
        shown = form.BaudEdit->value();
        caption = form.windowTitle();
        parent = form.parentWidget();
        form.BaudEdit->setValue(19200);
        return int(QDialog::Rejected);
    });
    const QStringList checkedBefore = Window::checked(w.baudRate1);
    Window::item(w.baudRate1, QStringLiteral("Other"))->trigger();
    QCOMPARE(shown, preset);
    QCOMPARE(caption, QStringLiteral("Set ComPort Baud"));
    QCOMPARE(parent, &w.mainWindow);
    QCOMPARE(Window::checked(w.baudRate1), checkedBefore);   // Cancel changes nothing
    // -99 in the no-rate row shows that nothing was written after Cancel.
    QCOMPARE(w.stored("Baud"), ini.contains("Baud") ? 250000 : -99);
}

void TestComPortMenus::askedRateIsTaken_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("baud");
    QTest::addColumn<QString>("item");
    // A typed rate that has its own item checks that item. An unlisted rate checks Other.
    QTest::newRow("listed rate") << 19200 << 19200 << "19200";
    QTest::newRow("unlisted rate") << 31250 << 31250 << "Other";
    // Typing 0 leaves the stored 57600 in place, both as the selected rate and as the checked
    // item.
    QTest::newRow("zero changes nothing") << 0 << 57600 << "57600";
}

void TestComPortMenus::askedRateIsTaken()
{
    QFETCH(int, typed);
    QFETCH(int, baud);
    QFETCH(QString, item);
    Window w("[COM]\r\nPort=3\r\nBaud=57600\r\n");
    setDialogRunner([&](QDialog &dialog) {
        static_cast<TFPWcombaud &>(dialog).BaudEdit->setValue(typed);
        return int(QDialog::Accepted);
    });
    Window::item(w.baudRateMenu, QStringLiteral("Other"))->trigger();
    QCOMPARE(SelectedBaud, baud);
    QCOMPARE(w.stored("Baud"), baud);
    QCOMPARE(Window::checked(w.baudRate1), QStringList{item});
    QCOMPARE(Window::checked(w.baudRateMenu), QStringList{item});
}

void TestComPortMenus::openingTheSettingsMenuReadsTheListAgain()
{
    // COM34 is not in the list yet, so nothing is checked after loading.
    Window w("[COM]\r\nPort=34\r\n");
    QCOMPARE(Window::checked(w.comPort1), QStringList());
    w.ports.list.append(FakeSerialPorts::port(QStringLiteral("ttyUSB1"), 34));
    // Opening the settings menu refills the port menus from the current list. The new port is
    // added last and checked as the stored choice, which also enables the baud controls.
    emit w.settings.aboutToShow();
    QCOMPARE(Window::captions(w.comPortMenu).last(), QStringLiteral("ttyUSB1 (COM34)"));
    QCOMPARE(Window::checked(w.comPort1), QStringList{"ttyUSB1 (COM34)"});
    QCOMPARE(Window::checked(w.comPortMenu), QStringList{"ttyUSB1 (COM34)"});
    QVERIFY(w.baudControlsEnabled());
}

void TestComPortMenus::markingEnablesDownloadItemsLast()
{
    Window w("[COM]\r\nPort=3\r\n");
    w.downloadItemCalls.clear();
    // -1 re-marks the current choice without changing it.
    w.menus->MarkComPort(-1);
    // The callback is called with false first and true last, so the download items end up enabled.
    QCOMPARE(w.downloadItemCalls, QList<bool>({false, true}));
    QCOMPARE(SelectedPort, 3);   // -1 keeps the choice
}

void TestComPortMenus::kitOperationChoosesTheDefaultRateInTheMenus()
{
    KitEmulator kit;
    QVERIFY(kit.isValid());
    Window w("[COM]\r\nPort=65\r\n");
    // ttyACM0 is the stored port 65; pointing it at the emulator makes OpenKitPort open the
    // emulator.
    w.ports.list.last().systemLocation = kit.slavePath();
    SerialKitPort port;
    QVERIFY(OpenKitPort(port));
    port.close();
    // Opening the kit port picks 115200, and the menus and ini must follow: the global, the stored
    // key and the checks in both menus.
    QCOMPARE(SelectedBaud, 115200);
    QCOMPARE(w.stored("Baud"), 115200);
    QCOMPARE(Window::checked(w.baudRate1), QStringList{"115200"});
    QCOMPARE(Window::checked(w.baudRateMenu), QStringList{"115200"});
}

QTEST_MAIN(TestComPortMenus)
#include "tst_comportmenus.moc"
