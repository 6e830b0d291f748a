/*
 * Tests the widget-free editing model behind the numeric edit: free functions that take a
 * NumericText state (text, caret, selection length) and a NumericFormat (decimals, hex, separator)
 * and change the state in place, along with parsing and formatting helpers. Typing and deleting
 * are checked one row at a time against an expected text and caret, while parsing, integer reading
 * and formatting are checked against expected values or thrown pw::Error. A seeded random walk and
 * a sweep over malformed start texts check that no sequence of keys pushes the caret outside the
 * text, and that the random walk always leaves a valid number. It runs without a QApplication.
 */
#include "Error.h"
#include "NumericText.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using pw::KeyKind;
using pw::NumericFormat;
using pw::NumericText;

namespace {

// Only the first character of the separator string is used.
NumericFormat makeFormat(int decimals, bool hex, const QString &separator = QStringLiteral("."))
{
    NumericFormat f;
    f.decimals = decimals;
    f.hex = hex;
    f.separator = separator.at(0);
    return f;
}

// "\b" in a typed string stands for Backspace.
const QString kBs = QStringLiteral("\b");

} // namespace

class TestNumericText : public QObject {
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void deleteChar_data();
    void deleteChar();
    void deleteSelectionEndsAsZero();
    void parsing_data();
    void parsing();
    void conversionErrorsNameTheText();
    void integerReading_data();
    void integerReading();
    void formatting_data();
    void formatting();
    void maxLengthStopsInsertion();
    void controlCharactersAreRefused();
    void randomKeysKeepTheTextANumber_data();
    void randomKeysKeepTheTextANumber();
    void damagedTextNeverBreaks();
};

