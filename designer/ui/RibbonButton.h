#pragma once

#include <QPointer>
#include <QToolButton>

#include <functional>

class QAction;
class QMenu;

namespace pw {

class TvelkImgList;

// A hint in the Office style: a title, an optional text and the F1 line.
QString OfficeHint(const QString &title, const QString &text = {});

// A ribbon button that runs a menu command and mirrors its enabled, checked
// and visible state, while keeping its own short caption (stored as in a
// menu: "&&" for a literal "&").
class RibbonButton : public QToolButton {
    Q_OBJECT
public:
    RibbonButton(QAction *command, const QString &caption, QWidget *parent);
    QAction *command() const { return m_command; }

    // A button whose face does something else than its menu item.
    void setClickHandler(std::function<void()> handler) { m_click = std::move(handler); }
    // A drop-down arrow showing menu, refilled by beforePopup first.
    void setPopup(QMenu *menu, std::function<void()> beforePopup);
    // Shows glyph index of list above the caption, embossed while disabled.
    void setGlyph(const TvelkImgList &list, int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void follow();
    void clicked();
    void showKeyInHint();

    QPointer<QAction> m_command;
    std::function<void()> m_click;
    std::function<void()> m_beforePopup;
    QString m_keySuffix;   // " (Ctrl+N)" as shown after the hint's title
};

} // namespace pw
