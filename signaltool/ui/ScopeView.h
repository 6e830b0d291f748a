#pragma once

#include "ScopeModel.h"
#include "SpscRing.h"

#include <QFrame>
#include <QTimer>

class QLabel;
class QToolButton;

namespace tonescope {

class ScopePlot;

// A scope component: a title, an X-axis tool bar with zoom buttons, and the
// plot. It takes its samples from a feed that the audio thread fills and
// repaints on a timer of its own. The zoom buttons only report their
// clicks; the window decides what they do.
class ScopeView : public QFrame {
    Q_OBJECT
public:
    explicit ScopeView(const QString& title, QWidget* parent = nullptr);

    ScopeModel& model() { return model_; }
    const ScopeModel& model() const { return model_; }

    // Null detaches the feed.
    void setFeed(SpscRing<float>* feed) { feed_ = feed; }

    // Takes what the feed holds and repaints when something came. The
    // refresh timer calls this; tests may too.
    void refresh();
    // Repaints after a change of the model's settings.
    void redraw();

    ScopePlot* plot() const { return plot_; }

    static constexpr int kRefreshIntervalMs = 40;

signals:
    void xZoomInClicked();
    void xZoomOutClicked();

private:
    ScopeModel model_;
    SpscRing<float>* feed_ = nullptr;
    QLabel* title_;
    QToolButton* zoomIn_;
    QToolButton* zoomOut_;
    ScopePlot* plot_;
    QTimer refreshTimer_;
};

} // namespace tonescope
