/*
 * Converts between ms per division and the scope's X range in samples, with ten divisions per
 * screen. SetScopeTimeBase writes the range, label and ticks. GetScopeMsPerDiv reads a possibly
 * zoomed range back and snaps it to a step, and the zoom helpers walk kTimeBaseSteps.
 */
#include "ScopeTimeBase.h"

#include <cmath>
#include <iterator>

namespace tonescope {

int samplesInTenDivisions(int sampleRate, int msPerDiv)
{
    // Exact integer arithmetic: sampleRate * msPerDiv * 10 / 1000, ties to even.
    const long long numerator = static_cast<long long>(sampleRate) * msPerDiv;
    // Dividing by 100 is the same as multiplying by 10 and dividing by 1000: 11025 Hz at 1 ms
    // gives 110 remainder 25, so 110.
    const long long whole = numerator / 100;
    const long long remainder = numerator % 100;
    if (remainder > 50 || (remainder == 50 && whole % 2 != 0))
        return static_cast<int>(whole + 1);
    return static_cast<int>(whole);
}

QString timeBaseLabel(double xMax, int sampleRate)
{
    return QString::number(xMax / (sampleRate / 100.0), 'f', 1) + QStringLiteral(" ms/div");
}

int SetScopeTimeBase(ScopeModel& scope, int sampleRate, uint8_t msPerDiv)
{
    const int samples = samplesInTenDivisions(sampleRate, msPerDiv);
    scope.setXAxisMax(samples);
    scope.setXLabel(timeBaseLabel(scope.xRange().max, sampleRate));
    scope.setXTickStep(scope.xRange().max / 10.0);
    // An axis [0, N] holds N + 1 sample positions.
    return samples + 1;
}

int GetScopeMsPerDiv(const ScopeModel& scope, int sampleRate)
{
    const ScopeModel::Range x = scope.xRange();
    // Uses the inclusive span: [0, 220] at 11025 Hz gives 221 / 10 * 1000 / 11025 ≈ 2.0, which
    // snaps to 2.
    const double a = std::nearbyint(((x.max + 1) - x.min) / 10.0 * 1000.0 / sampleRate);
    if (a <= 1)
        return 1;
    if (a < 3)
        return 2;
    if (a < 8)
        return 5;
    if (a < 16)
        return 10;
    if (a < 36)
        return 20;
    if (a < 76)
        return 50;
    return 100;
}

int zoomedInMsPerDiv(int current)
{
    for (int step : kTimeBaseSteps)
        if (step > current)
            return step;
    return std::end(kTimeBaseSteps)[-1];
}

int zoomedOutMsPerDiv(int current)
{
    int shorter = kTimeBaseSteps[0];
    for (int step : kTimeBaseSteps)
        if (step < current)
            shorter = step;
    return shorter;
}

} // namespace tonescope
