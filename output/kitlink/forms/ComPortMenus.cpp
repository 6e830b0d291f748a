/*
 * Keeps the port and baud-rate menus, their drop-down twins and the related commands and buttons
 * in step with SelectedPort and SelectedBaud. The constructor routes clicks on each distinct menu
 * to PortItemClick or BaudItemClick. It also installs SetBaudRate as the baud-rate setter and puts
 * the previous setter back on destruction. LoadComSettings calls ReadComChoice, then
 * FillComPortMenus rebuilds the port items and MarkComPort checks the matching one. The baud
 * controls are enabled only when a port item matched. Clicks go through SetComPort or SetBaudRate,
 * which refresh the checks and store the choice.
 */
#include "ComPortMenus.h"

#include "DialogRunner.h"
#include "PWcombaud.h"
#include "ProjectSettings.h"
#include "SerialPortList.h"

#include <QAction>
#include <QMenu>
#include <QSpinBox>
#include <QWidget>

namespace pw {

namespace {

// The menus that are really there, each once.
QList<QMenu *> distinct(QMenu *menu, QMenu *dropDown)
{
    // Null menus are skipped, and a drop-down that is the main menu itself is listed once, so its
    // triggered signal is connected once and its items are not cleared and filled twice.
    QList<QMenu *> menus;
    if (menu)
        menus.append(menu);
    if (dropDown && dropDown != menu)
        menus.append(dropDown);
    return menus;
}

QAction *itemAt(QMenu *menu, int position)
{
    const QList<QAction *> items = menu->actions();
    // A position past the end, as in a drop-down shorter than the main menu, gives null instead of
    // an out-of-range at().
    return position >= 0 && position < items.size() ? items.at(position) : nullptr;
}

void setEnabled(QAction *command, QWidget *button, bool enable)
{
    // Either control may be absent, since every field of ComPortControls may be left null.
    if (command)
        command->setEnabled(enable);
    if (button)
        button->setEnabled(enable);
}

QAction *addItem(QMenu *menu, const QString &caption, const QString &name)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    // Checkable so that the stored choice shows as a check mark; undoToggle relies on Qt flipping
    // this check on each click.
    item->setCheckable(true);
    return item;
}

// Qt has already flipped the check of a checkable item when its click
// arrives; the checks follow the stored choice, not the click.
void undoToggle(QAction *item)
{
    item->setChecked(!item->isChecked());
}

} // namespace

void AddBaudRateItems(QMenu *menu, const QString &suffix)
{
    // The captions are the bare numbers that BaudOfCaption reads back; an item whose caption gives
    // no rate serves as the Other item in checkBaudRateItems and BaudItemClick.
    for (int rate : {9600, 19200, 38400, 57600, 115200})
        addItem(menu, QString::number(rate), QStringLiteral("N") + QString::number(rate) + suffix);
    addItem(menu, QStringLiteral("Other"), QStringLiteral("Other") + suffix);
}

ComPortMenus::ComPortMenus(ComPortControls controls, QObject *parent)
    : QObject(parent), m_controls(std::move(controls))
{
    for (QMenu *menu : portMenus())
        connect(menu, &QMenu::triggered, this, &ComPortMenus::PortItemClick);
    for (QMenu *menu : baudMenus())
        connect(menu, &QMenu::triggered, this, &ComPortMenus::BaudItemClick);
    // setBaudRateSetter hands back the setter it replaces, which is kept so the destructor can
    // reinstate it.
    m_previousBaudRateSetter = setBaudRateSetter([this](int baud) { SetBaudRate(baud); });
}

ComPortMenus::~ComPortMenus()
{
    // Once this object is gone, the setter no longer points at it.
    setBaudRateSetter(std::move(m_previousBaudRateSetter));
}

QList<QMenu *> ComPortMenus::portMenus() const
{
    return distinct(m_controls.portMenu, m_controls.portDropDown);
}

QList<QMenu *> ComPortMenus::baudMenus() const
{
    return distinct(m_controls.baudMenu, m_controls.baudDropDown);
}

void ComPortMenus::LoadComSettings()
{
    LoadComSettings(serialPorts().ports());
}

void ComPortMenus::LoadComSettings(const QList<SerialPortEntry> &ports)
{
    ReadComChoice();
    // The hook is made once, although LoadComSettings runs for every project; otherwise each
    // opening of the settings menu would rebuild the port menus several times.
    if (m_controls.settingsMenu && !m_settingsMenuHooked) {
        connect(m_controls.settingsMenu, &QMenu::aboutToShow, this, [this] { FillComPortMenus(); });
        m_settingsMenuHooked = true;
    }
    FillComPortMenus(ports);
}

int ComPortMenus::FillComPortMenus()
{
    return FillComPortMenus(serialPorts().ports());
}

int ComPortMenus::FillComPortMenus(const QList<SerialPortEntry> &ports)
{
    for (QMenu *menu : portMenus()) {
        // Clearing drops the old items, so a port that has disappeared is no longer offered.
        menu->clear();
        addItem(menu, QStringLiteral("Auto"), QStringLiteral("Auto"));
        for (const SerialPortEntry &port : ports)
            addItem(menu, PortCaption(port), QStringLiteral("COM") + QString::number(port.comNumber));
    }
    setEnabled(m_controls.portCommand, m_controls.portButton, true);
    // NoPortChosen leaves SelectedPort as it is and only checks it again against the new items.
    MarkComPort(NoPortChosen);
    // For example, three ports found gives 4 items, because "Auto" comes first.
    return 1 + int(ports.size());
}

