#pragma once

#include "RecordProgress.h"

#include <QStringList>

namespace pw::test {

// Records what a builder reports and answers Cancel after a set number of
// polls (never when cancelAfter is negative).
class FakeProgress : public RecordProgress {
public:
    explicit FakeProgress(int cancelAfter = -1) : m_cancelAfter(cancelAfter) {}

    void Log(const QString &text, bool append) override
    {
        if (append && !lines.isEmpty())
            lines.last() += text;
        else
            lines.append(text);
    }
    void SetProgress(int percent) override { progress.append(percent); }
    bool Cancelled() override { return m_cancelAfter >= 0 && ++polls > m_cancelAfter; }

    QStringList lines;
    QList<int> progress;
    int polls = 0;

private:
    int m_cancelAfter;
};

} // namespace pw::test
