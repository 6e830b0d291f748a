/*
 * Sends every user edit of a QLineEdit through the NumericText functions. state copies text, caret
 * and selection; a pure function changes that copy by the typing rules; applyUserEdit writes it
 * back and emits textEdited. Keys, paste, cut, middle-button paste, input method commits and the
 * context menu all take that path, so none reaches the line edit's own insertion. format is
 * rebuilt on each call from the decimals, the hex mode and the current locale's separator, and the
 * range is checked only when the focus leaves.
 */
#include "KivoNumericEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace pw {

namespace {

constexpr int kDefaultWidth = 73;
// Backspace travels through typeCharacter as this control character, which typeNumericChar
// recognises.
constexpr QChar kBackspace(8);

bool isCaretMovement(int key)
{
    switch (key) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

KivoNumericEdit::KivoNumericEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Dropped text would skip the typing rules.
    setAcceptDrops(false);
    resize(kDefaultWidth, QLineEdit::sizeHint().height());
    setText(QStringLiteral("0"));
    // Starting from "0" and reformatting gives the default two decimals, e.g. "0.00" with a point
    // as separator.
    reformat();
}

QSize KivoNumericEdit::sizeHint() const
{
    return {kDefaultWidth, QLineEdit::sizeHint().height()};
}

NumericFormat KivoNumericEdit::format() const
{
    NumericFormat f;
    f.decimals = m_decimals;
    f.hex = m_hex;
    f.separator = decimalSeparatorOf(QLocale().decimalPoint());
    return f;
}

NumericText KivoNumericEdit::state() const
{
    NumericText s;
    s.text = text();
    // With a selection the caret is its start, whichever end the cursor sits at, as the
    // NumericText functions expect.
    s.caret = hasSelectedText() ? selectionStart() : cursorPosition();
    s.selectionLength = int(selectedText().size());
    return s;
}

void KivoNumericEdit::applyUserEdit(const NumericText &edited)
{
    // textEdited is emitted only when the text really changed, so a refused key reports nothing;
    // setText alone does not emit it.
    if (edited.text != text()) {
        setText(edited.text);
        emit textEdited(text());
    }
    if (edited.selectionLength > 0)
        setSelection(edited.caret, edited.selectionLength);
    else
        setCursorPosition(edited.caret);
}

void KivoNumericEdit::setDecimals(int decimals)
{
    // Hex mode forces 0 decimals whatever is asked; in decimal mode setDecimals(12) gives 9.
    m_decimals = m_hex ? 0 : std::clamp(decimals, 0, 9);
    reformat();
}

void KivoNumericEdit::setHex(bool hex)
{
    m_hex = hex;
    if (hex)
        m_decimals = 0;
    // Resetting to "0" first means reformat never parses a text written for the other mode, which
    // could throw.
    setText(QStringLiteral("0"));
    // Back in decimal mode the text needs its decimals again.
    if (!hex)
        reformat();
}

void KivoNumericEdit::setValue(double value)
{
    setText(formatNumericValue(value, format()));
}

double KivoNumericEdit::asFloat() const
{
    return numericTextToFloat(text(), format());
}

std::int64_t KivoNumericEdit::asInteger() const
{
    return numericTextToInteger(text(), format());
}

void KivoNumericEdit::reformat()
{
    // asInteger and asFloat throw pw::Error when the current text is not a number in the current
    // format.
    if (m_hex)
        setText(formatHex(asInteger()));
    else
        setText(formatNumericValue(asFloat(), format()));
}

void KivoNumericEdit::deleteChar(KeyKind key)
{
    NumericText s = state();
    deleteNumericChar(s, format(), key);
    applyUserEdit(s);
}

void KivoNumericEdit::deleteSelection()
{
    NumericText s = state();
    deleteNumericSelection(s, format());
    applyUserEdit(s);
}

void KivoNumericEdit::typeCharacter(QChar character)
{
    NumericText s = state();
    typeNumericChar(s, format(), character, maxLength());
    applyUserEdit(s);
}

void KivoNumericEdit::cutNumber()
{
    if (!hasSelectedText())
        return;
    // Copying works even on a read-only edit; only the removal needs an editable one.
    copy();
    if (!isReadOnly())
        deleteSelection();
}

void KivoNumericEdit::pasteNumber(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    const NumericFormat f = format();
    NumericText s = state();
    // The selection goes once, then each pasted character is typed through the rules, so refused
    // characters are dropped and a separator only moves the caret.
    deleteNumericSelection(s, f);
    for (const QChar c : pasted)
        typeNumericChar(s, f, c, maxLength());
    applyUserEdit(s);
}

bool KivoNumericEdit::isOutOfRange() const
{
    // Equal bounds, including the default 0 and 0, mean no range is set.
    if (m_minValue == m_maxValue)
        return false;
    double v = 0;
    // A text that is no number at all is outside any range.
    if (!tryNumericTextToFloat(text(), format(), &v))
        return true;
    return v < m_minValue || v > m_maxValue;
}

void KivoNumericEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason)
        return; // the click places the caret
    // The line edit selects all on Tab by itself; autoSelect decides here.
    if (m_autoSelect)
        selectAll();
    else
        deselect();
}

