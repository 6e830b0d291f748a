// The Areas panel of the main window: SelectArea, through which every edit
// still pending is written before the selection changes, and the handlers
// of the Area Properties panel, each a delegation to the panel and its
// editor.
#include "ActionEditor.h"
#include "ActionPanel.h"
#include "AreaEditor.h"
#include "CanvasContent.h"
#include "AreaListView.h"
#include "AreaNames.h"
#include "AreaPanel.h"
#include "ColorSelector.h"
#include "Command.h"
#include "GeometrySpinBox.h"
#include "ImageCanvas.h"
#include "PWmain.h"
#include "Project.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "UserDialogs.h"
#include "WindowImagesEditor.h"
#include "WindowImagesPanel.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace pw {

void TFPWmain::bindAreaCommands()
{
    connectCommand(action(QStringLiteral("AddArea1")), this, &TFPWmain::AddArea1Click);
    connectCommand(action(QStringLiteral("DeleteArea1")), this, &TFPWmain::DeleteArea1Click);

    AreaEditor &editor = *m_areaEditor;
    editor.grid = [this] { return currentGrid(); };
    editor.fontNames = [] { return FontList().Descriptions(); };
    editor.windowFiles = [] { return ProjectWindows.WindowFiles; };
    connect(&editor, &AreaEditor::rowChanged, this, &TFPWmain::showAreaRow);

    auto *list = static_cast<AreaListView *>(arealist);
    connect(list, &AreaListView::rowPicked, this, [this](int row) { runCommand([&] { arealistClick(row); }); });
    connect(list, &AreaListView::mouseLeft, this, [this] { runCommand([this] { arealistMouseLeave(); }); });
    connect(arealist, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if ((m_uiState == StateImage || m_uiState == StateImageSelectAreas) && Areas.count() > 0)
            ImgAreaPopupMenu->popup(arealist->viewport()->mapToGlobal(at));
    });

    AreaPanel *panel = areapanel;
    const auto changes = [this](QObject *sender) { runCommand([&] { area_change(sender); }); };
    connect(panel->apname, &QLineEdit::textEdited, this, [=] { changes(panel->apname); });
    connect(panel->aptype, &QComboBox::activated, this, [=] { changes(panel->aptype); });
    connect(panel->FontType, &QComboBox::activated, this, [=] { changes(panel->FontType); });
    // A name is checked when the user is done with it, not at every keystroke.
    connect(panel->apname, &QLineEdit::editingFinished, this, [this] { runCommand([this] { m_areaEditor->CheckAreaName(); }); });
    for (GeometrySpinBox *field : {panel->apx, panel->apy, panel->apw, panel->aph}) {
        connect(field, &QSpinBox::valueChanged, this, [=] { runCommand([&] { SpinEditChanged(field); }); });
        connect(field, &GeometrySpinBox::stepped, this, [=] { runCommand([&] { AreaUpDownClick(field); }); });
        connect(field, &GeometrySpinBox::left, this, [=] { runCommand([&] { AreaSpinExit(field); }); });
    }
    for (ColorSelector *selector : {panel->FGcolor, panel->BGcolor})
        connect(selector, &ColorSelector::colorSelected, this,
                [=](int index) { runCommand([&] { FGcolorSelect(selector, index); }); });
    connect(panel->ApplyBtn, &QPushButton::clicked, this, [this] { runCommand([this] { ApplyBtnClick(); }); });
    connect(panel->CancelBtn, &QPushButton::clicked, this, [this] { runCommand([this] { CancelBtnClick(); }); });
}

GridSnap TFPWmain::currentGrid() const
{
    GridSnap grid;
    grid.step = SnapStep;
    grid.horizontal = action(QStringLiteral("Horizontal1"))->isChecked();
    grid.vertical = action(QStringLiteral("Vertical1"))->isChecked();
    return grid;
}

// ---- Selecting a row, with the commit of pending edits ------------------------------

void TFPWmain::SelectArea(int row)
{
    if (row < -1 || row >= arealist->topLevelItemCount())
        row = -1;
    const UpdatingScope updating(Edits);
    SaveAreaEdits();
    if (Edits.ActionChanged && m_actionEditor->ActionRow != -1)
        CommitAction();
    if (Edits.WindowChanged) {
        SaveWindow();
        Edits.WindowChanged = false;
    }
    if (row != -1) {
        // A row picked after Add Area ends the drawing that was not made.
        ImageBoxV->setPutBoxMode(false);
        SelectAreas1Click();   // the image's 2 becomes 3, the window's 4 or 5 becomes 6
    }

    ImageBoxV->boxes().deselectAll();
    if (row != -1)
        ImageBoxV->boxes().select(boxOfAreaRow(row));
    selectAreaRow(row);

    if (m_uiState < StateWindow) {
        actionpanel->hide();
        if (row == -1) {
            hideAreaPanel();
            ShowSelectionText(QString());   // no area is edited any more
        } else {
            areapanel->show();
            areasliderResize();
            m_areaEditor->load(row);
            ShowSelectionText(QStringLiteral("Edit Area: ") + Areas.Names[row]);
        }
        if (row != -1)
            SetUiState(StateImageSelectAreas);
        else if (m_uiState == StateImageSelectAreas)
            SetUiState(StateImage);
    } else {
        hideAreaPanel();
        if (row == -1) {
            actionpanel->hide();
        } else {
            actionpanel->show();
            areasliderResize();
            LoadActionPanel(row);
        }
    }
    if (row == -1)
        m_actionEditor->unload();
}

