#pragma once

#include "AudioFormat.h"
#include "SpscRing.h"

#include <QString>

#include <vector>

namespace tonescope {

// Everything a scope view shows, without the window: the latest samples of
// its one channel, the axes with their ranges, ticks and labels, the mouse
// zoom and Y auto-scaling. Lives on the GUI thread.
//
// The X axis counts samples. The home X range [0, homeXMax] is one screen of
// the time base; the newest sample sits at homeXMax, so axis x shows the
// sample (homeXMax - x) samples before the newest.
class ScopeModel {
public:
    struct Range {
        double min;
        double max;
    };

    // Enough for ten divisions at the longest time base (100 ms/div at 11025 Hz).
    static constexpr int kDefaultCapacity = 11026;

    explicit ScopeModel(QString title, int capacity = kDefaultCapacity);

    QString title() const { return title_; }
    QString channelName() const { return QStringLiteral("Channel0"); }

    // --- samples
    void append(const float* samples, int count);
    // Takes everything waiting in the feed; returns whether anything came.
    bool drain(SpscRing<float>& feed);
    void clear();
    int capacity() const { return static_cast<int>(history_.size()); }
    int sampleCount() const { return count_; }
    // The sample at axis position x, or false when none has arrived for it yet.
    bool sampleAt(long long x, float* value) const;

    // --- X axis
    // Sets the home X range to [0, max] and shows it whole (any mouse zoom ends).
    void setXAxisMax(double max);
    double homeXMax() const { return homeXMax_; }
    Range xRange() const { return x_; }
    void setXTickStep(double step) { xTickStep_ = step; }
    double xTickStep() const { return xTickStep_; }
    void setXLabel(const QString& label) { xLabel_ = label; }
    QString xLabel() const { return xLabel_; }

    // --- Y axis
    Range yAxisRange() const { return yAxis_; } // as set, without auto-scaling
    Range yRange() const;                       // as shown
    double yTickStep() const { return yTickStep_; }
    QString yLabel() const { return QStringLiteral("mV"); }
    void setYAutoScale(bool on) { yAutoScale_ = on; }
    bool yAutoScale() const { return yAutoScale_; }

    // --- mouse zoom on both axes
    void zoomTo(Range x, Range y);
    void resetZoom();
    bool isZoomed() const;
    // The narrowest X span the mouse may zoom to, in samples.
    static constexpr double kMinXSpan = 4.0;
    static constexpr double kMinYSpan = 1.0;

private:
    QString title_;
    std::vector<float> history_; // ring of the newest samples
    int newest_ = -1;            // index of the newest sample in history_
    int count_ = 0;
    std::vector<float> drainBuffer_;

    double homeXMax_ = 8196.0;
    Range x_{0.0, 8196.0};
    double xTickStep_ = 100.0;
    QString xLabel_ = QStringLiteral("X Axis");

    Range yHome_{-1000.0, 1000.0};
    Range yAxis_{-1000.0, 1000.0};
    double yTickStep_ = 10.0;
    bool yAutoScale_ = false;
};

} // namespace tonescope
