#pragma once

#include "UiPrompts.h"

#include <QStringList>

#include <stdexcept>

// Answers the window's dialogs from a script and remembers what was asked.
class ScriptedPrompts : public tonescope::UiPrompts {
public:
    QString fileToPlay;                       // empty: the open dialog is cancelled
    QString recordingFile;                    // empty: the save dialog is cancelled
    std::optional<int> captureDevice;         // nothing: the device dialog is cancelled
    QString fileDialogFailure;                // set: the file dialogs raise an error with this text
    QStringList errors;
    int openDialogs = 0;
    int saveDialogs = 0;
    QVector<tonescope::CaptureDevice> offeredDevices;

    QString chooseFileToPlay(QWidget*) override
    {
        ++openDialogs;
        failIfAsked();
        return fileToPlay;
    }
    QString chooseRecordingFile(QWidget*) override
    {
        ++saveDialogs;
        failIfAsked();
        return recordingFile;
    }
    std::optional<int> chooseCaptureDevice(QWidget*, const QVector<tonescope::CaptureDevice>& devices,
                                           int) override
    {
        offeredDevices = devices;
        return captureDevice;
    }
    void showError(QWidget*, const QString& text) override { errors << text; }

private:
    void failIfAsked() const
    {
        if (!fileDialogFailure.isEmpty())
            throw std::runtime_error(fileDialogFailure.toStdString());
    }
};
