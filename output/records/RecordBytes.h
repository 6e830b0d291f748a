#pragma once

#include <QByteArray>

#include <cstdint>

namespace pw {

// Record fields are little-endian; a field keeps the low bits of its value.
inline void AppendByte(QByteArray &stream, int value)
{
    stream.append(static_cast<char>(value & 0xFF));
}

inline void AppendWord(QByteArray &stream, int value)
{
    AppendByte(stream, value);
    AppendByte(stream, value >> 8);
}

} // namespace pw
