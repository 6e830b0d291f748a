/*
 * Rebuilds the font menus from the project font list and wires every item to one handler. Each
 * trigger reports the item's text and its position at that moment.
 */
#include "FontMenus.h"

#include "FontCommands.h"
#include "ProjectFonts.h"

#include <QAction>
#include <QMenu>

namespace pw {
namespace {

// Everything after the first ("All Fonts") item goes.
void cutAfterFirst(QMenu &menu)
{
    const QList<QAction *> actions = menu.actions();
    for (qsizetype i = actions.size() - 1; i >= 1; --i) {
        menu.removeAction(actions.at(i));
        // Actions are deleted as well as removed, so repeated rebuilds do not accumulate QAction
        // objects.
        delete actions.at(i);
    }
}

void bind(QMenu &menu, QAction *action, const FontMenuHandler &handler)
{
    // Old connections go first, so rebinding the reused All Fonts action of the pop-up never calls
    // handlers twice.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    if (!handler)
        return;
    QObject::connect(action, &QAction::triggered, &menu, [&menu, action, handler] {
        handler(action->text(), static_cast<int>(menu.actions().indexOf(action)));
    });
}

QString escapeAmpersands(QString caption)
{
    // A single & would become an accelerator mark; doubled, it shows as written, and PlainCaption
    // undoes it.
    return caption.replace(u'&', QStringLiteral("&&"));
}

} // namespace

void BuildFontMenu(QMenu &submenu, QMenu &fontMenu, const ProjectFonts &fonts,
                   const FontMenuHandler &handler)
{
    cutAfterFirst(submenu);
    cutAfterFirst(fontMenu);
    for (const FontMenuItem &item : FontMenuItems(fonts)) {
        const QString caption = escapeAmpersands(item.caption);
        QAction *named = submenu.addAction(caption);
        named->setObjectName(item.objectName);
        bind(submenu, named, handler);
        bind(fontMenu, fontMenu.addAction(caption), handler);
    }
    if (!fontMenu.actions().isEmpty())
        bind(fontMenu, fontMenu.actions().first(), handler);
}

} // namespace pw
