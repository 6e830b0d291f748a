#include "RibbonButton.h"

#include "VelkImgList.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

namespace pw {

QString OfficeHint(const QString &title, const QString &text)
{
    QString hint = title;
    if (!text.isEmpty())
        hint += u'\n' + text;
    return hint + QStringLiteral("\nPress F1 for more help.");
}

RibbonButton::RibbonButton(QAction *command, const QString &caption, QWidget *parent)
    : QToolButton(parent), m_command(command)
{
    setObjectName(command->objectName() + QStringLiteral("Btn"));
    // As stored: "&&" shows as "&", where a single "&" would mark a mnemonic.
    setText(caption);
    setToolTip(OfficeHint(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"))));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(true);
    setCheckable(command->isCheckable());
    if (command->menu()) {
        setMenu(command->menu());
        setPopupMode(QToolButton::MenuButtonPopup);
    }
    connect(this, &QToolButton::clicked, this, &RibbonButton::clicked);
    // Through a helper object: QToolButton cuts every connection from an
    // action to itself when that action leaves it (as a menu's action does
    // when the menu is replaced).
    auto *follower = new QObject(this);
    connect(command, &QAction::changed, follower, [this] { follow(); });
    follow();
}

void RibbonButton::clicked()
{
    if (!m_command || !m_command->isEnabled())
        return;
    if (m_click)
        m_click();
    else
        m_command->trigger();
    // A click toggles a checkable button even where its command keeps its
    // check (a radio item already chosen): show the command's check again.
    follow();
}

void RibbonButton::setPopup(QMenu *menu, std::function<void()> beforePopup)
{
    setMenu(menu);
    setPopupMode(QToolButton::MenuButtonPopup);
    m_beforePopup = std::move(beforePopup);
}

void RibbonButton::setGlyph(const TvelkImgList &list, int index)
{
    SetButtonGlyph(this, list, index);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void RibbonButton::mousePressEvent(QMouseEvent *event)
{
    // The arrow opens the menu inside this press: fill it first.
    if (m_beforePopup && isEnabled())
        m_beforePopup();
    QToolButton::mousePressEvent(event);
}

bool RibbonButton::event(QEvent *event)
{
    // Whoever sets the hint, it names the command's key.
    if (event->type() == QEvent::ToolTipChange)
        showKeyInHint();
    return QToolButton::event(event);
}

// The hint's title line ends with the command's key, as a menu item shows it.
void RibbonButton::showKeyInHint()
{
    if (!m_command)
        return;
    const QString hint = toolTip();
    const int end = hint.indexOf(u'\n');
    QString title = end < 0 ? hint : hint.left(end);
    if (!m_keySuffix.isEmpty() && title.endsWith(m_keySuffix))
        title.chop(m_keySuffix.size());
    const QKeySequence key = m_command->shortcut();
    m_keySuffix = key.isEmpty() ? QString() : QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')';
    const QString shown = title + m_keySuffix + (end < 0 ? QString() : hint.mid(end));
    if (shown != hint)
        setToolTip(shown);
}

void RibbonButton::follow()
{
    if (!m_command)
        return;
    setEnabled(m_command->isEnabled());
    setChecked(m_command->isChecked());
    setVisible(m_command->isVisible());
    showKeyInHint();
}

} // namespace pw
