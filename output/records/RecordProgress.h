#pragma once

#include <QString>

namespace pw {

// Where a record builder reports while it runs: the download progress
// dialog implements it. Builders given no progress report nothing and
// cannot be cancelled.
class RecordProgress {
public:
    virtual ~RecordProgress() = default;

    // append false starts a new log line, true extends the last one.
    virtual void Log(const QString &text, bool append) = 0;
    virtual void SetProgress(int percent) = 0;
    // Runs pending events first, so a click on Cancel is seen.
    virtual bool Cancelled() = 0;
};

} // namespace pw
