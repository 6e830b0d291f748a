#pragma once

#include <QDialog>

#include <functional>

namespace pw {

// Shows a form dialog modally. Tests replace the runner to fill the dialog's
// controls and accept or reject it without a modal loop.
using DialogRunner = std::function<int(QDialog &)>;

// Widens the dialog, when needed, so that its whole title shows, and runs it.
int runDialog(QDialog &dialog);
// The width at which window's title, with the program's name, is not cut short.
int TitleFitWidth(const QWidget &window);
// Installs runner (an empty one restores exec()) and returns the previous one.
DialogRunner setDialogRunner(DialogRunner runner);

} // namespace pw
