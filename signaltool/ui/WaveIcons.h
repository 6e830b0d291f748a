#pragma once

#include <QIcon>

namespace tonescope {

// Drawn rather than shipped: small pictures for the waveform tool buttons.
enum class WaveIcon { Off, Square, Triangle, Sine, PlayFile };

QIcon makeWaveIcon(WaveIcon kind, int size = 24);

} // namespace tonescope
