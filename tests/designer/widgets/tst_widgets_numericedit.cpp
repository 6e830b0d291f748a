/*
 * Exercises KivoNumericEdit as a user would, by sending real key, mouse, clipboard and
 * input-method events to a shown window, then checking the text, the caret, the selection and the
 * signals. EditWindow supplies the edit together with a neighbouring line edit, so tests can move
 * focus into and out of the control. init resets the default locale before every test, so each
 * test starts with a dot separator unless it switches locale itself. The data-driven tests pair a
 * _data slot that adds columns and rows with a slot that fetches one row per run. Text set through
 * setText is not checked, which lets tests start from any content, including text that is not a
 * number.
 */
#include "Error.h"
#include "KivoNumericEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using pw::KivoNumericEdit;

// A window with the numeric edit and a neighbour that can take the focus.
struct EditWindow {
    // Owns both child widgets through Qt parenting, so they are destroyed together with the
    // window.
    QWidget window;
    KivoNumericEdit *edit = nullptr;
    QLineEdit *neighbour = nullptr;

    // The neighbour is created before the edit, so Qt's default tab order, which follows creation
    // order, makes Tab from the neighbour land on the edit.
    EditWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        neighbour = new QLineEdit(&window);
        edit = new KivoNumericEdit(&window);
        layout->addWidget(neighbour);
        layout->addWidget(edit);
        // Showing and activating the window lets focus and key events reach the children; tests
        // that depend on focus changes still wait with qWaitForWindowActive.
        window.show();
        window.activateWindow();
    }
};

class TestNumericEdit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void newControlShowsZero();
    void keys_data();
    void keys();
    void regionalSeparator();
    void hexMode();
    void decimalsAreClamped();
    void leavingHexModeShowsDecimals();
    void pasteTypesEachCharacter_data();
    void pasteTypesEachCharacter();
    void middleClickPastesThroughTheTypingRules();
    void cutCopiesAndDeletes();
    void leavingChecksTheRange_data();
    void leavingChecksTheRange();
    void focusByKeySelectsAll();
    void focusByMouseKeepsTheCaret();
    void readOnlyRefusesEdits();
    void onlyUserEditsCountAsEdits();
    void textThatIsNoNumberFailsOnRead();
    void lineEditShortcutsCannotBreakTheNumber();
    void inputMethodTextFollowsTheRules();
};

// QTest calls init before each test function; resetting to the C locale undoes regionalSeparator's
// German locale, so later tests see "." as the separator.
void TestNumericEdit::init()
{
    QLocale::setDefault(QLocale::c());
}

// Checks the defaults of a fresh control without a window, including that setVersion leaves the
// reported version unchanged.
void TestNumericEdit::newControlShowsZero()
{
    KivoNumericEdit edit;
    QCOMPARE(edit.text(), QStringLiteral("0.00"));
    QVERIFY(edit.alignment() & Qt::AlignRight);
    QCOMPARE(edit.decimals(), 2);
    QCOMPARE(edit.hex(), false);
    QCOMPARE(edit.minValue(), 0.0);
    QCOMPARE(edit.maxValue(), 0.0);
    QCOMPARE(edit.width(), 73);
    QCOMPARE(edit.sizeHint().width(), 73);
    QCOMPARE(edit.version(), QStringLiteral("1.00.01"));
    edit.setVersion(QStringLiteral("9"));
    QCOMPARE(edit.version(), QStringLiteral("1.00.01"));
}

