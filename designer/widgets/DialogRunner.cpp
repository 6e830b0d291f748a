#include "DialogRunner.h"

namespace pw {
namespace {
DialogRunner current;
}

int runDialog(QDialog &dialog)
{
    return current ? current(dialog) : dialog.exec();
}

DialogRunner setDialogRunner(DialogRunner runner)
{
    DialogRunner previous = std::move(current);
    current = std::move(runner);
    return previous;
}

} // namespace pw
