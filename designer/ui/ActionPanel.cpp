/*
 * Builds the Action Properties panel and keeps it in step with an ActionEditor. The constructor
 * creates and lays out the widgets, then connects the editor's changed signal to showEditor and
 * shows the editor once. Each handler maps the sending widget to an ActionControl, copies every
 * control into the editor, and then runs the matching editor rule. showEditor fills the controls
 * while QuietControls holds them, then shows, hides and sizes the boxes from the editor's
 * layout().
 */
#include "ActionPanel.h"

#include "BuddyLabel.h"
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
namespace {

// Sets the object name and returns the same widget, so each control can be created, named and
// stored in one expression.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The grid uses small margins, and column 1 stretches so that fields take the spare width while
// the labels in column 0 keep their size.
QGridLayout *tightGrid(QWidget *box)
{
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace

ActionPanel::ActionPanel(ActionEditor &editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("actionpanel"));
    build();
    // The connection is made before the first showEditor, so every later editor change redraws the
    // panel.
    connect(&m_editor, &ActionEditor::changed, this, &ActionPanel::showEditor);
    showEditor();
}

void ActionPanel::build()
{
    actname = named(new QLineEdit, "actname");
    actname->setReadOnly(true);
    actkind = named(new QComboBox, "actkind");
    // The combo rows follow ActionKindNames in order, and copyControlsToEditor passes the current
    // row index to setKindRow.
    actkind->addItems(ActionKindNames());
    actAreaWinLbl = named(new QLabel, "actAreaWinLbl");
    actwin = named(new QComboBox, "actwin");
    actimage = named(new QComboBox, "actimage");
    actarea = named(new QComboBox, "actarea");
    actCharLbl = named(new QLabel(QStringLiteral("Char:")), "actCharLbl");
    actchar = named(new QComboBox, "actchar");
    actxLbl = named(new QLabel(QStringLiteral("X:")), "actxLbl");
    actyLbl = named(new QLabel(QStringLiteral("Y:")), "actyLbl");
    actx = named(new GeometrySpinBox, "actx");
    acty = named(new GeometrySpinBox, "acty");
    CancelBtn3 = named(new QPushButton(QStringLiteral("Cancel")), "CancelBtn3");
    ApplyBtn3 = named(new QPushButton(QStringLiteral("Apply")), "ApplyBtn3");
    AlsoCallLbl = named(new QLabel(QStringLiteral("Also call function:")), "AlsoCallLbl");
    actuser = named(new QLineEdit, "actuser");

    // Each label names its field for screen readers.
    actCharLbl->setBuddy(actchar);
    actxLbl->setBuddy(actx);
    actyLbl->setBuddy(acty);
    AlsoCallLbl->setBuddy(actuser);
    actUpperBox = named(new QWidget, "actUpperBox");
    auto *upper = tightGrid(actUpperBox);
    auto *title = new QLabel(QStringLiteral("Action Properties"));
    title->setAlignment(Qt::AlignHCenter);
    upper->addWidget(title, 0, 0, 1, 2);
    upper->addWidget(BuddyLabel(QStringLiteral("Name:"), actname), 1, 0);
    upper->addWidget(actname, 1, 1);
    upper->addWidget(BuddyLabel(QStringLiteral("Action:"), actkind), 2, 0);
    upper->addWidget(actkind, 2, 1);
    // The three target lists share one place; at most one is shown.
    upper->addWidget(actAreaWinLbl, 3, 0);
    // All three lists sit in the same cell (row 3, column 1). showEditor hides and disables every
    // list except the one that layout().target names.
    for (QComboBox *list : {actwin, actimage, actarea})
        upper->addWidget(list, 3, 1);
    upper->addWidget(actCharLbl, 4, 0);
    upper->addWidget(actchar, 4, 1);
    // The stretch row soaks up extra height, because showEditor fixes the box's height from the
    // layout.
    upper->setRowStretch(5, 1);

    actPositionBox = named(new QWidget, "actPositionBox");
    auto *position = tightGrid(actPositionBox);
    position->addWidget(actxLbl, 0, 0);
    position->addWidget(actx, 0, 1);
    position->addWidget(actyLbl, 0, 2);
    position->addWidget(acty, 0, 3);
    position->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CancelBtn3);
    buttons->addWidget(ApplyBtn3);
    // The button row spans all four columns, and its leading stretch pushes Cancel and Apply to
    // the right.
    position->addLayout(buttons, 1, 0, 1, 4);

