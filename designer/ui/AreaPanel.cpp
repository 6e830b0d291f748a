/*
 * Builds the Area Properties controls and keeps them in step with an AreaEditor in both
 * directions. Each handler first maps its sender widget to an AreaControl through controlOf, then
 * copies every control into the editor and runs the editor's rule for that control. The editor's
 * changed signal calls showEditor, which writes the editor's values back under QuietControls so
 * that writing raises no change event. The colour and font section shows only for a text box, and
 * the panel's fixed height follows that choice.
 */
#include "AreaPanel.h"

#include "BuddyLabel.h"
#include "ColorSelector.h"
#include "GeometrySpinBox.h"
#include "QuietFilling.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

AreaPanel::AreaPanel(AreaEditor &editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("areapanel"));
    build();
    // Every editor change redraws the panel. The quiet guard inside showEditor stops that redraw
    // from calling the handlers again.
    connect(&m_editor, &AreaEditor::changed, this, &AreaPanel::showEditor);
    // The selectors show the loaded area's own colours, never an "Automatic"
    // another area chose that reports the same colour.
    connect(&m_editor, &AreaEditor::loaded, this, [this] {
        const QuietControls quiet{FGcolor, BGcolor};
        FGcolor->setColor(m_editor.fgColor());
        BGcolor->setColor(m_editor.bgColor());
    });
    // Fills the controls once, before the editor has signalled anything.
    showEditor();
}

void AreaPanel::build()
{
    // Gives each control the object name the main window's handlers know it by. It returns the
    // widget so the caller can cast it back to its real type.
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    apname = static_cast<QLineEdit *>(named(new QLineEdit, "apname"));
    apenum = static_cast<QLineEdit *>(named(new QLineEdit, "apenum"));
    // The enum text only comes from the editor; showEditor rewrites it on every change and no
    // handler reads it.
    apenum->setReadOnly(true);
    aptype = static_cast<QComboBox *>(named(new QComboBox, "aptype"));
    // Item order is the type index. showEditor selects m_editor.type() and copyControlsToEditor
    // sends currentIndex back, so Button is 0, Text Box 1 and Other 2.
    aptype->addItems({QStringLiteral("Button"), QStringLiteral("Text Box"), QStringLiteral("Other")});
    apx = static_cast<GeometrySpinBox *>(named(new GeometrySpinBox, "apx"));
    apy = static_cast<GeometrySpinBox *>(named(new GeometrySpinBox, "apy"));
    apw = static_cast<GeometrySpinBox *>(named(new GeometrySpinBox, "apw"));
    aph = static_cast<GeometrySpinBox *>(named(new GeometrySpinBox, "aph"));
    // An area is at least one pixel wide and high.
    apw->setMinimum(1);
    aph->setMinimum(1);
    CancelBtn = static_cast<QPushButton *>(named(new QPushButton(QStringLiteral("Cancel")), "CancelBtn"));
    ApplyBtn = static_cast<QPushButton *>(named(new QPushButton(QStringLiteral("Apply")), "ApplyBtn"));
    FGcolorLbl = static_cast<QLabel *>(named(new QLabel(QStringLiteral("Foreground:")), "FGcolorLbl"));
    FGcolor = static_cast<ColorSelector *>(named(new ColorSelector, "FGcolor"));
    FGcolor->setAutomaticColor(0x000000);
    BGcolorLbl = static_cast<QLabel *>(named(new QLabel(QStringLiteral("Background:")), "BGcolorLbl"));
    BGcolor = static_cast<ColorSelector *>(named(new ColorSelector, "BGcolor"));
    BGcolor->setAutomaticColor(0xFFFFFF);
    FontTypeLbl = static_cast<QLabel *>(named(new QLabel(QStringLiteral("Font:")), "FontTypeLbl"));
    FontType = static_cast<QComboBox *>(named(new QComboBox, "FontType"));

    // Layout from the top: title, then the name/enum/type/geometry grid, then the Cancel and Apply
    // row, then the colour and font section, then a stretch.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    auto *title = new QLabel(QStringLiteral("Area Properties"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);

    // Each label names its field for screen readers.
    auto *upper = new QGridLayout;
    upper->addWidget(BuddyLabel(QStringLiteral("Name:"), apname), 0, 0);
    upper->addWidget(apname, 0, 1, 1, 3);
    upper->addWidget(BuddyLabel(QStringLiteral("enum:"), apenum), 1, 0);
    upper->addWidget(apenum, 1, 1, 1, 3);
    upper->addWidget(BuddyLabel(QStringLiteral("Type:"), aptype), 2, 0);
    upper->addWidget(aptype, 2, 1, 1, 3);
    upper->addWidget(BuddyLabel(QStringLiteral("X"), apx), 3, 0);
    upper->addWidget(apx, 3, 1);
    upper->addWidget(BuddyLabel(QStringLiteral("Y"), apy), 3, 2);
    upper->addWidget(apy, 3, 3);
    upper->addWidget(BuddyLabel(QStringLiteral("W"), apw), 4, 0);
    upper->addWidget(apw, 4, 1);
    upper->addWidget(BuddyLabel(QStringLiteral("H"), aph), 4, 2);
    upper->addWidget(aph, 4, 3);
    // Only the field columns 1 and 3 stretch, so the X/Y/W/H labels keep their natural width.
    upper->setColumnStretch(1, 1);
    upper->setColumnStretch(3, 1);
    column->addLayout(upper);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(ApplyBtn);
    column->addLayout(buttons);

    // The colour and font rows live in one widget so showEditor can hide the whole section for an
    // area that is not a text box.
    AdvPanel3 = named(new QWidget, "AdvPanel3");
    auto *lower = new QGridLayout(AdvPanel3);
    lower->setContentsMargins(0, 0, 0, 0);
    // These labels are members, not BuddyLabel results, because showEditor hides and shows them
    // with their fields.
    FGcolorLbl->setBuddy(FGcolor);
    BGcolorLbl->setBuddy(BGcolor);
    FontTypeLbl->setBuddy(FontType);
    lower->addWidget(FGcolorLbl, 0, 0);
    lower->addWidget(FGcolor, 0, 1);
    lower->addWidget(BGcolorLbl, 1, 0);
    lower->addWidget(BGcolor, 1, 1);
    lower->addWidget(FontTypeLbl, 2, 0);
    lower->addWidget(FontType, 2, 1);
    lower->setColumnStretch(1, 1);
    column->addWidget(AdvPanel3);
    // Keeps the sections packed at the top when the fixed height is larger than the content.
    column->addStretch(1);
}

