/*
 * Shows the capture devices in a list whose rows follow the order of the given vector, so a
 * selected row maps straight back to a device id; OK stays disabled until a row is chosen.
 */
#include "DeviceDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tonescope {

DeviceDialog::DeviceDialog(const QVector<CaptureDevice>& devices, int currentId, QWidget* parent)
    : QDialog(parent)
    , devices_(devices)
    , list_(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Select Device"));
    list_->setObjectName(QStringLiteral("DeviceList"));
    for (const CaptureDevice& device : devices_) {
        list_->addItem(device.name);
        // Preselects the current device; when no id matches, no row is current and OK starts
        // disabled.
        if (device.id == currentId)
            list_->setCurrentRow(list_->count() - 1);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-clicked item accepts at once, as OK would.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto updateOk = [this, buttons] { buttons->button(QDialogButtonBox::Ok)->setEnabled(list_->currentRow() >= 0); };
    connect(list_, &QListWidget::currentRowChanged, this, updateOk);
    updateOk();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(devices_.isEmpty() ? QStringLiteral("No capture device was found.")
                                                    : QStringLiteral("Capture device:"),
                                 this));
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(360, 260);
}

int DeviceDialog::selectedDevice() const
{
    const int row = list_->currentRow();
    // An empty list or a cleared selection gives row -1 and so -1.
    return row >= 0 && row < devices_.size() ? devices_[row].id : -1;
}

} // namespace tonescope
