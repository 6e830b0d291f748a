#pragma once

#include "NumericText.h"

#include <QClipboard>
#include <QLineEdit>

#include <cstdint>

namespace pw {

// An edit that holds one number with a fixed count of decimals, or one hex
// number. Every keystroke keeps the text a complete number: the decimals are
// overwritten in place, deleting never leaves the text empty and "-" toggles
// the sign wherever the caret is. The range is only reported, through
// invalidEntry(), when the focus leaves with a value outside it.
class KivoNumericEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double value READ value WRITE setValue STORED false)
    Q_PROPERTY(bool hex READ hex WRITE setHex)
    Q_PROPERTY(bool autoSelect READ autoSelect WRITE setAutoSelect)
    Q_PROPERTY(QString version READ version WRITE setVersion STORED false)

public:
    explicit KivoNumericEdit(QWidget *parent = nullptr);

    int decimals() const { return m_decimals; }
    // Clamped to 0..9; always 0 in hex mode. Reformats the text.
    void setDecimals(int decimals);
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    bool hex() const { return m_hex; }
    // Switching mode starts again from 0.
    void setHex(bool hex);
    bool autoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool on) { m_autoSelect = on; }
    QString version() const { return QStringLiteral("1.00.01"); }
    void setVersion(const QString &) {}

    // The text as a number; throws pw::Error when it is not one.
    double value() const { return asFloat(); }
    void setValue(double value);
    double asFloat() const;
    std::int64_t asInteger() const;

    // Shows the current number in the current format again.
    void reformat();
    void deleteChar(KeyKind key);
    void deleteSelection();

    // Cut and paste through the typing rules (QLineEdit's own are not virtual).
    // The middle button pastes the selection clipboard, where there is one.
    void cutNumber();
    void pasteNumber(QClipboard::Mode mode = QClipboard::Clipboard);

    QSize sizeHint() const override;

signals:
    // The focus left with a value outside minValue..maxValue (when they differ).
    void invalidEntry();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    NumericFormat format() const;
    NumericText state() const;
    // Shows a state the user made: text, caret, selection, textEdited().
    void applyUserEdit(const NumericText &edited);
    void typeCharacter(QChar character);
    bool isOutOfRange() const;

    int m_decimals = 2;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_hex = false;
    bool m_autoSelect = true;
};

} // namespace pw