void KivoNumericEdit::focusOutEvent(QFocusEvent *event)
{
    // A popup menu over the edit does not end the entry.
    if (event->reason() != Qt::PopupFocusReason && isOutOfRange())
        emit invalidEntry();
    QLineEdit::focusOutEvent(event);
}

void KivoNumericEdit::keyPressEvent(QKeyEvent *event)
{
    // Copy, select-all and caret keys cannot change the text, so the line edit handles them as
    // usual.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)
        || isCaretMovement(event->key())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        cutNumber();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteNumber();
        event->accept();
        return;
    }
    // From here on a read-only edit gets the line edit's own handling; cut and paste above check
    // read-only themselves.
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        if (hasSelectedText())
            deleteSelection();
        else
            deleteChar(KeyKind::Delete);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        // Backspace goes through typeCharacter rather than deleteChar so that, with a selection,
        // only the selection is removed.
        typeCharacter(kBackspace);
        event->accept();
        return;
    }
    // The line edit's other editing shortcuts (undo, delete word or line)
    // would break the number; leave them to the window's shortcuts.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    const QString typed = event->text();
    // Only printable text counts as typing, and each character of a multi-character text goes in
    // separately.
    if (!typed.isEmpty() && typed.at(0).isPrint()) {
        for (const QChar c : typed)
            typeCharacter(c);
        event->accept();
        return;
    }
    // Return, Escape, Tab and function keys keep their usual meaning.
    QLineEdit::keyPressEvent(event);
}

void KivoNumericEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The line edit would insert the selection as it is; the press has put
    // the caret where the text goes.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // Deselecting first keeps pasteNumber from replacing a selection of this edit; the text
        // goes in at the caret.
        deselect();
        pasteNumber(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void KivoNumericEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!isReadOnly()) {
        // Only the committed string is used; the event is accepted even when the edit is
        // read-only.
        for (const QChar c : event->commitString())
            typeCharacter(c);
    }
    event->accept();
}

void KivoNumericEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The line edit's own menu would paste and delete around the typing rules.
    QMenu menu(this);
    const bool editable = !isReadOnly();
    menu.addAction(tr("Cu&t"), this, &KivoNumericEdit::cutNumber)
        ->setEnabled(editable && hasSelectedText());
    menu.addAction(tr("&Copy"), this, &QLineEdit::copy)->setEnabled(hasSelectedText());
    menu.addAction(tr("&Paste"), this, [this] { pasteNumber(); })
        ->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(tr("Delete"), this, &KivoNumericEdit::deleteSelection)
        ->setEnabled(editable && hasSelectedText());
    menu.addSeparator();
    menu.addAction(tr("Select All"), this, &QLineEdit::selectAll)->setEnabled(!text().isEmpty());
    menu.exec(event->globalPos());
}

} // namespace pw
