#pragma once

#include <QPointer>
#include <QToolButton>

class QAction;

namespace pw {

// A ribbon button that runs a menu command and mirrors its enabled, checked
// and visible state, while keeping its own short caption.
class RibbonButton : public QToolButton {
    Q_OBJECT
public:
    RibbonButton(QAction *command, const QString &caption, QWidget *parent);
    QAction *command() const { return m_command; }

private:
    void follow();
    QPointer<QAction> m_command;
};

} // namespace pw
