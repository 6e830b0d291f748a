#pragma once

#include "SoundBackend.h"

#include <QString>

#include <optional>

class QWidget;

namespace tonescope {

// The window's dialogs and message boxes, behind one seam so tests can
// answer them without a user.
class UiPrompts {
public:
    virtual ~UiPrompts() = default;

    // Empty when cancelled.
    virtual QString chooseFileToPlay(QWidget* parent) = 0;
    virtual QString chooseRecordingFile(QWidget* parent) = 0;
    // Nothing when cancelled.
    virtual std::optional<int> chooseCaptureDevice(QWidget* parent, const QVector<CaptureDevice>& devices,
                                                   int currentId) = 0;
    virtual void showError(QWidget* parent, const QString& text) = 0;
};

// The real dialogs.
class DialogPrompts : public UiPrompts {
public:
    explicit DialogPrompts(QString messageTitle);

    QString chooseFileToPlay(QWidget* parent) override;
    QString chooseRecordingFile(QWidget* parent) override;
    std::optional<int> chooseCaptureDevice(QWidget* parent, const QVector<CaptureDevice>& devices,
                                           int currentId) override;
    void showError(QWidget* parent, const QString& text) override;

private:
    QString messageTitle_;
};

} // namespace tonescope
