#pragma once

#include <QDialog>

#include <functional>

namespace pw {

// Shows a form dialog modally. Tests replace the runner to fill the dialog's
// controls and accept or reject it without a modal loop.
using DialogRunner = std::function<int(QDialog &)>;

int runDialog(QDialog &dialog);
// Installs runner (an empty one restores exec()) and returns the previous one.
DialogRunner setDialogRunner(DialogRunner runner);

} // namespace pw
