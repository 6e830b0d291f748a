/*
 * Builds the controls that the project and window creation dialogs share: a titled width/height
 * group, a red line that gives the reason a name is refused, and a default Create button that
 * accepts the dialog. Each helper parents its widgets to the widget it is given and returns them,
 * so the caller places and reads them.
 */
#include "CreateDialogParts.h"

#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace pw {
namespace {

constexpr int MinSide = 16;

QSpinBox *sideField(QWidget *parent, const char *name, int value, int maximum)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    // The upper bound is raised to MinSide when the maximum is smaller, so a maximum of 8 gives
    // the range 16 to 16. A preset value outside the range is clamped by QSpinBox.
    spin->setRange(MinSide, std::max(MinSide, maximum));
    spin->setValue(value);
    return spin;
}

} // namespace

SizeFields AddSizeFields(QWidget *parent, const QString &title, const QSize &value, const QSize &maximum)
{
    auto *group = new QGroupBox(title, parent);
    SizeFields fields{group, sideField(group, "swidth", value.width(), maximum.width()),
                      sideField(group, "sheight", value.height(), maximum.height())};
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("Width:"), fields.width);
    form->addRow(QStringLiteral("Height:"), fields.height);
    return fields;
}

QLabel *AddNameReason(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("nameReason"));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

QPushButton *AddCreateButton(QDialog *dialog)
{
    auto *button = new QPushButton(QStringLiteral("Create"), dialog);
    button->setObjectName(QStringLiteral("BitBtn1"));
    // As the default button, pressing Enter in a field presses Create and accepts the dialog.
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

} // namespace pw
