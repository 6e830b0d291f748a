/*
 * Builds and shows a modal list of generator warnings. ShowGeneratorWarnings returns at once when
 * the list is empty. Otherwise it builds the dialog and hands it to runDialog. The constructor
 * puts a count line from WarningCountText above the list, and a default Close button that accepts
 * below it.
 */
#include "GeneratorWarnings.h"
#include "DialogRunner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

GeneratorWarningsDialog::GeneratorWarningsDialog(const QStringList &warnings, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GeneratorWarningsDialog"));
    setWindowTitle(QStringLiteral("C Code Warnings"));
    resize(600, 360);

    CountLbl = new QLabel(WarningCountText(int(warnings.size())), this);
    CountLbl->setObjectName(QStringLiteral("CountLbl"));

    WarningList = new QListWidget(this);
    WarningList->setObjectName(QStringLiteral("WarningList"));
    // Equal rows keep a list of thousands quick to lay out.
    WarningList->setUniformItemSizes(true);
    // Several rows can be selected at once, with Shift and Ctrl ranges.
    WarningList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Rows keep the order of the given list, and duplicates stay as separate rows.
    WarningList->addItems(warnings);

    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CountLbl);
    layout->addWidget(WarningList);
    layout->addLayout(buttons);
}

QString WarningCountText(int count)
{
    // Only a count of exactly 1 takes the singular. 1 gives "with 1 warning:", while 0 or 12 give
    // "with 0 warnings:" or "with 12 warnings:".
    return QStringLiteral("The C code was generated with %1 %2:")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("warning") : QStringLiteral("warnings"));
}

void ShowGeneratorWarnings(const QStringList &warnings, QWidget *parent)
{
    // With no warnings no window opens at all, so callers may pass an empty list freely.
    if (warnings.isEmpty())
        return;
    GeneratorWarningsDialog dialog(warnings, parent);
    runDialog(dialog);
}

} // namespace pw