// Finds the sender by pointer identity in a fixed table. apenum and the two buttons are not in it,
// so a sender from them returns false and leaves control untouched.
bool AreaPanel::controlOf(const QObject *sender, AreaControl *control) const
{
    const std::pair<const QObject *, AreaControl> controls[] = {
        {apname, AreaControl::Name}, {aptype, AreaControl::Type},   {FGcolor, AreaControl::FGColor},
        {BGcolor, AreaControl::BGColor}, {FontType, AreaControl::Font}, {apx, AreaControl::X},
        {apy, AreaControl::Y},       {apw, AreaControl::W},         {aph, AreaControl::H},
    };
    for (const auto &[widget, which] : controls)
        if (widget == sender) {
            *control = which;
            return true;
        }
    return false;
}

bool AreaPanel::isGeometryField(const QObject *sender) const
{
    return sender == apx || sender == apy || sender == apw || sender == aph;
}

// Every control as the user left it; the editor's rules read them all.
void AreaPanel::copyControlsToEditor()
{
    m_editor.setName(apname->text());
    // A type the list does not offer (a hand-edited file) shows no item and stays.
    if (aptype->currentIndex() >= 0)
        m_editor.setType(aptype->currentIndex());
    m_editor.setColor(AreaControl::FGColor, FGcolor->color());
    m_editor.setColor(AreaControl::BGColor, BGcolor->color());
    // A font combo with nothing selected gives -1, and that is passed on unchanged.
    m_editor.setFontIndex(FontType->currentIndex());
    m_editor.setValue(AreaControl::X, apx->value());
    m_editor.setValue(AreaControl::Y, apy->value());
    m_editor.setValue(AreaControl::W, apw->value());
    m_editor.setValue(AreaControl::H, aph->value());
}

