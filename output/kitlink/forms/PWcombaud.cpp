/*
 * Builds the "Set ComPort Baud" dialog in code: a right-aligned spin box labelled "Baud:", placed
 * above OK and Cancel buttons that accept or reject the dialog. AskBaudRate seeds BaudEdit before
 * showing the dialog and reads it after it is accepted.
 */
#include "PWcombaud.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace pw {

TFPWcombaud::TFPWcombaud(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPWcombaud"));
    setWindowTitle(QStringLiteral("Set ComPort Baud"));

    BaudEdit = new QSpinBox(this);
    BaudEdit->setObjectName(QStringLiteral("BaudEdit"));
    BaudEdit->setAlignment(Qt::AlignRight);
    // 0 stands for "no change"; a rate is never negative.
    BaudEdit->setRange(0, std::numeric_limits<int>::max());
    // With no arrow buttons, the rate can only be typed.
    BaudEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);

    auto *label = new QLabel(QStringLiteral("Baud:"), this);
    label->setBuddy(BaudEdit);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    // As the default button, OK accepts the dialog when Enter is pressed in the spin box.
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    // Stretch 1 gives the spin box all the width the label does not need.
    row->addWidget(BaudEdit, 1);
    // Passing this installs the layout on the dialog, and addLayout gives it ownership of row.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

} // namespace pw