    actLowerBox = named(new QWidget, "actLowerBox");
    auto *lower = new QVBoxLayout(actLowerBox);
    lower->setContentsMargins(4, 2, 4, 2);
    lower->setSpacing(2);
    lower->addWidget(AlsoCallLbl);
    lower->addWidget(actuser);
    lower->addStretch(1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(actUpperBox);
    column->addWidget(actPositionBox);
    // The lower box takes the panel's leftover height.
    column->addWidget(actLowerBox, 1);
}

bool ActionPanel::controlOf(const QObject *sender, ActionControl *control) const
{
    // The sender is matched by pointer identity against each control that can raise a change.
    const std::pair<const QObject *, ActionControl> controls[] = {
        {actname, ActionControl::Name},   {actkind, ActionControl::Kind}, {actwin, ActionControl::Window},
        {actimage, ActionControl::Image}, {actarea, ActionControl::Area}, {actchar, ActionControl::Char},
        {actx, ActionControl::X},         {acty, ActionControl::Y},       {actuser, ActionControl::User},
    };
    for (const auto &[widget, which] : controls)
        if (widget == sender) {
            *control = which;
            return true;
        }
    // On false, *control is left unwritten.
    return false;
}

bool ActionPanel::isPositionField(const QObject *sender) const
{
    return sender == actx || sender == acty;
}

QComboBox *ActionPanel::targetList(ActionTarget target) const
{
    switch (target) {
    case ActionTarget::Window: return actwin;
    case ActionTarget::Image: return actimage;
    case ActionTarget::Area: return actarea;
    // Used for ActionTarget::None, so callers pass only the three list targets.
    default: return nullptr;
    }
}

// Every control as the user left it; the editor's rules read them all.
void ActionPanel::copyControlsToEditor()
{
    m_editor.setName(actname->text());
    m_editor.setKindRow(actkind->currentIndex());
    // All three target lists are copied, including the hidden ones.
    for (ActionTarget target : {ActionTarget::Window, ActionTarget::Image, ActionTarget::Area})
        m_editor.setTargetIndex(target, targetList(target)->currentIndex());
    m_editor.setCharRow(actchar->currentIndex());
    m_editor.setValue(ActionControl::X, actx->value());
    m_editor.setValue(ActionControl::Y, acty->value());
    m_editor.setUser(actuser->text());
}

void ActionPanel::Action_change(QObject *sender)
{
    ActionControl control;
    // Senders that are not controls of this panel are ignored.
    if (!controlOf(sender, &control))
        return;
    // The controls are copied first so that the rule reads the values as the user left them.
    copyControlsToEditor();
    m_editor.Action_change(control);
}

void ActionPanel::runFieldRule(QObject *sender, void (ActionEditor::*rule)(ActionControl))
{
    ActionControl field;
    // Only actx and acty get past this check. For example, a sender of actuser makes
    // isPositionField false, so no rule runs.
    if (!isPositionField(sender) || !controlOf(sender, &field))
        return;
    copyControlsToEditor();
    (m_editor.*rule)(field);
}

void ActionPanel::SpinEditChanged(QObject *sender)
{
    runFieldRule(sender, &ActionEditor::SpinEditChanged);
}

void ActionPanel::ActionSpinExit(QObject *sender)
{
    runFieldRule(sender, &ActionEditor::ActionSpinExit);
}

void ActionPanel::ActionUpDownClick(QObject *sender)
{
    runFieldRule(sender, &ActionEditor::ActionUpDownClick);
}

void ActionPanel::ApplyBtn3Click()
{
    copyControlsToEditor();
    m_editor.ApplyBtn3Click();
}

void ActionPanel::CancelBtn3Click()
{
    // Cancel copies no controls, so the editor acts on its own values.
    m_editor.CancelBtn3Click();
}

void ActionPanel::showEditor()
{
    // QuietControls lives until the function returns, so filling the listed controls raises no
    // change events.
    const QuietControls quiet{actname, actkind, actwin, actimage, actarea, actchar, actx, acty, actuser};

    // The text is set only when it differs, so an unchanged field keeps its cursor and selection.
    if (actname->text() != m_editor.name())
        actname->setText(m_editor.name());
    actkind->setCurrentIndex(m_editor.kindRow());
    for (ActionTarget target : {ActionTarget::Window, ActionTarget::Image, ActionTarget::Area})
        ShowComboItems(targetList(target), m_editor.targetItems(target), m_editor.targetIndex(target));
    actchar->setCurrentIndex(m_editor.charRow());
    for (const auto &[spin, field] : {std::pair{actx, ActionControl::X}, std::pair{acty, ActionControl::Y}}) {
        // The spin value is written only when it differs. The marking is refreshed every time.
        if (spin->value() != m_editor.value(field))
            spin->setValue(m_editor.value(field));
        spin->setMarked(m_editor.isMarked(field));
    }
    ApplyBtn3->setEnabled(m_editor.applyEnabled());
    // Cancel is enabled under the same condition as Apply.
    CancelBtn3->setEnabled(m_editor.applyEnabled());
    if (actuser->text() != m_editor.user())
        actuser->setText(m_editor.user());

    // A target list that is hidden is also disabled.
    const ActionLayout layout = m_editor.layout();
    for (ActionTarget target : {ActionTarget::Window, ActionTarget::Image, ActionTarget::Area}) {
        // A list is shown and enabled only when it is the layout's target. With
        // ActionTarget::None, all three are hidden.
        const bool shown = layout.target == target;
        targetList(target)->setVisible(shown);
        targetList(target)->setEnabled(shown);
    }
    actAreaWinLbl->setText(layout.targetLabel);
    // The target label is hidden when there is no target.
    actAreaWinLbl->setVisible(layout.target != ActionTarget::None);
    actCharLbl->setVisible(layout.charShown);
    actchar->setVisible(layout.charShown);
    actPositionBox->setVisible(layout.positionShown);
    // The spin boxes are disabled whenever their box is hidden.
    actx->setEnabled(layout.positionShown);
    acty->setEnabled(layout.positionShown);
    // Both heights come from the editor's layout, so the panel shrinks or grows with the chosen
    // kind.
    actUpperBox->setFixedHeight(layout.upperHeight);
    setFixedHeight(layout.panelHeight);
}

} // namespace pw