// Each row gives the start state, the format and the typed characters, followed by the expected
// text and caret; the selection must always end at zero.
void TestNumericText::typing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selection");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    const QString dot = QStringLiteral(".");
    // A digit typed just after the lone 0 replaces it instead of adding a leading zero.
    QTest::newRow("digit replaces the lone 0") << "0.00" << 1 << 0 << 2 << false << dot << "5" << "5.00" << 1;
    QTest::newRow("next digit is inserted") << "5.00" << 1 << 0 << 2 << false << dot << "3" << "53.00" << 2;
    QTest::newRow("two digits from zero") << "0.00" << 1 << 0 << 2 << false << dot << "53" << "53.00" << 2;
    // At caret 0 the first digit is overwritten, while at caret 3, just before the separator, a
    // digit is inserted and the integer part grows.
    QTest::newRow("overwrite at the front") << "123.45" << 0 << 0 << 2 << false << dot << "9" << "923.45" << 1;
    QTest::newRow("insert before the separator") << "123.45" << 3 << 0 << 2 << false << dot << "9" << "1239.45" << 4;
    // Decimals are always overwritten: caret 4 sits on the "4", which becomes "9", and the caret
    // moves to 5.
    QTest::newRow("overwrite a decimal") << "123.45" << 4 << 0 << 2 << false << dot << "9" << "123.95" << 5;
    QTest::newRow("digit at the end refused") << "123.45" << 6 << 0 << 2 << false << dot << "9" << "123.45" << 6;
    QTest::newRow("separator at the end") << "123.45" << 6 << 0 << 2 << false << dot << "." << "123.45" << 4;
    // The separator typed inside the integer digits moves the caret past the existing separator
    // instead of splitting the number.
    QTest::newRow("separator in the integers") << "123.45" << 1 << 0 << 2 << false << dot << "." << "123.45" << 4;
    QTest::newRow("backspace last decimal") << "123.45" << 6 << 0 << 2 << false << dot << kBs << "123.40" << 5;
    // Backspace just after the separator does not delete it; the caret simply steps in front of
    // it.
    QTest::newRow("backspace after separator") << "123.45" << 4 << 0 << 2 << false << dot << kBs << "123.45" << 3;
    QTest::newRow("backspace lone digit") << "5.00" << 1 << 0 << 2 << false << dot << kBs << "0.00" << 1;
    QTest::newRow("backspace negative lone digit") << "-5.00" << 2 << 0 << 2 << false << dot << kBs << "-0.00" << 1;
    // Backspace just after the minus removes the sign, and the caret moves to 0.
    QTest::newRow("backspace the minus") << "-5.00" << 1 << 0 << 2 << false << dot << kBs << "5.00" << 0;
    // The caret moves with the digits when the sign is added or removed: 2 becomes 3 on, and 3
    // becomes 2 off.
    QTest::newRow("minus on") << "12.50" << 2 << 0 << 2 << false << dot << "-" << "-12.50" << 3;
    QTest::newRow("minus off") << "-12.50" << 3 << 0 << 2 << false << dot << "-" << "12.50" << 2;
    // Two minus keys cancel, leaving the text and caret as they were.
    QTest::newRow("minus twice") << "12.50" << 2 << 0 << 2 << false << dot << "--" << "12.50" << 2;
    QTest::newRow("letter refused") << "12.50" << 2 << 0 << 2 << false << dot << "x" << "12.50" << 2;
    QTest::newRow("digit after minus zero") << "-0.00" << 1 << 0 << 2 << false << dot << "7" << "-7.00" << 2;
    // At caret 0, the caret first skips over the minus to 1, and then the "9" overwrites the "1",
    // giving "-92.50" with the caret at 2.
    QTest::newRow("nothing in front of the minus") << "-12.50" << 0 << 0 << 2 << false << dot << "9" << "-92.50" << 2;
    // The skip over the minus happens even when the key itself is refused, so the caret still ends
    // at 1.
    QTest::newRow("refused key still skips the minus") << "-12.50" << 0 << 0 << 2 << false << dot << "x" << "-12.50" << 1;
    // Typing over a full selection first deletes it down to zero and then replaces the lone 0 with
    // the digit.
    QTest::newRow("selection replaced") << "12.34" << 0 << 5 << 2 << false << dot << "7" << "7.00" << 1;
    // A refused key still deletes the selection, so the text ends as zero.
    QTest::newRow("refused key deletes the selection") << "12.34" << 0 << 5 << 2 << false << dot << "x" << "0.00" << 1;
    // With "23" selected, Backspace removes just those digits and nothing before them.
    QTest::newRow("backspace deletes only the selection") << "123.45" << 1 << 2 << 2 << false << dot << kBs << "1.45" << 1;
    // The separator collapses the selection without deleting it and moves the caret past the
    // separator.
    QTest::newRow("separator collapses the selection") << "123.45" << 0 << 3 << 2 << false << dot << "." << "123.45" << 4;
    QTest::newRow("no decimals: backspace lone digit") << "7" << 1 << 0 << 0 << false << dot << kBs << "0" << 1;
    QTest::newRow("no decimals: digit replaces 0") << "0" << 1 << 0 << 0 << false << dot << "4" << "4" << 1;
    QTest::newRow("no decimals: digits insert") << "4" << 1 << 0 << 0 << false << dot << "27" << "427" << 3;
    // Without decimals there is no separator to jump to, so it is refused and the caret stays put.
    QTest::newRow("no decimals: separator refused") << "42" << 1 << 0 << 0 << false << dot << "." << "42" << 1;
    QTest::newRow("no decimals: digit after minus zero") << "-0" << 2 << 0 << 0 << false << dot << "5" << "-5" << 2;
    QTest::newRow("no decimals: backspace negative digit") << "-7" << 2 << 0 << 0 << false << dot << kBs << "-0" << 1;
    QTest::newRow("hex: G refused") << "1F" << 2 << 0 << 0 << true << dot << "G" << "1F" << 2;
    QTest::newRow("hex: minus refused") << "1F" << 2 << 0 << 0 << true << dot << "-" << "1F" << 2;
    QTest::newRow("hex: separator refused") << "1F" << 2 << 0 << 0 << true << dot << "." << "1F" << 2;
    // In hex, typed letters are inserted as they are, with no change of case.
    QTest::newRow("hex: letters insert") << "1F" << 2 << 0 << 0 << true << dot << "a0" << "1Fa0" << 4;
    QTest::newRow("hex: letter replaces 0") << "0" << 1 << 0 << 0 << true << dot << "C" << "C" << 1;
    // With a comma format, the comma moves the caret to 2, past the separator, and the dot becomes
    // a refused key.
    QTest::newRow("comma: separator moves") << "1,50" << 1 << 0 << 2 << false << "," << "," << "1,50" << 2;
    QTest::newRow("comma: dot refused") << "1,50" << 1 << 0 << 2 << false << "," << "." << "1,50" << 1;
}