// Keys: a token in braces is a key ({Home}, {End}, {Left}, {Right}, {Back},
// {Del}); anything else is typed as it stands.
void TestNumericEdit::keys_data()
{
    // Each row gives the start text and format, a list of key tokens, and the text and caret
    // expected after all of them.
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    using L = QStringList;
    // Home then Right puts the caret at 1, after the lone 0; "5" replaces that 0 ("5.00", caret
    // 1), and "3" is then inserted, giving "53.00" with the caret at 2.
    QTest::newRow("type over zero") << "0.00" << 2 << false << L{"{Home}", "{Right}", "5", "3"} << "53.00" << 2;
    QTest::newRow("overwrite at the front") << "123.45" << 2 << false << L{"{Home}", "9"} << "923.45" << 1;
    QTest::newRow("insert before the separator") << "123.45" << 2 << false << L{"{Home}", "{Right}", "{Right}", "{Right}", "9"} << "1239.45" << 4;
    // At the end, after the last decimal, there is no place left for a digit, so it is refused and
    // the caret stays at 6.
    QTest::newRow("digit at the end refused") << "123.45" << 2 << false << L{"{End}", "9"} << "123.45" << 6;
    // Typing the separator does not insert one; it moves the caret to just after the existing
    // separator, here from 6 back to 4.
    QTest::newRow("separator at the end") << "123.45" << 2 << false << L{"{End}", "."} << "123.45" << 4;
    // Backspace over a decimal does not shorten the text; the digit becomes 0 and the caret steps
    // back, giving "123.40" with the caret at 5.
    QTest::newRow("backspace last decimal") << "123.45" << 2 << false << L{"{End}", "{Back}"} << "123.40" << 5;
    QTest::newRow("backspace after separator") << "123.45" << 2 << false << L{"{End}", "{Left}", "{Left}", "{Back}"} << "123.45" << 3;
    QTest::newRow("backspace lone digit") << "5.00" << 2 << false << L{"{Home}", "{Right}", "{Back}"} << "0.00" << 1;
    // Home and two Rights pass "-5", putting the caret at 2; Backspace turns the lone digit into 0
    // but keeps the sign, leaving the caret at 1.
    QTest::newRow("backspace negative lone digit") << "-5.00" << 2 << false << L{"{Home}", "{Right}", "{Right}", "{Back}"} << "-0.00" << 1;
    // Minus toggles the sign wherever the caret is, and the caret shifts by one so it stays on the
    // same digit.
    QTest::newRow("minus on") << "12.50" << 2 << false << L{"{Home}", "{Right}", "-"} << "-12.50" << 2;
    QTest::newRow("minus on and off") << "12.50" << 2 << false << L{"{End}", "-", "-"} << "12.50" << 5;
    QTest::newRow("delete a digit") << "123.45" << 2 << false << L{"{Home}", "{Del}"} << "23.45" << 0;
    QTest::newRow("delete a decimal") << "123.45" << 2 << false << L{"{End}", "{Left}", "{Del}"} << "123.40" << 5;
    QTest::newRow("no decimals: backspace") << "7" << 0 << false << L{"{End}", "{Back}"} << "0" << 1;
    QTest::newRow("no decimals: type over zero") << "0" << 0 << false << L{"{End}", "4"} << "4" << 1;
    // In hex mode there is no sign, so minus is refused just like a non-hex letter.
    QTest::newRow("hex: G and minus refused") << "1F" << 0 << true << L{"{End}", "G", "-"} << "1F" << 2;
    // Hex letters keep the case in which they were typed.
    QTest::newRow("hex: letters typed") << "1F" << 0 << true << L{"{End}", "c", "0"} << "1Fc0" << 4;
}

// Sets hex before decimals and start text through setText, so the start text bypasses the typing
// rules; tokens found in the hash become single key clicks and everything else is typed character
// by character.
void TestNumericEdit::keys()
{
    QFETCH(QString, start);
    QFETCH(int, decimals);
    QFETCH(bool, hex);
    QFETCH(QStringList, keys);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);

    EditWindow w;
    w.edit->setHex(hex);
    w.edit->setDecimals(decimals);
    w.edit->setText(start);
    w.edit->setFocus();
    const QHash<QString, Qt::Key> named{{"{Home}", Qt::Key_Home}, {"{End}", Qt::Key_End},
                                        {"{Left}", Qt::Key_Left}, {"{Right}", Qt::Key_Right},
                                        {"{Back}", Qt::Key_Backspace}, {"{Del}", Qt::Key_Delete}};
    for (const QString &key : keys) {
        if (named.contains(key))
            QTest::keyClick(w.edit, named.value(key));
        else
            QTest::keyClicks(w.edit, key);
    }
    QCOMPARE(w.edit->text(), expected);
    QCOMPARE(w.edit->cursorPosition(), expectedCaret);
}

