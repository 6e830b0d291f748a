/*
 * Builds the Windows panel: a thumbnail list of the project's windows, its context menu and a row
 * of four command buttons with Office-style hints. No clicks or menu actions are connected here;
 * the controls are public for others to bind. The panel itself only pops the menu and emits
 * mouseLeft when the pointer leaves the list.
 */
#include "WindowsPanel.h"

#include "RibbonButton.h"
#include "ThumbnailList.h"

#include <QEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace pw {
namespace {

// hintTitle is both the hint's first line and the key for its text in WindowCommandHint.
QToolButton *panelButton(QWidget *parent, const char *name, const QString &caption, const QString &hintTitle)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setAutoRaise(true);
    button->setToolTip(WindowCommandHint(hintTitle));
    return button;
}

} // namespace

QString WindowCommandHint(const QString &title)
{
    // Built once, on the first call. A title missing from the table gets an empty text, so
    // OfficeHint gives only the title and the F1 line. For example, "New Window" gives "New
    // Window", then "Add a new window to project.", then the F1 line.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("New Window"), QStringLiteral("Add a new window to project.")},
        {QStringLiteral("Remove Window"), QStringLiteral("Remove selected window from project.")},
        {QStringLiteral("Open Window"), QStringLiteral("Open selected window for editing, i.e. add images to window "
                                                       "and setup window actions.")},
        {QStringLiteral("Import Window"), QStringLiteral("Import window from a library, libaray windows contain image "
                                                         "and action info.")},
        {QStringLiteral("Close Window"), QStringLiteral("Closes selected window.")},
        {QStringLiteral("Export Windows"), QStringLiteral("Export windows to a library, libaray windows contain image "
                                                          "and action info.")},
        {QStringLiteral("Add Image"), QStringLiteral("Add image to window.")},
        {QStringLiteral("Delete Image"), QStringLiteral("Remove image from window.")},
    };
    return OfficeHint(title, texts.value(title));
}

WindowsPanel::WindowsPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WindowsPanel"));
    WList = NewThumbnailList(QStringLiteral("WList"), this);
    WList->setContextMenuPolicy(Qt::CustomContextMenu);
    // An event filter lets the panel see the list's Leave event without subclassing the list.
    WList->installEventFilter(this);

    WindowsPopupMenu = new QMenu(this);
    WindowsPopupMenu->setObjectName(QStringLiteral("WindowsPopupMenu"));
    // Each entry pairs a member pointer with its object name and caption, so the four actions are
    // created and named in menu order.
    for (auto [item, name, caption] : {std::tuple{&Edit2, "Edit2", "Edit"}, {&Delete2, "Delete2", "Delete"},
                                       {&Rename2, "Rename2", "Rename"}, {&MoveUp1, "MoveUp1", "Move Up"}}) {
        *item = WindowsPopupMenu->addAction(QString::fromLatin1(caption));
        (*item)->setObjectName(QString::fromLatin1(name));
    }
    connect(WList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // For a scroll area the request position is in viewport coordinates, so it is mapped from
        // the viewport and not from WList.
        WindowsPopupMenu->popup(WList->viewport()->mapToGlobal(at));
    });

    // Short captions on the buttons; the hint titles are the full command names. The Edit button,
    // for example, uses "Open Window".
    WindowAddBtn = panelButton(this, "WindowAddBtn", QStringLiteral("New"), QStringLiteral("New Window"));
    WindowsEditBtn = panelButton(this, "WindowsEditBtn", QStringLiteral("Edit"), QStringLiteral("Open Window"));
    WindowDeleteBtn = panelButton(this, "WindowDeleteBtn", QStringLiteral("Delete"), QStringLiteral("Remove Window"));
    WindowImportBtn = panelButton(this, "WindowImportBtn", QStringLiteral("Import"), QStringLiteral("Import Window"));

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(2, 0, 2, 2);
    for (QToolButton *button : {WindowAddBtn, WindowsEditBtn, WindowDeleteBtn, WindowImportBtn})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(WList, 1);
    column->addLayout(buttons);
}

bool WindowsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only Leave on WList is signalled. The base result is returned, so the event is not swallowed
    // and still reaches the list.
    if (watched == WList && event->type() == QEvent::Leave)
        emit mouseLeft();
    return QWidget::eventFilter(watched, event);
}

} // namespace pw