// Any sender not in controlOf's table is ignored before anything is copied, so the editor sees no
// partial update.
void AreaPanel::area_change(QObject *sender)
{
    AreaControl control;
    if (!controlOf(sender, &control))
        return;
    copyControlsToEditor();
    // The rule is told which control fired, so it can tell which value the user just changed.
    m_editor.area_change(control);
}

// Shared body of the three spin-box handlers. Both checks must pass, so a colour or font control
// that controlOf knows still reaches no geometry rule.
void AreaPanel::runFieldRule(QObject *sender, void (AreaEditor::*rule)(AreaControl))
{
    AreaControl field;
    if (!isGeometryField(sender) || !controlOf(sender, &field))
        return;
    copyControlsToEditor();
    (m_editor.*rule)(field);
}

void AreaPanel::SpinEditChanged(QObject *sender)
{
    runFieldRule(sender, &AreaEditor::SpinEditChanged);
}

void AreaPanel::AreaUpDownClick(QObject *sender)
{
    runFieldRule(sender, &AreaEditor::AreaUpDownClick);
}

void AreaPanel::AreaSpinExit(QObject *sender)
{
    runFieldRule(sender, &AreaEditor::AreaSpinExit);
}

void AreaPanel::ApplyBtnClick()
{
    // The controls are copied first, so the editor's ApplyBtnClick sees the values exactly as
    // shown.
    copyControlsToEditor();
    m_editor.ApplyBtnClick();
}

void AreaPanel::CancelBtnClick()
{
    // Cancel copies nothing from the controls, so edits on screen that are not yet in the editor
    // never reach it.
    m_editor.CancelBtnClick();
}

void AreaPanel::showEditor()
{
    // Blocks the listed controls for the whole method, so writing values into them does not run
    // the handlers again.
    const QuietControls quiet{apname, aptype, apx, apy, apw, aph, FGcolor, BGcolor, FontType};

    // The text is set only when it differs. Setting it anyway would move the line edit's cursor
    // even when a redraw happens while the user types.
    if (apname->text() != m_editor.name())
        apname->setText(m_editor.name());
    apenum->setText(m_editor.enumText());
    aptype->setCurrentIndex(m_editor.type());
    const std::pair<GeometrySpinBox *, AreaControl> fields[] = {
        {apx, AreaControl::X}, {apy, AreaControl::Y}, {apw, AreaControl::W}, {aph, AreaControl::H}};
    for (const auto &[spin, field] : fields) {
        // Unchanged values are not rewritten. The mark is set on every pass, because it can change
        // while the value stays the same.
        if (spin->value() != m_editor.value(field))
            spin->setValue(m_editor.value(field));
        spin->setMarked(m_editor.isMarked(field));
    }
    // Apply and Cancel share one condition: both are usable only while the editor reports
    // applyEnabled.
    ApplyBtn->setEnabled(m_editor.applyEnabled());
    CancelBtn->setEnabled(m_editor.applyEnabled());
    if (FGcolor->color() != m_editor.fgColor())
        FGcolor->setColor(m_editor.fgColor());
    if (BGcolor->color() != m_editor.bgColor())
        BGcolor->setColor(m_editor.bgColor());
    // The font list and its selection both come from the editor on each redraw.
    ShowComboItems(FontType, m_editor.fontItems(), m_editor.fontIndex());

    // Only a Text Box shows colours and font. For any other type the section and its labels are
    // hidden, and the height drops from 283 to 191 pixels.
    const bool textBox = m_editor.isTextBox();
    for (QWidget *control : std::initializer_list<QWidget *>{FGcolorLbl, FGcolor, BGcolorLbl, BGcolor, FontTypeLbl, FontType})
        control->setVisible(textBox);
    AdvPanel3->setVisible(textBox);
    setFixedHeight(textBox ? TextBoxHeight : PlainHeight);
}

} // namespace pw
