/*
 * Implements a numeric edit's typing rules as pure functions over a NumericText state (text,
 * caret, selection length), plus parsing and formatting under a NumericFormat. typeNumericChar
 * takes each key: it removes a selection through deleteNumericSelection, which backspaces through
 * deleteNumericChar, then toggles the minus, jumps past the separator, or places a digit with
 * placeTypedDigit and insertText. deleteNumericChar pulls in zeros and restores a lone 0 so the
 * text stays a complete number.
 */
#include "NumericText.h"

#include "Error.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

constexpr QChar kBackspace(8);
constexpr QChar kMinus('-');
// Hex texts longer than this would not fit the 64-bit integer.
constexpr int kLongestHexText = 15;

QString notAFloat(const QString &text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

QString notAnInteger(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

bool tryHexToInteger(const QString &text, std::int64_t *value)
{
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]+$"));
    const QString trimmed = text.trimmed();
    // Fifteen hex digits reach at most 16^15 − 1, which toLongLong can always hold; the pattern
    // also refuses signs and prefixes.
    if (trimmed.size() > kLongestHexText || !hexDigits.match(trimmed).hasMatch())
        return false;
    bool ok = false;
    *value = trimmed.toLongLong(&ok, 16);
    return ok;
}

// Character p (from 1) or a null character outside the text.
QChar charAt(const QString &text, int p)
{
    return p >= 1 && p <= text.size() ? text.at(p - 1) : QChar();
}

void selectChar(NumericText &state, int caret)
{
    state.caret = caret;
    // A selected character is overwritten by the next insertText; at the end of the text nothing
    // is selected, so the digit is appended.
    state.selectionLength = caret < state.text.size() ? 1 : 0;
}

// Where the typed digit goes: selects the character it overwrites, or
// nothing when it is inserted.
void placeTypedDigit(NumericText &state, const NumericFormat &format, bool hasMinus)
{
    const QString &text = state.text;
    const int caret = state.caret;
    // With "12.34" and 2 decimals integerEnd is 3; a digit typed at caret 2, just before the
    // separator, is inserted and lengthens the integer part, while at caret 0, 1, 3 or 4 it
    // overwrites the character after the caret.
    const int integerEnd = text.size() - format.decimals; // position of the separator
    state.selectionLength = 0;
    // With "0.00", caret 1 equals integerEnd − 1, so without these cases typing 5 would insert and
    // give "05.00"; instead the 0 is selected and the text becomes "5.00".
    if (caret <= 2 && hasMinus && charAt(text, 2) == '0')
        selectChar(state, 1); // the lone 0 after the minus is replaced
    else if (caret <= 1 && charAt(text, 1) == '0')
        selectChar(state, 0); // the lone leading 0 is replaced
    else if (format.decimals > 0 && caret != integerEnd - 1)
        selectChar(state, caret); // decimals and inner integer digits are overwritten
}

void insertText(NumericText &state, QChar character)
{
    const int start = std::clamp(state.caret, 0, int(state.text.size()));
    const int length = std::clamp(state.selectionLength, 0, int(state.text.size()) - start);
    state.text.replace(start, length, character);
    state.caret = start + 1;
    state.selectionLength = 0;
}

} // namespace

QChar decimalSeparatorOf(const QString &localeDecimalPoint)
{
    // Falls back to a point when the locale's separator is not one character, or is a digit,
    // minus, space or control character that would mix with the number itself.
    if (localeDecimalPoint.size() != 1)
        return '.';
    const QChar c = localeDecimalPoint.at(0);
    if (c.isDigit() || c == kMinus || c.isSpace() || c.unicode() < 32)
        return '.';
    return c;
}