// Under the German locale the separator is a comma: "." is refused, "," moves the caret past the
// separator to 2, and "7" then overwrites the first decimal, giving "1,70" and the value 1.7.
void TestNumericEdit::regionalSeparator()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EditWindow w;
    QCOMPARE(w.edit->text(), QStringLiteral("0,00"));
    w.edit->setValue(1.5);
    QCOMPARE(w.edit->text(), QStringLiteral("1,50"));
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_Home);
    QTest::keyClicks(w.edit, QStringLiteral(".,"));
    QCOMPARE(w.edit->text(), QStringLiteral("1,50"));
    QCOMPARE(w.edit->cursorPosition(), 2);
    QTest::keyClicks(w.edit, QStringLiteral("7"));
    QCOMPARE(w.edit->value(), 1.7);
}

// Switching to hex forces zero decimals and the text "0"; reformat rewrites a hand-set "a" as
// upper-case and pads it to two digits.
void TestNumericEdit::hexMode()
{
    KivoNumericEdit edit;
    edit.setHex(true);
    QCOMPARE(edit.text(), QStringLiteral("0"));
    QCOMPARE(edit.decimals(), 0);
    edit.setText(QStringLiteral("1F"));
    QCOMPARE(edit.value(), 31.0);
    QCOMPARE(qint64(edit.asInteger()), qint64(31));
    edit.setValue(255);
    QCOMPARE(edit.text(), QStringLiteral("FF"));
    edit.setText(QStringLiteral("a"));
    edit.reformat();
    QCOMPARE(edit.text(), QStringLiteral("0A"));
}

// Decimals are held to 0 through 9 and changing them reformats the current value; in hex mode
// setDecimals has no effect.
void TestNumericEdit::decimalsAreClamped()
{
    KivoNumericEdit edit;
    edit.setValue(2.5);
    edit.setDecimals(12);
    QCOMPARE(edit.decimals(), 9);
    QCOMPARE(edit.text(), QStringLiteral("2.500000000"));
    edit.setDecimals(-1);
    QCOMPARE(edit.decimals(), 0);
    edit.setHex(true);
    edit.setDecimals(3);
    QCOMPARE(edit.decimals(), 0);
}

// Leaving hex mode does not carry the value over: the text becomes "0" with zero decimals, and
// only a later setDecimals adds decimal places.
void TestNumericEdit::leavingHexModeShowsDecimals()
{
    KivoNumericEdit edit;
    edit.setHex(true);
    edit.setValue(200);
    edit.setHex(false);
    QCOMPARE(edit.decimals(), 0);
    QCOMPARE(edit.text(), QStringLiteral("0"));
    edit.setDecimals(3);
    QCOMPARE(edit.text(), QStringLiteral("0.000"));
}

// Each row gives the decimals, the clipboard text and the text expected after pasting it over the
// lone 0.
void TestNumericEdit::pasteTypesEachCharacter_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    // Refused characters such as the "a" are dropped while the digits around them are kept.
    QTest::newRow("digits only, decimals") << 2 << "1a2" << "12.00";
    QTest::newRow("digits only, no decimals") << 0 << "1a2" << "12";
    // The control characters embedded in the clipboard text are dropped just like any other
    // refused character.
    QTest::newRow("paste codes inside are dropped") << 0 << QStringLiteral("4\x16\x03\x18" "5") << "45";
    // "3" replaces the 0, "." jumps past the separator, and "2" and "5" overwrite the two
    // decimals.
    QTest::newRow("separator moves to the decimals") << 2 << "3.25" << "3.25";
}

