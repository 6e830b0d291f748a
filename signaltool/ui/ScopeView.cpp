/*
 * Builds a titled frame around a ScopePlot of its own model; a 40 ms timer pulls samples from the
 * attached feed into the model and repaints only when some arrived, while the zoom buttons merely
 * emit signals.
 */
#include "ScopeView.h"

#include "ScopePlot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tonescope {

ScopeView::ScopeView(const QString& title, QWidget* parent)
    : QFrame(parent)
    , model_(title)
    , title_(new QLabel(title, this))
    , zoomIn_(new QToolButton(this))
    , zoomOut_(new QToolButton(this))
    , plot_(new ScopePlot(model_, this))
{
    setFrameShape(QFrame::StyledPanel);

    QFont titleFont = title_->font();
    titleFont.setBold(true);
    title_->setFont(titleFont);

    zoomIn_->setObjectName(QStringLiteral("XAxisZoomIn"));
    zoomIn_->setText(QStringLiteral("+"));
    zoomIn_->setToolTip(QStringLiteral("Zoom In"));
    zoomOut_->setObjectName(QStringLiteral("XAxisZoomOut"));
    // The Unicode minus sign rather than a hyphen.
    zoomOut_->setText(QStringLiteral("\u2212"));
    zoomOut_->setToolTip(QStringLiteral("Zoom Out"));
    connect(zoomIn_, &QToolButton::clicked, this, &ScopeView::xZoomInClicked);
    connect(zoomOut_, &QToolButton::clicked, this, &ScopeView::xZoomOutClicked);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(6, 2, 2, 0);
    // Stretch 1 lets the title take the spare width and stay centred, pushing the buttons right.
    header->addWidget(title_, 1, Qt::AlignHCenter);
    header->addWidget(zoomIn_);
    header->addWidget(zoomOut_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(plot_, 1);

    connect(&refreshTimer_, &QTimer::timeout, this, &ScopeView::refresh);
    refreshTimer_.start(kRefreshIntervalMs);
}

void ScopeView::refresh()
{
    // A stopped source sends nothing: the last trace stays and costs no repaint.
    if (feed_ && model_.drain(*feed_))
        plot_->update();
}

// Repaints without draining, for changes that come from settings rather than from the feed.
void ScopeView::redraw()
{
    plot_->update();
}

} // namespace tonescope
