#pragma once

#include "UiPrompts.h"

#include <QStringList>

// Answers the window's dialogs from a script and remembers what was asked.
class ScriptedPrompts : public tonescope::UiPrompts {
public:
    QString fileToPlay;                       // empty: the open dialog is cancelled
    QString recordingFile;                    // empty: the save dialog is cancelled
    std::optional<int> captureDevice;         // nothing: the device dialog is cancelled
    QStringList errors;
    int openDialogs = 0;
    int saveDialogs = 0;
    QVector<tonescope::CaptureDevice> offeredDevices;

    QString chooseFileToPlay(QWidget*) override
    {
        ++openDialogs;
        return fileToPlay;
    }
    QString chooseRecordingFile(QWidget*) override
    {
        ++saveDialogs;
        return recordingFile;
    }
    std::optional<int> chooseCaptureDevice(QWidget*, const QVector<tonescope::CaptureDevice>& devices,
                                           int) override
    {
        offeredDevices = devices;
        return captureDevice;
    }
    void showError(QWidget*, const QString& text) override { errors << text; }
};
