#pragma once

#include "ComChoice.h"
#include "SerialPortList.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace pw {

// The main window's controls for the port and the baud rate. A drop-down
// may be left null, or be the same menu as its main-menu twin.
struct ComPortControls {
    QMenu *portMenu = nullptr;       // ComPort1's items
    QMenu *portDropDown = nullptr;   // ComPortMenu of ComPortBtn
    QAction *portCommand = nullptr;  // ComPort1
    QWidget *portButton = nullptr;   // ComPortBtn
    QMenu *baudMenu = nullptr;       // BaudRate1's items
    QMenu *baudDropDown = nullptr;   // BaudRateMenu of BaudRateBtn
    QAction *baudCommand = nullptr;  // BaudRate1
    QWidget *baudButton = nullptr;   // BaudRateBtn
    QMenu *settingsMenu = nullptr;   // opening it reads the port list again
    QWidget *dialogParent = nullptr; // the baud-rate dialog centres on it
    std::function<void(bool)> enableDownloadItems;
};

// Adds "9600", "19200", "38400", "57600", "115200" and "Other" to menu,
// named N96001 .. N1152001 and Other1 for suffix "1".
void AddBaudRateItems(QMenu *menu, const QString &suffix);

// Fills and checks the port and baud-rate menus from the open project's
// choice, and stores what the user picks there. While it lives, the baud
// rate a kit operation chooses by itself shows in the menus too.
class ComPortMenus : public QObject {
    Q_OBJECT
public:
    explicit ComPortMenus(ComPortControls controls, QObject *parent = nullptr);
    ~ComPortMenus() override;

    // Reads the project's choice and fills the port menus. For every
    // project created or opened.
    void LoadComSettings();
    // The same with the system's port list already read.
    void LoadComSettings(const QList<SerialPortEntry> &ports);
    // Rebuilds both port menus from the system's list; returns the number
    // of items, "Auto" included.
    int FillComPortMenus();
    int FillComPortMenus(const QList<SerialPortEntry> &ports);
    void MarkComPort(int port);
    void UncheckBaudRateItems();
    void SetComPort(int port);
    void SetBaudRate(int baud);
    void AskBaudRate();

    void PortItemClick(QAction *item);
    void BaudItemClick(QAction *item);

private:
    QList<QMenu *> portMenus() const;
    QList<QMenu *> baudMenus() const;
    bool portItemMatches(const QString &caption) const;
    void checkBaudRateItems();
    void enableBaudRateControls(bool enable);
    void enableDownloadItems(bool enable);

    ComPortControls m_controls;
    bool m_settingsMenuHooked = false;
    BaudRateSetter m_previousBaudRateSetter;
};

} // namespace pw