void TFPWmain::SaveAreaEdits()
{
    m_areaEditor->SaveAreaEdits();
}

// In the window states a row stands for the area box stored with it.
int TFPWmain::boxOfAreaRow(int row) const
{
    if (m_uiState < StateWindow)
        return row;
    QTreeWidgetItem *item = arealist->topLevelItem(row);
    return item ? item->data(0, AreaBoxRole).toInt() : -1;
}

void TFPWmain::selectAreaRow(int row)
{
    if (row == -1) {
        arealist->clearSelection();
        return;
    }
    arealist->setCurrentItem(arealist->topLevelItem(row));
}

void TFPWmain::showAreaRow(int row)
{
    if (QTreeWidgetItem *item = arealist->topLevelItem(row); item && Areas.isRow(row)) {
        item->setText(0, Areas.Names[row]);
        item->setText(1, AreaTypeName(Areas.AreaTypes[row]));
    }
}

void TFPWmain::hideAreaPanel()
{
    areapanel->hide();
    m_areaEditor->unload();
}

void TFPWmain::arealistClick(int row)
{
    // With X/Y/W/H typed and not applied, another row drops them first.
    if (!m_areaEditor->leaveRow(row))
        return;
    SelectArea(row);
    m_areaEditor->ClearRename();
}

void TFPWmain::arealistMouseLeave()
{
    if (arealist->hasFocus())
        areaslider->setFocus();
}

void TFPWmain::areasliderResize()
{
    if (QLayout *layout = areaslider->widget()->layout())
        layout->activate();
}

// ---- The Area Properties panel ------------------------------------------------------

void TFPWmain::ShowAreaTypeControls()
{
    m_areaEditor->ShowAreaTypeControls();
    areapanel->showEditor();
}

void TFPWmain::area_change(QObject *sender)
{
    areapanel->area_change(sender);
}

void TFPWmain::ApplyBtnClick()
{
    areapanel->ApplyBtnClick();
}

void TFPWmain::CancelBtnClick()
{
    areapanel->CancelBtnClick();
}

// ipx and ipy (Window Images panel) and actx and acty (Action Properties
// panel) report here too; each panel marks its own fields.
void TFPWmain::SpinEditChanged(QObject *sender)
{
    if (areapanel->isGeometryField(sender))
        areapanel->SpinEditChanged(sender);
    else if (winimagespanel->isPositionField(sender))
        winimagespanel->SpinEditChanged(sender);
    else if (actionpanel->isPositionField(sender))
        actionpanel->SpinEditChanged(sender);
}

void TFPWmain::AreaUpDownClick(QObject *sender)
{
    areapanel->AreaUpDownClick(sender);
}

void TFPWmain::AreaSpinExit(QObject *sender)
{
    areapanel->AreaSpinExit(sender);
}

// The selector itself opens the colour dialog for "More Colors..." and
// reports the colour it settled on.
void TFPWmain::FGcolorSelect(QObject *sender, int /*index*/)
{
    if (sender == WindowClearColor) {
        ProjectWindows.WriteClearColor(-1, WindowClearColor->color());
        m_windowImagesEditor->clearColorSelected(WindowClearColor->color());
        showWindowBackground();
        return;
    }
    area_change(sender);
}

void TFPWmain::SnapSelectedArea()
{
    m_areaEditor->SnapSelectedArea();
}

// ---- Add Area and Delete Area ----------------------------------------------------------

void TFPWmain::AddArea1Click()
{
    HideFloatingRibbon();
    action(QStringLiteral("Zoom1"))->setChecked(false);
    Zoom1Click();
    ImageBoxV->setPutBoxMode(true);
    SelectArea(-1);
    SetUiState(StateImageSelectAreas);
    // No box is selected while the new one is drawn: nothing to delete.
    action(QStringLiteral("DeleteArea1"))->setEnabled(false);
}

void TFPWmain::DeleteArea1Click()
{
    HideFloatingRibbon();
    const QList<int> selected = ImageBoxV->boxes().selection();
    if (selected.isEmpty() || !Areas.isRow(selected.first()))
        return;
    const int row = selected.first();
    if (!dialogs().confirm(QStringLiteral("Delete ") + Areas.Names[row] + QStringLiteral("? ")))
        return;
    SelectArea(-1);
    // Read after the commit: a refused rename has put the old name back.
    const QString name = Areas.Names[row];
    Areas.removeAt(row);
    delete arealist->takeTopLevelItem(row);
    ProjectImages.DeleteArea(name, Areas.count(), ProjectWindows.WindowFiles);
    OpenImage(-1);
}

} // namespace pw