// Home then Right puts the caret after the lone 0, so the first pasted digit replaces it, as
// typing would.
void TestNumericEdit::pasteTypesEachCharacter()
{
    QFETCH(int, decimals);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    EditWindow w;
    w.edit->setDecimals(decimals);
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_Home);
    QTest::keyClick(w.edit, Qt::Key_Right);
    QGuiApplication::clipboard()->setText(clipboard);
    QSignalSpy edited(w.edit, &QLineEdit::textEdited);
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.edit->text(), expected);
    // A paste reports a single textEdited, however many characters it feeds through the typing
    // rules.
    QCOMPARE(edited.count(), 1);
}

// Middle-click pastes from the selection clipboard, so the test is skipped on platforms without
// one.
void TestNumericEdit::middleClickPastesThroughTheTypingRules()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        QSKIP("This platform has no selection clipboard");
    EditWindow w;
    w.edit->setDecimals(0);
    // Only the selection clipboard is filled, so the paste cannot come from the ordinary
    // clipboard.
    clipboard->setText(QStringLiteral("1a2"), QClipboard::Selection);
    QSignalSpy edited(w.edit, &QLineEdit::textEdited);
    // Into the single "0": the press puts the caret at its end.
    QTest::mouseClick(w.edit, Qt::MiddleButton, {}, QPoint(w.edit->width() - 2, w.edit->height() / 2));
    QCOMPARE(w.edit->text(), QStringLiteral("12"));
    QCOMPARE(edited.count(), 1);
}

// After a select-all cut, the clipboard holds the full text and the edit falls back to zero in its
// current format.
void TestNumericEdit::cutCopiesAndDeletes()
{
    EditWindow w;
    w.edit->setText(QStringLiteral("12.34"));
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.34"));
    QCOMPARE(w.edit->text(), QStringLiteral("0.00"));
}

void TestNumericEdit::leavingChecksTheRange_data()
{
    // Each row gives the range, the text placed in the edit, and how many invalidEntry signals
    // leaving it should emit.
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reports");

    QTest::newRow("below") << 16.0 << 2047.0 << "5" << 1;
    QTest::newRow("above") << 16.0 << 2047.0 << "2048" << 1;
    QTest::newRow("inside") << 16.0 << 2047.0 << "100" << 0;
    QTest::newRow("on the bound") << 16.0 << 2047.0 << "2047" << 0;
    // When min and max are equal, no range is enforced and an out-of-range value is not reported.
    QTest::newRow("no range") << 16.0 << 16.0 << "5" << 0;
    // Text that does not parse as a number is reported on leaving, like a value out of range.
    QTest::newRow("no number") << 16.0 << 2047.0 << "abc" << 1;
}

// Waiting for activation is needed for focus and Tab to work; setText places text that typing
// could not produce, and Tab moves focus to the neighbour, which triggers the check.
void TestNumericEdit::leavingChecksTheRange()
{
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(QString, text);
    QFETCH(int, reports);

    EditWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.edit->setDecimals(0);
    w.edit->setMinValue(minValue);
    w.edit->setMaxValue(maxValue);
    w.edit->setText(text);
    QSignalSpy invalid(w.edit, &KivoNumericEdit::invalidEntry);
    w.edit->setFocus();
    QVERIFY(w.edit->hasFocus());
    QTest::keyClick(w.edit, Qt::Key_Tab);
    QVERIFY(!w.edit->hasFocus());
    QCOMPARE(invalid.count(), reports);
    QCOMPARE(w.edit->text(), text); // neither changed nor clamped
}

// Entering by Tab selects the whole text by default; after setAutoSelect(false), the same Tab
// leaves nothing selected.
void TestNumericEdit::focusByKeySelectsAll()
{
    EditWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.edit->setText(QStringLiteral("12.34"));
    w.neighbour->setFocus();
    QTest::keyClick(w.neighbour, Qt::Key_Tab);
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->selectedText(), QStringLiteral("12.34"));

    w.edit->setAutoSelect(false);
    w.neighbour->setFocus();
    QTest::keyClick(w.neighbour, Qt::Key_Tab);
    QVERIFY(w.edit->hasFocus());
    QVERIFY(!w.edit->hasSelectedText());
}

