#pragma once

#include "DialogRunner.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>

#include <functional>

namespace pw::test {

// The form dialogs a command shows, answered in turn by steps a test queues;
// the class of each one shown is recorded. A dialog beyond the steps is
// closed as by its window's close button.
class DialogSteps {
public:
    using Step = std::function<int(QDialog &)>;
    DialogSteps()
    {
        setDialogRunner([this](QDialog &d) {
            shown.append(QString::fromLatin1(d.metaObject()->className()));
            return steps.isEmpty() ? int(QDialog::Rejected) : steps.dequeue()(d);
        });
    }
    ~DialogSteps() { setDialogRunner({}); }
    DialogSteps(const DialogSteps &) = delete;
    DialogSteps &operator=(const DialogSteps &) = delete;

    QQueue<Step> steps;
    QStringList shown;
};

} // namespace pw::test
