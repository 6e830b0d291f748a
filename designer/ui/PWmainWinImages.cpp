// The Window Images panel of the main window: selecting an instance, its X/Y
// with Apply and Cancel, the rounding after a drag, and the window's own
// properties. Each handler is a delegation to the panel and its editor.
#include "AreaListView.h"
#include "ColorSelector.h"
#include "Command.h"
#include "GeometrySpinBox.h"
#include "ImageCanvas.h"
#include "PWmain.h"
#include "UserDialogs.h"
#include "WindowImagesEditor.h"
#include "WindowImagesPanel.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace pw {

void TFPWmain::bindWindowImagesPanel()
{
    // The editor gets the grid through a callback, so each call reads whatever currentGrid()
    // returns at that moment rather than a grid captured while binding.
    m_windowImagesEditor->grid = [this] { return currentGrid(); };
    WindowImagesPanel *panel = winimagespanel;
    connect(panel->winimglist, &AreaListView::rowPicked, this, AsCommand([this] { winimglistClick(); }));
    connect(panel->winimglist, &AreaListView::mouseLeft, this, AsCommand([this] { winimglistMouseLeave(); }));
    // The menu opens only when the click lands on a row; the position is mapped from the list's
    // viewport, since that is the frame itemAt uses.
    connect(panel->winimglist, &QWidget::customContextMenuRequested, this, [panel](const QPoint &at) {
        if (panel->winimglist->itemAt(at))
            panel->WinImgPopupMenu->popup(panel->winimglist->viewport()->mapToGlobal(at));
    });
    connect(panel->Delete3, &QAction::triggered, this, AsCommand([this, panel] { DeleteImage1Click(panel->Delete3); }));
    // The X and Y boxes share all three handlers, and each lambda captures its own field so the
    // panel can tell which box sent the event.
    for (GeometrySpinBox *field : {panel->ipx, panel->ipy}) {
        connect(field, &QSpinBox::valueChanged, this, AsCommand([this, field] { SpinEditChanged(field); }));
        connect(field, &GeometrySpinBox::stepped, this, AsCommand([this, field] { ImageUpDownClick(field); }));
        connect(field, &GeometrySpinBox::left, this, AsCommand([this, field] { ImageSpinExit(field); }));
    }
    connect(panel->ApplyBtn2, &QPushButton::clicked, this, AsCommand([this] { ApplyBtn2Click(); }));
    connect(panel->CancelBtn2, &QPushButton::clicked, this, AsCommand([this] { CancelBtn2Click(); }));
    connect(panel->WindowFunction, &QLineEdit::textEdited, this, AsCommand([this] { ipChange(); }));
    connect(panel->WindowClearCheckBox, &QCheckBox::clicked, this, AsCommand([this] { WindowClearCheckBoxClick(); }));
    connect(panel->WindowClearColor, &ColorSelector::colorSelected, this,
            [this](int index) { runCommand([&] { FGcolorSelect(WindowClearColor, index); }); });
    connect(panel->AddIncludeBtn, &QPushButton::clicked, this, AsCommand([this] { AddIncludeBtnClick(); }));
    connect(panel->DeleteIncludeBtn, &QPushButton::clicked, this, AsCommand([this] { DeleteIncludeBtnClick(); }));
}

int TFPWmain::FindInstanceObject(int instance) const
{
    return m_windowImagesEditor->FindInstanceObject(instance);
}

QString TFPWmain::GetInstanceName(int row) const
{
    return m_windowImagesEditor->GetInstanceName(row);
}

void TFPWmain::MoveInstanceAreas(int instance)
{
    m_windowImagesEditor->MoveInstanceAreas(instance);
}

// Writes what the panel holds of the window before another instance (or
// none) is shown.
void TFPWmain::SelectInstance(int instance)
{
    const UpdatingScope updating(Edits);
    // Pending window edits are written, and the open window's preview is redrawn, before the
    // change flags are cleared; clearing first would drop those edits.
    if (Edits.WindowChanged) {
        SaveWindow();
        SaveWindowPreview(-1);
    }
    Edits.WindowChanged = false;
    Edits.InstanceMoved = false;
    Edits.AreaMoved = false;
    // Every canvas object is deselected first, so at most the new instance's object is left
    // selected, and none when instance is -1.
    ImageBoxV->boxes().deselectAll();
    // Instances are numbered from 1 and -1 means none: instance 3 selects canvas object
    // FindInstanceObject(3) and list row 2.
    if (instance != -1) {
        // Only the plain window state and the area-selection state switch to image selection; any
        // other state is kept as it is.
        if (m_uiState == StateWindow || m_uiState == StateWindowSelectAreas)
            SetUiState(StateWindowSelectImages);
        ImageBoxV->boxes().select(FindInstanceObject(instance));
        winimagespanel->selectRow(instance - 1);
        m_windowImagesEditor->load(instance);
        ShowSelectionText(QStringLiteral("Edit Image: ") + m_windowImagesEditor->instanceName());
    } else {
        // With no instance, the editor is emptied and image selection falls back to the plain
        // window state.
        m_windowImagesEditor->unload();
        winimglist->clearSelection();
        if (m_uiState == StateWindowSelectImages)
            SetUiState(StateWindow);
    }
}

void TFPWmain::SnapSelectedInstance()
{
    m_windowImagesEditor->SnapSelectedInstance();
}

void TFPWmain::ClearWindowPanel()
{
    m_windowImagesEditor->ClearWindowPanel();
    winimages->hide();
}

void TFPWmain::winimglistClick()
{
    const int row = static_cast<AreaListView *>(winimglist)->currentRow();
    // With X/Y typed and not applied, another row drops them first.
    if (!m_windowImagesEditor->leaveRow(row))
        return;
    // currentRow is 0-based and negative when no row is current, so row 0 opens instance 1 and a
    // negative row opens nothing.
    if (row >= 0)
        SelectInstance(row + 1);
}

void TFPWmain::winimglistMouseLeave()
{
    // Focus moves to the dock only if the list held it, so leaving the list does not take focus
    // away from another widget.
    if (winimglist->hasFocus())
        winimages->setFocus();
}

void TFPWmain::ImageSpinExit(QObject *sender)
{
    winimagespanel->ImageSpinExit(sender);
}

void TFPWmain::ImageUpDownClick(QObject *sender)
{
    winimagespanel->ImageUpDownClick(sender);
}

void TFPWmain::ApplyBtn2Click()
{
    // The preview is rewritten only when the panel reports that the apply went through.
    if (winimagespanel->ApplyBtn2Click())
        SaveWindowPreview(-1);
}

void TFPWmain::CancelBtn2Click()
{
    winimagespanel->CancelBtn2Click();
}

void TFPWmain::ipChange()
{
    winimagespanel->ipChange();
}

void TFPWmain::WindowClearCheckBoxClick()
{
    winimagespanel->WindowClearCheckBoxClick();
    // The canvas and preview are redrawn after the toggle; showWindowBackground returns early
    // unless a window is shown.
    showWindowBackground();
}

void TFPWmain::AddIncludeBtnClick()
{
    // A save dialog is used, so the chosen path may name a file that does not exist yet; the path
    // goes straight to the panel.
    winimagespanel->AddIncludeFile(dialogs().saveFile(QStringLiteral("Save As"), QString(),
                                                      QStringLiteral("Source Files (*.c *.h);;All Files (*)")));
}

void TFPWmain::DeleteIncludeBtnClick()
{
    winimagespanel->DeleteIncludeBtnClick();
}

} // namespace pw