bool tryNumericTextToFloat(const QString &text, const NumericFormat &format, double *value)
{
    if (format.hex) {
        std::int64_t integer = 0;
        if (!tryHexToInteger(text, &integer))
            return false;
        *value = double(integer);
        return true;
    }
    // Accepts an optional minus, digits with at most one point or a leading point, and an optional
    // exponent; no plus sign or grouping.
    static const QRegularExpression number(
        QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    QString plain = text.trimmed();
    // A point is refused before the swap, so with a comma separator "1.5" does not parse.
    if (format.separator != '.') {
        if (plain.contains('.'))
            return false;
        plain.replace(format.separator, '.');
    }
    if (!number.match(plain).hasMatch())
        return false;
    bool ok = false;
    const double parsed = plain.toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

double numericTextToFloat(const QString &text, const NumericFormat &format)
{
    double value = 0;
    if (!tryNumericTextToFloat(text, format, &value))
        throw Error(format.hex ? notAnInteger(text) : notAFloat(text));
    return value;
}

std::int64_t numericTextToInteger(const QString &text, const NumericFormat &format)
{
    if (format.hex) {
        std::int64_t integer = 0;
        if (!tryHexToInteger(text, &integer))
            throw Error(notAnInteger(text));
        return integer;
    }
    const double truncated = std::trunc(numericTextToFloat(text, format));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (std::fabs(truncated) >= 9223372036854775808.0)
        throw Error(notAnInteger(text));
    return std::int64_t(truncated);
}

QString formatHex(std::int64_t value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, '0');
}

QString formatNumericValue(double value, const NumericFormat &format)
{
    if (!std::isfinite(value))
        value = std::isinf(value) ? std::copysign(kLargestShownValue, value) : 0.0;
    if (format.hex) {
        // The hex text has no sign: negative values show as 0.
        const double rounded = std::nearbyint(std::clamp(value, 0.0, kLargestShownValue));
        return formatHex(std::int64_t(rounded));
    }
    value = std::clamp(value, -kLargestShownValue, kLargestShownValue);
    QString text = QString::number(value, 'f', std::clamp(format.decimals, 0, 9));
    // -0.001 with 2 decimals formats as "-0.00"; having no digit 1 to 9, it loses the minus and
    // shows "0.00".
    if (text.startsWith(kMinus) && !text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        text.remove(0, 1); // a value that rounds to zero shows no sign
    text.replace('.', format.separator);
    return text;
}

void deleteNumericChar(NumericText &state, const NumericFormat &format, KeyKind key)
{
    QString &text = state.text;
    const int length = text.size();
    // p is the 1-based position of the character removed: the one before the caret for Backspace,
    // after it for Delete; caret 2 gives p 2 or 3.
    const int p = state.caret + (key == KeyKind::Delete ? 1 : 0);
    state.selectionLength = 0;
    if (p <= 0 || p > length)
        return;
    const bool hasMinus = text.contains(kMinus);
    const int d = format.decimals;
    const int integerEnd = length - d; // with d > 0, the separator's position

    if (d > 0) {
        if (p > integerEnd) {
            // A decimal digit: the digits after it shift left, 0 comes in.
            text.remove(p - 1, 1);
            text.append('0');
            state.caret = p - 1;
        } else if (p == integerEnd) {
            // The separator is never removed; the caret steps over it, to its right for Delete and
            // its left for Backspace.
            state.caret = key == KeyKind::Delete ? integerEnd : integerEnd - 1;
        } else if (p == 2 && integerEnd == 3 && hasMinus) {
            // "-5.00" with the 5 deleted becomes "-0.00", caret after the minus, so a digit stays
            // before the separator.
            text = QStringLiteral("-0") + text.mid(integerEnd - 1);
            state.caret = 1;
        } else if (p == 1 && integerEnd == 2) {
            // A lone integer digit becomes 0 instead of going: "7.25" turns into "0.25".
            text[0] = '0';
            state.caret = 1;
        } else {
            text.remove(p - 1, 1);
            state.caret = p - 1;
        }
        return;
    }
    // Without decimals the same rule keeps one digit: "-7" becomes "-0" and "7" becomes "0", both
    // with the caret at 1.
    if (p == 2 && length == 2 && hasMinus) {
        text = QStringLiteral("-0");
        state.caret = 1;
    } else if (p == 1 && length == 1) {
        text = QStringLiteral("0");
        state.caret = 1;
    } else {
        text.remove(p - 1, 1);
        state.caret = p - 1;
    }
}

void deleteNumericSelection(NumericText &state, const NumericFormat &format)
{
    const int length = int(state.text.size());
    const int start = std::clamp(state.caret, 0, length);
    const int count = std::clamp(state.selectionLength, 0, length - start);
    // The caret goes to the selection's end and each pass backspaces once, so a selected separator
    // stays and selected decimals refill with 0; selecting "2.3" in "12.34" leaves "1.40".
    state.caret = start + count;
    state.selectionLength = 0;
    for (int i = 0; i < count; ++i)
        deleteNumericChar(state, format, KeyKind::Backspace);
}

bool typeNumericChar(NumericText &state, const NumericFormat &format, QChar character,
                     int maxLength)
{
    const QString before = state.text;
    const bool isSeparator = character == format.separator;
    const bool isBackspace = character == kBackspace;

    // The separator only moves the caret, so it keeps the selection's start;
    // any other key first removes the selection, even when it is refused.
    // Backspace with a selection removes the selection and nothing more.
    bool selectionWasDeleted = false;
    if (isSeparator) {
        state.selectionLength = 0;
    } else if (state.selectionLength > 0) {
        deleteNumericSelection(state, format);
        selectionWasDeleted = true;
    }
    const bool hasMinus = state.text.contains(kMinus);

    const QChar c = character;
    bool accepted;
    if (format.hex)
        accepted = isBackspace || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')
                   || (c >= 'a' && c <= 'f');
    else
        accepted = isBackspace || c == kMinus || (c >= '0' && c <= '9') || isSeparator;
    if (isSeparator && format.decimals == 0)
        accepted = false;

    const int d = format.decimals;
    // Minus toggles the sign wherever the caret is: "12.5" becomes "-12.5" with the caret one
    // place right, and a second minus removes it.
    if (accepted && c == kMinus) {
        const int minusAt = int(state.text.indexOf(kMinus));
        if (minusAt >= 0) {
            state.text.remove(minusAt, 1);
            if (state.caret > minusAt)
                --state.caret;
        } else {
            state.text.prepend(kMinus);
            ++state.caret;
        }
        accepted = false; // done: nothing further to insert
    }
    if (accepted && d > 0 && state.caret >= state.text.size() && !isBackspace && !isSeparator)
        accepted = false; // no digits after the last decimal
    if (accepted && isSeparator) {
        // The separator key puts the caret just after the separator: 3 for "12.34" with 2
        // decimals.
        state.caret = std::max(0, int(state.text.size()) - d);
        accepted = false;
    }
    if (hasMinus && state.caret == 0)
        state.caret = 1; // nothing goes in front of the minus

    if (accepted) {
        if (isBackspace) {
            if (!selectionWasDeleted)
                deleteNumericChar(state, format, KeyKind::Backspace);
        } else {
            placeTypedDigit(state, format, hasMinus);
            // An overwrite keeps the length, so a field already at maxLength still accepts
            // overwrites; a maxLength of 0 or less sets no limit.
            const int grownLength = state.text.size() + 1 - state.selectionLength;
            if (maxLength <= 0 || grownLength <= maxLength)
                insertText(state, character);
        }
    }
    state.caret = std::clamp(state.caret, 0, int(state.text.size()));
    return state.text != before;
}

} // namespace pw
