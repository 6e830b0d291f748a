/*
 * Builds the Image Properties dialog and runs it for an image import or replace.
 * AskImageProperties fills the dialog from an ImageProperties record. It caps the size fields at
 * the current screen size, runs the dialog modally through runDialog, and copies values back only
 * on accept. The size fields are numeric edits with no decimals, and their values are clamped and
 * rounded before being stored as ints.
 */
#include "PWgetimgprop.h"

#include "DialogRunner.h"
#include "ImageCommands.h"
#include "KivoNumericEdit.h"
#include "Project.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pw {
namespace {

KivoNumericEdit *sizeEdit(QWidget *parent, const char *name)
{
    auto *edit = new KivoNumericEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Zero decimals, because the fields hold whole pixels.
    edit->setDecimals(0);
    return edit;
}

// A typed size as whole pixels; absurd values stay far inside int.
int wholePixels(const KivoNumericEdit &edit)
{
    // Clamping before qRound keeps a huge typed value from overflowing int. For example, 5e12 is
    // stored as 1000000000, and 12.5 becomes 13.
    return qRound(std::clamp(edit.value(), -1e9, 1e9));
}

} // namespace

TFPWgetimgprop::TFPWgetimgprop(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPWgetimgprop"));
    setWindowTitle(QStringLiteral("Image Properties"));

    stitle = new QLineEdit(this);
    stitle->setObjectName(QStringLiteral("stitle"));
    swidth = sizeEdit(this, "swidth");
    sheight = sizeEdit(this, "sheight");
    auto *size = new QGroupBox(QStringLiteral("Image Size in pixels"), this);
    auto *sizeForm = new QFormLayout(size);
    sizeForm->addRow(QStringLiteral("Width:"), swidth);
    sizeForm->addRow(QStringLiteral("Height:"), sheight);

    keepas = new QCheckBox(QStringLiteral("Keep aspect ratio"), this);
    keepas->setObjectName(QStringLiteral("keepas"));
    // Checked by default, so an unchanged dialog reports keepAspect as true.
    keepas->setChecked(true);

    BitBtn1 = new QPushButton(QStringLiteral("Import"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // As the default button, Import is pressed by Enter. Its only connection is accept.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Image Title:"), this));
    layout->addWidget(stitle);
    layout->addWidget(size);
    layout->addWidget(keepas);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
}

bool AskImageProperties(ImageProperties &properties, bool titleEditable)
{
    TFPWgetimgprop dialog(QApplication::activeWindow());
    dialog.stitle->setText(properties.title);
    // A read-only title is still shown, only greyed out.
    dialog.stitle->setEnabled(titleEditable);
    // The screen bounds are shown to the user, not enforced.
    dialog.swidth->setMaxValue(ScreenWidth);
    dialog.sheight->setMaxValue(ScreenHeight);
    // A stored size beyond the screen is shown capped. For example, width 500 on a 320-pixel-wide
    // screen appears as 320.
    dialog.swidth->setValue(std::min(properties.width, ScreenWidth));
    dialog.sheight->setValue(std::min(properties.height, ScreenHeight));

    // Any result but Accepted, such as closing the window, returns before a field is written.
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    properties.title = dialog.stitle->text();
    properties.width = wholePixels(*dialog.swidth);
    properties.height = wholePixels(*dialog.sheight);
    // The check's state is copied whether or not the size was changed.
    properties.keepAspect = dialog.keepas->isChecked();
    return true;
}

} // namespace pw