bool ComPortMenus::portItemMatches(const QString &caption) const
{
    // The Auto item matches only while Auto is chosen; any other caption must contain "COM" and
    // ")" before its number is parsed.
    if (SelectedPort == AutoPort && caption.contains(QStringLiteral("Auto")))
        return true;
    if (!caption.contains(QStringLiteral("COM")) || !caption.contains(u')'))
        return false;
    bool ok = false;
    const int number = PortNumberOfCaption(caption, &ok);
    return ok && number == SelectedPort;
}

void ComPortMenus::MarkComPort(int port)
{
    if (port != NoPortChosen)
        SelectedPort = port;
    // Both groups are disabled while the checks change; the download items come back at the end in
    // every case, but the baud controls return only when a port item matched.
    enableBaudRateControls(false);
    enableDownloadItems(false);

    if (SelectedPort != NoPortChosen && m_controls.portMenu) {
        bool matched = false;
        const QList<QAction *> items = m_controls.portMenu->actions();
        for (int i = 0; i < items.size(); ++i) {
            const bool matches = portItemMatches(items.at(i)->text());
            matched = matched || matches;
            items.at(i)->setChecked(matches);
            // The drop-down is filled by the same loop as the main menu, so items at the same
            // position stand for the same port.
            if (m_controls.portDropDown && m_controls.portDropDown != m_controls.portMenu) {
                if (QAction *twin = itemAt(m_controls.portDropDown, i))
                    twin->setChecked(matches);
            }
        }
        if (matched) {
            enableBaudRateControls(true);
            // Old baud checks are cleared first and set again only when a rate has been chosen.
            UncheckBaudRateItems();
            if (SelectedBaud != NoBaudChosen)
                checkBaudRateItems();
        }
    }
    enableDownloadItems(true);
}

void ComPortMenus::UncheckBaudRateItems()
{
    for (QMenu *menu : baudMenus()) {
        for (QAction *item : menu->actions())
            item->setChecked(false);
    }
}

// Checks the item of SelectedBaud in each baud menu, or its "Other" item.
void ComPortMenus::checkBaudRateItems()
{
    for (QMenu *menu : baudMenus()) {
        QAction *rateItem = nullptr;
        QAction *otherItem = nullptr;
        for (QAction *item : menu->actions()) {
            if (item->isSeparator())
                continue;
            bool ok = false;
            const int rate = BaudOfCaption(item->text(), &ok);
            // The first item without a readable rate is the fallback, and the first item equal to
            // SelectedBaud wins. For example, 250000 lists no item, so Other gets the check.
            if (!ok && !otherItem)
                otherItem = item;
            else if (ok && rate == SelectedBaud && !rateItem)
                rateItem = item;
        }
        if (QAction *item = rateItem ? rateItem : otherItem)
            item->setChecked(true);
    }
}

void ComPortMenus::SetComPort(int port)
{
    // Choosing the current port again does not rewrite the stored setting.
    if (port == SelectedPort)
        return;
    MarkComPort(port);
    WriteComPort(port);
}

void ComPortMenus::SetBaudRate(int baud)
{
    if (baud == SelectedBaud)
        return;
    SelectedBaud = baud;
    UncheckBaudRateItems();
    checkBaudRateItems();
    // Download items are enabled here because a rate is now chosen; the same path runs when a kit
    // operation sets the rate through the installed setter.
    enableDownloadItems(true);
    WriteComBaud(baud);
}

void ComPortMenus::AskBaudRate()
{
    TFPWcombaud dialog(m_controls.dialogParent);
    // With no rate chosen yet, the dialog starts at 300; Cancel or 0 leaves the rate unchanged.
    dialog.BaudEdit->setValue(SelectedBaud == NoBaudChosen ? 300 : SelectedBaud);
    if (runDialog(dialog) == QDialog::Accepted && dialog.BaudEdit->value() != 0)
        SetBaudRate(dialog.BaudEdit->value());
}

void ComPortMenus::PortItemClick(QAction *item)
{
    // Because the toggle is undone, a click on the port already chosen returns early in SetComPort
    // and keeps its check.
    undoToggle(item);
    bool ok = false;
    const int port = PortNumberOfCaption(item->text(), &ok);
    if (ok)
        SetComPort(port);
}

void ComPortMenus::BaudItemClick(QAction *item)
{
    undoToggle(item);
    bool ok = false;
    const int baud = BaudOfCaption(item->text(), &ok);
    // A caption without a readable rate is the Other item, which asks for the rate instead.
    if (ok)
        SetBaudRate(baud);
    else
        AskBaudRate();
}

void ComPortMenus::enableBaudRateControls(bool enable)
{
    setEnabled(m_controls.baudCommand, m_controls.baudButton, enable);
}

void ComPortMenus::enableDownloadItems(bool enable)
{
    // The callback is optional; without it, no download item is touched.
    if (m_controls.enableDownloadItems)
        m_controls.enableDownloadItems(enable);
}

} // namespace pw
