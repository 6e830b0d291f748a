#pragma once

#include "SoundBackend.h"

#include <QDialog>

class QListWidget;

namespace tonescope {

// Lists the capture devices by name and lets the user pick one.
class DeviceDialog : public QDialog {
    Q_OBJECT
public:
    DeviceDialog(const QVector<CaptureDevice>& devices, int currentId, QWidget* parent = nullptr);

    // The chosen device's id, or -1 when none is selected.
    int selectedDevice() const;

private:
    QVector<CaptureDevice> devices_;
    QListWidget* list_;
};

} // namespace tonescope