// Applies each typed character in turn to the same state, so multi-character rows test sequences
// of keys.
void TestNumericText::typing()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selection);
    QFETCH(int, decimals);
    QFETCH(bool, hex);
    QFETCH(QString, separator);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);

    // Aggregate initialisation takes the fields in the order text, caret, selectionLength.
    NumericText state{text, caret, selection};
    const NumericFormat format = makeFormat(decimals, hex, separator);
    for (const QChar c : typed)
        pw::typeNumericChar(state, format, c);
    QCOMPARE(state.text, expected);
    QCOMPARE(state.caret, expectedCaret);
    QCOMPARE(state.selectionLength, 0);
}

// isDelete chooses between the Delete key and Backspace for the single key press.
void TestNumericText::deleteChar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("isDelete");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    // Delete on the separator only moves the caret past it, from 3 to 4.
    QTest::newRow("delete onto the separator") << "123.45" << 3 << 2 << true << "123.45" << 4;
    // Delete on a decimal shifts the later decimals left and pads with 0, so "45" becomes "50";
    // Backspace on a decimal, by contrast, zeroes the digit.
    QTest::newRow("delete a decimal") << "123.45" << 4 << 2 << true << "123.50" << 4;
    QTest::newRow("delete at the end") << "123.45" << 6 << 2 << true << "123.45" << 6;
    QTest::newRow("backspace at the start") << "123.45" << 0 << 2 << false << "123.45" << 0;
    // Deleting the only integer digit leaves a 0, with the caret after it at 1.
    QTest::newRow("delete lone digit") << "5.00" << 0 << 2 << true << "0.00" << 1;
    QTest::newRow("delete negative lone digit") << "-5.00" << 1 << 2 << true << "-0.00" << 1;
    QTest::newRow("delete the minus") << "-5.00" << 0 << 2 << true << "5.00" << 0;
    QTest::newRow("delete an integer digit") << "123.45" << 1 << 2 << true << "13.45" << 1;
    QTest::newRow("no decimals: delete lone digit") << "7" << 0 << 0 << true << "0" << 1;
    QTest::newRow("no decimals: delete negative digit") << "-7" << 1 << 0 << true << "-0" << 1;
    QTest::newRow("no decimals: delete first of two") << "42" << 0 << 0 << true << "2" << 0;
    // For text shorter than its decimals, Backspace yields "0" with the caret at 0.
    QTest::newRow("text shorter than its decimals") << "5" << 1 << 2 << false << "0" << 0;
    // Empty text stays empty and the caret stays at 0.
    QTest::newRow("empty text") << "" << 0 << 2 << true << "" << 0;
    // With the caret beyond the text, both the text and the caret are left as they are.
    QTest::newRow("caret past the end") << "12.00" << 9 << 2 << false << "12.00" << 9;
}

void TestNumericText::deleteChar()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, decimals);
    QFETCH(bool, isDelete);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);

    NumericText state{text, caret, 0};
    pw::deleteNumericChar(state, makeFormat(decimals, false),
                          isDelete ? KeyKind::Delete : KeyKind::Backspace);
    QCOMPARE(state.text, expected);
    QCOMPARE(state.caret, expectedCaret);
}

