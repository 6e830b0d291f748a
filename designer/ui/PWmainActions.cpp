// The Action Properties panel of the main window: loading the action of an
// Actions row, its edits and its commit. Each handler is a delegation to the
// panel and its editor.
#include "ActionEditor.h"
#include "ActionPanel.h"
#include "Command.h"
#include "GeometrySpinBox.h"
#include "PWmain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace pw {

void TFPWmain::bindActionPanel()
{
    m_actionEditor->grid = [this] { return currentGrid(); };
    ActionPanel *panel = actionpanel;
    for (QComboBox *list : {panel->actkind, panel->actwin, panel->actimage, panel->actarea, panel->actchar})
        connect(list, &QComboBox::activated, this, AsCommand([this, list] { Action_change(list); }));
    connect(panel->actuser, &QLineEdit::textEdited, this, AsCommand([this, panel] { Action_change(panel->actuser); }));
    for (GeometrySpinBox *field : {panel->actx, panel->acty}) {
        connect(field, &QSpinBox::valueChanged, this, AsCommand([this, field] { SpinEditChanged(field); }));
        connect(field, &GeometrySpinBox::stepped, this, AsCommand([this, field] { ActionUpDownClick(field); }));
        connect(field, &GeometrySpinBox::left, this, AsCommand([this, field] { ActionSpinExit(field); }));
    }
    connect(panel->ApplyBtn3, &QPushButton::clicked, this, AsCommand([this] { ApplyBtn3Click(); }));
    connect(panel->CancelBtn3, &QPushButton::clicked, this, AsCommand([this] { CancelBtn3Click(); }));
}

// The target lists offer the windows and images as their panels list them
// and the rows of the Actions list.
void TFPWmain::LoadActionPanel(int row)
{
    QStringList windowNames;
    for (int i = 0; i < WList->count(); ++i)
        windowNames.append(WList->item(i)->text());
    QStringList imageTitles;
    for (int i = 0; i < IList->count(); ++i)
        imageTitles.append(IList->item(i)->text());
    m_actionEditor->load(row, windowNames, imageTitles, Areas.Names);
    ShowSelectionText(QStringLiteral("Edit Action: ") + m_actionEditor->section());
}

void TFPWmain::CommitAction()
{
    m_actionEditor->CommitAction();
}

void TFPWmain::Action_change(QObject *sender)
{
    actionpanel->Action_change(sender);
}

void TFPWmain::ActionSpinExit(QObject *sender)
{
    actionpanel->ActionSpinExit(sender);
}

void TFPWmain::ActionUpDownClick(QObject *sender)
{
    actionpanel->ActionUpDownClick(sender);
}

void TFPWmain::ApplyBtn3Click()
{
    actionpanel->ApplyBtn3Click();
}

void TFPWmain::CancelBtn3Click()
{
    actionpanel->CancelBtn3Click();
}

} // namespace pw
