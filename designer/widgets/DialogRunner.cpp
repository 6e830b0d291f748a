#include "DialogRunner.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

namespace pw {
namespace {
DialogRunner current;

// Room the window manager's frame takes beside the title: the window icon and
// the close, maximise and minimise buttons.
constexpr int TitleBarButtons = 160;
}

int TitleFitWidth(const QWidget &window)
{
    QString title = window.windowTitle();
    // The desktop shows the program's name after the title.
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && !title.contains(program))
        title += QStringLiteral(" \u2014 ") + program;
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarButtons;
}

int runDialog(QDialog &dialog)
{
    // Wide enough that the window manager shows the whole title.
    const int fit = TitleFitWidth(dialog);
    if (dialog.minimumWidth() < fit)
        dialog.setMinimumWidth(qMax(fit, dialog.minimumSizeHint().width()));
    return current ? current(dialog) : dialog.exec();
}

DialogRunner setDialogRunner(DialogRunner runner)
{
    DialogRunner previous = std::move(current);
    current = std::move(runner);
    return previous;
}

} // namespace pw
