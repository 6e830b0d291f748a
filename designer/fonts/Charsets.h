#pragma once

#include <QChar>

#include <cstdint>

namespace pw {

// Windows character-set numbers a special character may be drawn with.
enum : std::uint8_t {
    CharsetLatin = 0,    // ANSI, code page 1252
    CharsetSymbol = 2,   // the Symbol font's own encoding
    CharsetGreek = 161,  // code page 1253
};

// The Unicode character that byte Code stands for in Charset. Codes the set
// leaves undefined give a private-use character (U+F000 + code), which draws
// as the face's blank or missing glyph; unknown sets read as Latin.
QChar CharacterForCode(std::uint8_t charset, std::uint8_t code);

// False for the codes Charset leaves undefined: no character to offer.
bool IsDefinedCode(std::uint8_t charset, std::uint8_t code);

} // namespace pw
