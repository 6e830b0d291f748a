/*
 * Implements the window's prompts with Qt's file dialogs, a DeviceDialog for the capture device
 * and a warning box, each shown modally over the given parent. The title given at construction
 * labels every error box.
 */
#include "UiPrompts.h"

#include "DeviceDialog.h"

#include <QFileDialog>
#include <QMessageBox>

namespace tonescope {

DialogPrompts::DialogPrompts(QString messageTitle)
    : messageTitle_(std::move(messageTitle))
{
}

QString DialogPrompts::chooseFileToPlay(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        QStringLiteral("WAV Files (*.wav);;All Files (*)"));
}

QString DialogPrompts::chooseRecordingFile(QWidget* parent)
{
    return QFileDialog::getSaveFileName(parent);
}

std::optional<int> DialogPrompts::chooseCaptureDevice(QWidget* parent, const QVector<CaptureDevice>& devices,
                                                      int currentId)
{
    DeviceDialog dialog(devices, currentId, parent);
    // An accepted dialog with a negative selection counts as a cancel, so callers get an id only
    // when a device was actually picked.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedDevice() < 0)
        return std::nullopt;
    return dialog.selectedDevice();
}

void DialogPrompts::showError(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, messageTitle_, text);
}

} // namespace tonescope
