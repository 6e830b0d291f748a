/*
 * Builds the Images side panel: a row of auto-raised tool buttons above a thumbnail list, and a
 * pop-up menu shown wherever the list is right-clicked. This file only creates and names the
 * buttons and menu items; none of them is connected to a command here. The panel filters its own
 * list's events so it can signal when the mouse leaves the list. SelectedImage turns the list's
 * selection into a row index for whoever runs the commands.
 */
#include "ImagesPanel.h"

#include "RibbonButton.h"
#include "ThumbnailList.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace pw {
namespace {

// The help topic of the side panels.
constexpr int PanelsHelpContext = 15003;

// Each button carries the panels' help context in a dynamic "helpContext" property, which the main
// window's help command reads from the control under the mouse. Its tool tip goes through
// OfficeHint rather than being set to the plain hint text.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(OfficeHint(hint));
    button->setProperty("helpContext", PanelsHelpContext);
    button->setAutoRaise(true);
    return button;
}

// Adds a captioned item to the menu and names it. The caller keeps the returned action as a panel
// member.
QAction *popupItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

} // namespace

ImagesPanel::ImagesPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImagesPanel"));
    auto *tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("ImagesToolbar"));
    EditBtn = toolButton(tools, "EditBtn", QStringLiteral("Open"), QStringLiteral("Open Image"));
    AddBtn = toolButton(tools, "AddBtn", QStringLiteral("Add"), QStringLiteral("Import Image"));
    ImportBtn = toolButton(tools, "ImportBtn", QStringLiteral("Library"), QStringLiteral("Import Image from Library"));
    DeleteBtn = toolButton(tools, "DeleteBtn", QStringLiteral("Delete"), QStringLiteral("Delete Image"));
    ReplaceBtn = toolButton(tools, "ReplaceBtn", QStringLiteral("Replace"), QStringLiteral("Replace Image"));
    CreateBtn = toolButton(tools, "CreateBtn", QStringLiteral("Create"), QStringLiteral("Create Image"));
    auto *row = new QHBoxLayout(tools);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The buttons are laid out in creation order. The stretch after them keeps them packed at the
    // left edge when the panel is wider than the row.
    for (QToolButton *button : {EditBtn, AddBtn, ImportBtn, DeleteBtn, ReplaceBtn, CreateBtn})
        row->addWidget(button);
    row->addStretch(1);

    IList = NewThumbnailList(QStringLiteral("IList"));
    // With a custom context-menu policy the list emits customContextMenuRequested instead of
    // showing a menu of its own. The event filter lets eventFilter below see the list's Leave
    // events.
    IList->setContextMenuPolicy(Qt::CustomContextMenu);
    IList->installEventFilter(this);

    ImagesPopupMenu = new QMenu(this);
    ImagesPopupMenu->setObjectName(QStringLiteral("ImagesPopupMenu"));
    Edit1 = popupItem(ImagesPopupMenu, "Edit1", QStringLiteral("Edit"));
    Delete1 = popupItem(ImagesPopupMenu, "Delete1", QStringLiteral("Delete"));
    Replace1 = popupItem(ImagesPopupMenu, "Replace1", QStringLiteral("Replace"));
    Rename1 = popupItem(ImagesPopupMenu, "Rename1", QStringLiteral("Rename"));
    // The request position is in viewport coordinates, so it is mapped through the viewport, not
    // the list, to open the menu under the cursor.
    connect(IList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { ImagesPopupMenu->popup(IList->viewport()->mapToGlobal(at)); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(tools);
    // Stretch 1 gives the list all height the tool row does not need.
    column->addWidget(IList, 1);
}

int ImagesPanel::SelectedImage() const
{
    const QList<QListWidgetItem *> selected = IList->selectedItems();
    // No selection gives -1. With several rows selected, the first item that selectedItems returns
    // is used.
    return selected.isEmpty() ? -1 : IList->row(selected.first());
}

bool ImagesPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the list's Leave event emits mouseLeftList. Every event still goes on to the base
    // filter, so none is swallowed here.
    if (watched == IList && event->type() == QEvent::Leave)
        emit mouseLeftList();
    return QWidget::eventFilter(watched, event);
}

} // namespace pw
