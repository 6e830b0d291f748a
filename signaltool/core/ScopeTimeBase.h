#pragma once

#include "ScopeModel.h"

#include <QString>

#include <cstdint>

namespace tonescope {

// The scope time base: ten major divisions span the X axis, which counts samples.
// The steps in ms/div that the zoom buttons walk through.
inline constexpr int kTimeBaseSteps[] = {1, 2, 5, 10, 20, 50, 100};

// Samples in ten divisions, rounded to the nearest whole number with ties to
// even (220.5 samples at 2 ms/div gives 220).
int samplesInTenDivisions(int sampleRate, int msPerDiv);

// "x.x ms/div" for an axis whose maximum is xMax samples.
QString timeBaseLabel(double xMax, int sampleRate);

// Shows msPerDiv on the scope: X range [0, N], tick step N / 10 and the
// ms/div label. Returns N + 1, the generator block size that fills the screen.
int SetScopeTimeBase(ScopeModel& scope, int sampleRate, uint8_t msPerDiv);

// Reads the time base back from the scope's current X range, snapped to a step.
int GetScopeMsPerDiv(const ScopeModel& scope, int sampleRate);

// The step after `current` when zooming in (longer) or out (shorter); the ends stay.
int zoomedInMsPerDiv(int current);
int zoomedOutMsPerDiv(int current);

} // namespace tonescope
