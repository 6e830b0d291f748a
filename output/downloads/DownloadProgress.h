#pragma once

#include "RecordProgress.h"

#include <QString>

namespace pw {

// What a download or record-file run needs of its progress window. The run
// drives it; the window's own buttons set the cancel flag and open the log.
class DownloadProgress : public RecordProgress {
public:
    enum Kind { ImageKind = 0, FontKind = 1 };

    // Captions and labels for the kind; clears the cancel flag and closes
    // the log.
    virtual void Prepare(Kind kind) = 0;
    virtual void SetIndex(int number) = 0;
    virtual void SetFileName(const QString &name) = 0;
    virtual QString FileName() const = 0;
    virtual void SetCancelCaption(const QString &caption) = 0;

    virtual bool IsCancelled() const = 0;
    virtual void ClearCancelled() = 0;
    virtual bool DetailsShown() const = 0;

    // Modeless; a second call while shown does nothing.
    virtual void ShowProgress() = 0;
    virtual void HideProgress() = 0;
    virtual bool IsShown() const = 0;

    // The user cancelled, or the program is closing: either ends the run.
    bool StopRequested() const;
    // Runs pending events first, so a click on Cancel is seen.
    bool Cancelled() final;
};

} // namespace pw