// Deleting the whole selection leaves zero and clears the selection; a selection longer than the
// rest of the text is cut at the end and keeps the sign, giving "-0.00".
void TestNumericText::deleteSelectionEndsAsZero()
{
    NumericText whole{QStringLiteral("12.34"), 0, 5};
    pw::deleteNumericSelection(whole, makeFormat(2, false));
    QCOMPARE(whole.text, QStringLiteral("0.00"));
    QCOMPARE(whole.selectionLength, 0);

    // A selection reaching past the text is cut at its end.
    NumericText overlong{QStringLiteral("-8.25"), 1, 99};
    pw::deleteNumericSelection(overlong, makeFormat(2, false));
    QCOMPARE(overlong.text, QStringLiteral("-0.00"));
}

void TestNumericText::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    // Each row gives the text, the mode and the separator, followed by whether parsing succeeds
    // and the value expected if it does.
    QTest::newRow("decimal") << "12.34" << false << "." << true << 12.34;
    QTest::newRow("negative") << "-0.50" << false << "." << true << -0.5;
    // Blanks around the number are accepted.
    QTest::newRow("blanks around") << " 7 " << false << "." << true << 7.0;
    QTest::newRow("comma separator") << "1,5" << false << "," << true << 1.5;
    // Only the separator of the format is accepted; the other one makes parsing fail.
    QTest::newRow("comma with dot separator") << "1,5" << false << "." << false << 0.0;
    QTest::newRow("dot with comma separator") << "1.5" << false << "," << false << 0.0;
    QTest::newRow("letters") << "abc" << false << "." << false << 0.0;
    QTest::newRow("empty") << "" << false << "." << false << 0.0;
    QTest::newRow("lone minus") << "-" << false << "." << false << 0.0;
    // NaN, infinity and values that overflow a double are all rejected, not returned.
    QTest::newRow("nan") << "nan" << false << "." << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << "." << false << 0.0;
    QTest::newRow("beyond double") << "1e999" << false << "." << false << 0.0;
    QTest::newRow("hex") << "1F" << true << "." << true << 31.0;
    QTest::newRow("hex lower case") << "ff" << true << "." << true << 255.0;
    // Hex text may not carry a sign or non-hex letters, and text that is too long is rejected.
    QTest::newRow("hex with minus") << "-1" << true << "." << false << 0.0;
    QTest::newRow("hex with G") << "1G" << true << "." << false << 0.0;
    QTest::newRow("hex too long") << "FFFFFFFFFFFFFFFFF" << true << "." << false << 0.0;
}

// tryNumericTextToFloat reports success through its result and writes the value through the
// pointer; numericTextToFloat must agree on the value or throw pw::Error on the same inputs.
void TestNumericText::parsing()
{
    QFETCH(QString, text);
    QFETCH(bool, hex);
    QFETCH(QString, separator);
    QFETCH(bool, ok);
    QFETCH(double, value);

    const NumericFormat format = makeFormat(hex ? 0 : 2, hex, separator);
    double parsed = -1;
    QCOMPARE(pw::tryNumericTextToFloat(text, format, &parsed), ok);
    if (ok) {
        QCOMPARE(parsed, value);
        QCOMPARE(pw::numericTextToFloat(text, format), value);
    } else {
        QVERIFY_THROWS_EXCEPTION(pw::Error, pw::numericTextToFloat(text, format));
    }
}

// The error message quotes the offending text and names the expected kind, floating point or
// integer.
void TestNumericText::conversionErrorsNameTheText()
{
    try {
        pw::numericTextToFloat(QStringLiteral("abc"), makeFormat(2, false));
        QFAIL("no error");
    } catch (const pw::Error &e) {
        QCOMPARE(e.message(), QStringLiteral("'abc' is not a valid floating point value"));
    }
    try {
        pw::numericTextToInteger(QStringLiteral("XY"), makeFormat(0, true));
        QFAIL("no error");
    } catch (const pw::Error &e) {
        QCOMPARE(e.message(), QStringLiteral("'XY' is not a valid integer value"));
    }
}

