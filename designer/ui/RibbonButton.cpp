#include "RibbonButton.h"

#include <QAction>
#include <QMenu>

namespace pw {

RibbonButton::RibbonButton(QAction *command, const QString &caption, QWidget *parent)
    : QToolButton(parent), m_command(command)
{
    setObjectName(command->objectName() + QStringLiteral("Btn"));
    setText(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
    setToolTip(text() + QStringLiteral("\nPress F1 for more help."));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(true);
    setCheckable(command->isCheckable());
    if (command->menu()) {
        setMenu(command->menu());
        setPopupMode(QToolButton::MenuButtonPopup);
    }
    connect(this, &QToolButton::clicked, command, [this] {
        if (m_command && m_command->isEnabled())
            m_command->trigger();
    });
    connect(command, &QAction::changed, this, &RibbonButton::follow);
    follow();
}

void RibbonButton::follow()
{
    if (!m_command)
        return;
    setEnabled(m_command->isEnabled());
    setChecked(m_command->isChecked());
    setVisible(m_command->isVisible());
}

} // namespace pw
