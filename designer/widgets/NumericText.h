#pragma once

#include <QChar>
#include <QString>

#include <cstdint>

// The typing model of the numeric edit, without a widget: the text is kept a
// complete number at every keystroke. Positions of characters count from 1,
// caret positions from 0 (caret p stands before character p + 1).
namespace pw {

struct NumericFormat {
    int decimals = 2;      // digits after the separator, 0..9; 0 in hex mode
    bool hex = false;
    QChar separator = '.'; // the user's regional decimal separator
};

// What the edit shows: its text, caret and selection (which starts at the
// caret and runs selectionLength characters to the right).
struct NumericText {
    QString text;
    int caret = 0;
    int selectionLength = 0;
};

// Largest magnitude a written value is shown with; beyond it the text would
// switch to exponent form or lose its integer digits.
constexpr double kLargestShownValue = 999999999999999.0;

enum class KeyKind { Backspace, Delete };

// The first character of the locale's decimal point, or "." when that is not
// a single usable character.
QChar decimalSeparatorOf(const QString &localeDecimalPoint);

// Reading the text; both throw pw::Error with the conversion message when the
// text is not a number.
double numericTextToFloat(const QString &text, const NumericFormat &format);
std::int64_t numericTextToInteger(const QString &text, const NumericFormat &format);
// Like numericTextToFloat, without throwing.
bool tryNumericTextToFloat(const QString &text, const NumericFormat &format, double *value);

// The text shown for a written value (hex: rounded, ties to even, upper case,
// at least two digits). Non-finite values show 0; larger ones are clamped.
QString formatNumericValue(double value, const NumericFormat &format);
// Upper-case hex with at least two digits.
QString formatHex(std::int64_t value);

// Deletes one character next to the caret, keeping the text a number.
void deleteNumericChar(NumericText &state, const NumericFormat &format, KeyKind key);
// Deletes the selection by as many Backspaces from its end.
void deleteNumericSelection(NumericText &state, const NumericFormat &format);

// One typed character (Backspace is QChar(8)) under the typing rules.
// maxLength limits the text an insertion may make; 0 means no limit.
// Returns true when the text changed.
bool typeNumericChar(NumericText &state, const NumericFormat &format, QChar character,
                     int maxLength = 0);

} // namespace pw