void TestNumericText::integerReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("value");

    // Reading an integer truncates toward zero, so 12.99 gives 12 and -12.99 gives -12.
    QTest::newRow("truncated") << "12.99" << false << true << qint64(12);
    QTest::newRow("truncated toward 0") << "-12.99" << false << true << qint64(-12);
    QTest::newRow("hex") << "FF" << true << true << qint64(255);
    // 1e19 lies above the largest qint64, so the read fails instead of wrapping.
    QTest::newRow("beyond 64 bits") << "1e19" << false << false << qint64(0);
    QTest::newRow("not a number") << "x" << false << false << qint64(0);
}

void TestNumericText::integerReading()
{
    QFETCH(QString, text);
    QFETCH(bool, hex);
    QFETCH(bool, ok);
    QFETCH(qint64, value);

    const NumericFormat format = makeFormat(hex ? 0 : 2, hex);
    if (ok)
        QCOMPARE(qint64(pw::numericTextToInteger(text, format)), value);
    else
        QVERIFY_THROWS_EXCEPTION(pw::Error, pw::numericTextToInteger(text, format));
}

void TestNumericText::formatting_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0 << 2 << false << "." << "0.00";
    QTest::newRow("pads decimals") << 1.5 << 2 << false << "." << "1.50";
    // Values are rounded to the given decimals, so -2.26 at one decimal becomes "-2.3".
    QTest::newRow("rounds") << -2.26 << 1 << false << "." << "-2.3";
    QTest::newRow("no decimals") << 1234.7 << 0 << false << "." << "1235";
    QTest::newRow("leading digit") << 0.25 << 2 << false << "." << "0.25";
    // A negative value that rounds to zero is shown without a minus sign.
    QTest::newRow("rounds to zero, no sign") << -0.001 << 2 << false << "." << "0.00";
    QTest::newRow("comma") << 1.5 << 2 << false << "," << "1,50";
    QTest::newRow("nine decimals") << 1.0 << 9 << false << "." << "1.000000000";
    // NaN is shown as zero, and infinite or huge values are capped at a run of nines that keeps
    // the sign.
    QTest::newRow("nan") << std::nan("") << 2 << false << "." << "0.00";
    QTest::newRow("infinity") << HUGE_VAL << 0 << false << "." << "999999999999999";
    QTest::newRow("huge negative") << -1e300 << 0 << false << "." << "-999999999999999";
    QTest::newRow("hex FF") << 255.0 << 0 << true << "." << "FF";
    // Hex output is upper-case and padded to at least two digits.
    QTest::newRow("hex two digits") << 10.0 << 0 << true << "." << "0A";
    // Hex rounds halves to even, so 2.5 gives "02" and 3.5 gives "04"; a negative value becomes
    // "00".
    QTest::newRow("hex tie to even down") << 2.5 << 0 << true << "." << "02";
    QTest::newRow("hex tie to even up") << 3.5 << 0 << true << "." << "04";
    QTest::newRow("hex negative") << -5.0 << 0 << true << "." << "00";
}

void TestNumericText::formatting()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, hex);
    QFETCH(QString, separator);
    QFETCH(QString, expected);

    QCOMPARE(pw::formatNumericValue(value, makeFormat(decimals, hex, separator)), expected);
}

// The last argument is the maximum length: at caret 2, before the separator, a digit would be
// inserted and is refused once the text holds 5 characters.
void TestNumericText::maxLengthStopsInsertion()
{
    NumericText state{QStringLiteral("12.00"), 2, 0};
    pw::typeNumericChar(state, makeFormat(2, false), '3', 5);
    QCOMPARE(state.text, QStringLiteral("12.00"));
    // Overwriting keeps the length, so it still works at the limit.
    state.caret = 0;
    pw::typeNumericChar(state, makeFormat(2, false), '9', 5);
    QCOMPARE(state.text, QStringLiteral("92.00"));
}

void TestNumericText::controlCharactersAreRefused()
{
    // Copy, paste and cut codes reach the model only from pasted text.
    for (const int code : {3, 22, 24, 10, 13}) {
        // For each listed control code, typeNumericChar reports refusal by returning false and
        // leaves the text unchanged.
        NumericText state{QStringLiteral("12.00"), 2, 0};
        QVERIFY(!pw::typeNumericChar(state, makeFormat(2, false), QChar(code)));
        QCOMPARE(state.text, QStringLiteral("12.00"));
    }
}

