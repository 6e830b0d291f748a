#include "PWAbout.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace pw {

TFPWAbout::TFPWAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPWAbout"));
    setWindowTitle(QStringLiteral("About"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture"));
    // With no icon set on the dialog itself, windowIcon falls back to the parent's or the
    // application's icon.
    picture->setPixmap(windowIcon().pixmap(64, 64));

    auto *title = new QLabel(QStringLiteral("Panelwright"), this);
    title->setObjectName(QStringLiteral("ProgramTitle"));
    QFont big = title->font();
    // Doubles whatever size the label inherits: a 9-point font becomes 18.
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title->setFont(big);

    auto *purpose = new QLabel(QStringLiteral("Screen designer for the graphics LCD development kit"), this);
    // The year is read from the system clock each time the dialog is built, not stored anywhere.
    Copyright = new QLabel(QStringLiteral("Copyright ") + QString::number(QDate::currentDate().year()), this);
    Copyright->setObjectName(QStringLiteral("Copyright"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // OK is the only button; besides closing the window it is the one way out.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(purpose, 0, Qt::AlignHCenter);
    layout->addWidget(Copyright, 0, Qt::AlignHCenter);
    layout->addWidget(buttons);
}

} // namespace pw