// A mouse click gives focus without selecting anything and leaves the caret at the clicked
// position; checking that the position is above 0 shows it was not reset to the start.
void TestNumericEdit::focusByMouseKeepsTheCaret()
{
    EditWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.edit->setText(QStringLiteral("12.34"));
    w.neighbour->setFocus();
    const QPoint nearTheEnd(w.edit->width() - 12, w.edit->height() / 2);
    QTest::mouseClick(w.edit, Qt::LeftButton, {}, nearTheEnd);
    QVERIFY(w.edit->hasFocus());
    QVERIFY(!w.edit->hasSelectedText());
    QCOMPARE(w.edit->cursorPosition(), w.edit->cursorPositionAt(nearTheEnd));
    QVERIFY(w.edit->cursorPosition() > 0);
}

// In read-only mode, typing, the sign key, Delete, Backspace and paste all leave the text as it
// was.
void TestNumericEdit::readOnlyRefusesEdits()
{
    EditWindow w;
    w.edit->setText(QStringLiteral("12.34"));
    w.edit->setReadOnly(true);
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_Home);
    QTest::keyClicks(w.edit, QStringLiteral("9-"));
    QTest::keyClick(w.edit, Qt::Key_Delete);
    QTest::keyClick(w.edit, Qt::Key_End);
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.edit->text(), QStringLiteral("12.34"));
}

// setValue emits textChanged but not textEdited; a typed "4" at Home overwrites the "3" and counts
// as one edit.
void TestNumericEdit::onlyUserEditsCountAsEdits()
{
    EditWindow w;
    QSignalSpy edited(w.edit, &QLineEdit::textEdited);
    QSignalSpy changed(w.edit, &QLineEdit::textChanged);
    w.edit->setValue(3);
    QCOMPARE(edited.count(), 0);
    QCOMPARE(changed.count(), 1);
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_Home);
    QTest::keyClicks(w.edit, QStringLiteral("4"));
    QCOMPARE(w.edit->text(), QStringLiteral("4.00"));
    QCOMPARE(edited.count(), 1);
    // A refused key changes nothing and reports nothing.
    QTest::keyClicks(w.edit, QStringLiteral("x"));
    QCOMPARE(edited.count(), 1);
}

// setText accepts any text, but value, asInteger and reformat then throw pw::Error and leave the
// text untouched.
void TestNumericEdit::textThatIsNoNumberFailsOnRead()
{
    KivoNumericEdit edit;
    edit.setText(QStringLiteral("abc"));
    QVERIFY_THROWS_EXCEPTION(pw::Error, edit.value());
    QVERIFY_THROWS_EXCEPTION(pw::Error, edit.asInteger());
    QVERIFY_THROWS_EXCEPTION(pw::Error, edit.reformat());
    QCOMPARE(edit.text(), QStringLiteral("abc"));
}

// These are QLineEdit's own editing shortcuts; whatever they do, the text must still match a
// signed number with two decimals.
void TestNumericEdit::lineEditShortcutsCannotBreakTheNumber()
{
    EditWindow w;
    w.edit->setText(QStringLiteral("12.34"));
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_Home);
    // Delete to end of line, delete word, undo.
    QTest::keyClick(w.edit, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(w.edit, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(w.edit, Qt::Key_Backspace, Qt::ControlModifier);
    QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{2}$")).match(w.edit->text()).hasMatch());
}

// The committed input-method string follows the typing rules: with the caret after the lone 0, "8"
// replaces it, "x" is refused and "9" is inserted, giving "89.00".
void TestNumericEdit::inputMethodTextFollowsTheRules()
{
    EditWindow w;
    w.edit->setFocus();
    w.edit->setCursorPosition(1);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("8x9"));
    QApplication::sendEvent(w.edit, &composed);
    QCOMPARE(w.edit->text(), QStringLiteral("89.00"));
}

// QTEST_MAIN creates the QApplication that widgets need; the moc include is required because
// Q_OBJECT classes are declared in this .cpp.
QTEST_MAIN(TestNumericEdit)
#include "tst_widgets_numericedit.moc"