void TestNumericText::randomKeysKeepTheTextANumber_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("pattern");

    // Each row gives a format, a start text and a pattern that the text must match after every
    // single step.
    QTest::newRow("two decimals") << 2 << false << "0.00" << "^-?\\d+\\.\\d{2}$";
    QTest::newRow("nine decimals") << 9 << false << "0.000000000" << "^-?\\d+\\.\\d{9}$";
    QTest::newRow("no decimals") << 0 << false << "0" << "^-?\\d+$";
    QTest::newRow("hex") << 0 << true << "0" << "^[0-9A-Fa-f]+$";
}

// The fixed seed makes the random walk repeatable; each step picks a caret within the text and,
// one time in four, a selection that ends no later than the text.
void TestNumericText::randomKeysKeepTheTextANumber()
{
    QFETCH(int, decimals);
    QFETCH(bool, hex);
    QFETCH(QString, start);
    QFETCH(QString, pattern);

    const NumericFormat format = makeFormat(decimals, hex);
    const QRegularExpression valid(pattern);
    // Backspace appears three times in the key list, so it is drawn more often than any other key.
    const QString keys = QStringLiteral("0123456789-.aFx\b\b\b");
    QRandomGenerator random(1234);
    NumericText state{start, 0, 0};
    for (int step = 0; step < 20000; ++step) {
        const int length = state.text.size();
        state.caret = random.bounded(length + 1);
        state.selectionLength = random.bounded(4) == 0 ? random.bounded(length - state.caret + 1) : 0;
        // The index one past the key list stands for Delete: it removes the selection if there is
        // one and otherwise deletes a single character.
        const int key = random.bounded(keys.size() + 1);
        if (key == keys.size()) {
            if (state.selectionLength > 0)
                pw::deleteNumericSelection(state, format);
            else
                pw::deleteNumericChar(state, format, KeyKind::Delete);
        } else {
            // A maximum length of 24 keeps the text from growing without bound over the steps.
            pw::typeNumericChar(state, format, keys.at(key), 24);
        }
        // A failure names the step, the text and the caret, so the exact state can be found again
        // under the same seed.
        if (!valid.match(state.text).hasMatch() || state.caret < 0 || state.caret > state.text.size())
            QFAIL(qPrintable(QStringLiteral("step %1: '%2' caret %3").arg(step).arg(state.text).arg(state.caret)));
    }
}

// Checks every start text, decimal count, key and caret position, but only that the caret stays
// within the text afterwards, not that the text becomes a valid number.
void TestNumericText::damagedTextNeverBreaks()
{
    // Text put in by program may break every rule; keys must still be safe.
    const QStringList damaged{QString(), QStringLiteral("-"), QStringLiteral("."),
                              QStringLiteral("5-"), QStringLiteral("--1"), QStringLiteral("abc")};
    const QString keys = QStringLiteral("0-.\b9");
    for (const QString &text : damaged) {
        for (int decimals : {0, 2, 9}) {
            for (const QChar key : keys) {
                for (int caret = 0; caret <= text.size(); ++caret) {
                    NumericText state{text, caret, 0};
                    pw::typeNumericChar(state, makeFormat(decimals, false), key);
                    QVERIFY(state.caret >= 0 && state.caret <= state.text.size());
                    // The selection runs from the caret to the end of the text.
                    NumericText deleted{text, caret, int(text.size()) - caret};
                    pw::deleteNumericSelection(deleted, makeFormat(decimals, false));
                    QVERIFY(deleted.caret >= 0 && deleted.caret <= deleted.text.size());
                }
            }
        }
    }
}

// QTEST_APPLESS_MAIN runs the tests without creating a QApplication, since the model uses no
// widgets.
QTEST_APPLESS_MAIN(TestNumericText)
#include "tst_widgets_numerictext.moc"
