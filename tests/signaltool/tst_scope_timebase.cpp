// The scope time base, its zoom steps and read-back, and the scope model's
// mapping, mouse zoom and auto-scaling.
#include "ScopeModel.h"
#include "ScopeTimeBase.h"

#include <QtTest>

using namespace tonescope;

namespace {
// The ten-division screen spans msPerDiv × kRate / 100 samples; the otherSampleRates rows show
// this, such as 44100 Hz at 1 ms giving 441.
constexpr int kRate = kChainFormat.sampleRate;

// The X maximum whose read-back rounds to `a` milliseconds per division.
double xMaxReadingAs(int a)
{
    // The result is one sample below the X maximum that SetScopeTimeBase sets for a, apart from
    // how half samples round.
    return std::round(a * kRate / 100.0) - 1;
}
} // namespace

class TimeBaseTest : public QObject {
    Q_OBJECT
private slots:
    void setTimeBase_data();
    void setTimeBase();
    void readBackGivesTheStepThatWasSet_data();
    void readBackGivesTheStepThatWasSet();
    void readBackSnapsToTheSteps_data();
    void readBackSnapsToTheSteps();
    void zoomSteps_data();
    void zoomSteps();
    void zoomingInWalksUpToTheLongestAndStops();
    void otherSampleRates_data();
    void otherSampleRates();

    void newestSampleSitsAtTheRightEdge();
    void bufferHoldsAWholeScreenAtTheLongestTimeBase();
    void mouseZoomStaysInsideTheScreen_data();
    void mouseZoomStaysInsideTheScreen();
    void timeBaseEndsAMouseZoom();
    void autoScaleFollowsTheVisibleData_data();
    void autoScaleFollowsTheVisibleData();
    void startsWithTheFormsAxes();
};

void TimeBaseTest::setTimeBase_data()
{
    QTest::addColumn<int>("msPerDiv");
    QTest::addColumn<double>("xMax");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("tickStep");
    // Half samples round to even: 220.5 gives 220, 1102.5 gives 1102, 5512.5 gives 5512.
    QTest::newRow("1") << 1 << 110.0 << 111 << "1.0 ms/div" << 11.0;
    QTest::newRow("2") << 2 << 220.0 << 221 << "2.0 ms/div" << 22.0;
    QTest::newRow("5") << 5 << 551.0 << 552 << "5.0 ms/div" << 55.1;
    QTest::newRow("10") << 10 << 1102.0 << 1103 << "10.0 ms/div" << 110.2;
    QTest::newRow("20") << 20 << 2205.0 << 2206 << "20.0 ms/div" << 220.5;
    QTest::newRow("50") << 50 << 5512.0 << 5513 << "50.0 ms/div" << 551.2;
    QTest::newRow("100") << 100 << 11025.0 << 11026 << "100.0 ms/div" << 1102.5;
}

void TimeBaseTest::setTimeBase()
{
    QFETCH(int, msPerDiv);
    QFETCH(double, xMax);
    QFETCH(int, blockSize);
    QFETCH(QString, label);
    QFETCH(double, tickStep);
    ScopeModel scope(QStringLiteral("Output Signal"));
    QCOMPARE(SetScopeTimeBase(scope, kRate, uint8_t(msPerDiv)), blockSize);
    QCOMPARE(scope.xRange().min, 0.0);
    QCOMPARE(scope.xRange().max, xMax);
    QCOMPARE(scope.xLabel(), label);
    QCOMPARE(scope.xTickStep(), tickStep);
}

void TimeBaseTest::readBackGivesTheStepThatWasSet_data()
{
    QTest::addColumn<int>("msPerDiv");
    for (int step : kTimeBaseSteps)
        QTest::newRow(qPrintable(QString::number(step))) << step;
}

void TimeBaseTest::readBackGivesTheStepThatWasSet()
{
    QFETCH(int, msPerDiv);
    ScopeModel scope(QStringLiteral("Input Signal"));
    SetScopeTimeBase(scope, kRate, uint8_t(msPerDiv));
    QCOMPARE(GetScopeMsPerDiv(scope, kRate), msPerDiv);
}

void TimeBaseTest::readBackSnapsToTheSteps_data()
{
    QTest::addColumn<double>("xMin");
    QTest::addColumn<double>("xMax");
    QTest::addColumn<int>("msPerDiv");
    // The rows show the read-back snapping. Readings of 1 and 2 stay as they are; 3 to 7 give 5, 8
    // to 15 give 10, 16 to 35 give 20, 36 to 75 give 50, and 76 or more give 100. Anything below 1
    // ms reads as 1.
    QTest::newRow("under 1 ms") << 0.0 << 20.0 << 1;
    QTest::newRow("a = 1") << 0.0 << xMaxReadingAs(1) << 1;
    QTest::newRow("a = 2") << 0.0 << xMaxReadingAs(2) << 2;
    QTest::newRow("a = 3") << 0.0 << xMaxReadingAs(3) << 5;
    QTest::newRow("a = 7") << 0.0 << xMaxReadingAs(7) << 5;
    QTest::newRow("a = 8") << 0.0 << xMaxReadingAs(8) << 10;
    QTest::newRow("a = 15") << 0.0 << xMaxReadingAs(15) << 10;
    QTest::newRow("a = 16") << 0.0 << xMaxReadingAs(16) << 20;
    QTest::newRow("a = 35") << 0.0 << xMaxReadingAs(35) << 20;
    QTest::newRow("a = 36") << 0.0 << xMaxReadingAs(36) << 50;
    QTest::newRow("a = 75") << 0.0 << xMaxReadingAs(75) << 50;
    QTest::newRow("a = 76") << 0.0 << xMaxReadingAs(76) << 100;
    // The span counts, not where it starts: a mouse zoom reads as its own width.
    QTest::newRow("zoomed 110 samples at 5000") << 5000.0 << 5110.0 << 1;
    QTest::newRow("zoomed 2205 samples at 1000") << 1000.0 << 3205.0 << 20;
}

void TimeBaseTest::readBackSnapsToTheSteps()
{
    QFETCH(double, xMin);
    QFETCH(double, xMax);
    QFETCH(int, msPerDiv);
    ScopeModel scope(QStringLiteral("Output Signal"));
    // Widening the X axis keeps the zooms of up to 5110 from being clamped to the screen.
    scope.setXAxisMax(11025);
    // A Y span of 2000 is wide enough for the zoom to be accepted.
    scope.zoomTo({xMin, xMax}, {-1000, 1000});
    QCOMPARE(scope.xRange().min, xMin);
    QCOMPARE(scope.xRange().max, xMax);
    QCOMPARE(GetScopeMsPerDiv(scope, kRate), msPerDiv);
}

void TimeBaseTest::zoomSteps_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("zoomIn");
    QTest::addColumn<int>("zoomOut");
    // "Zoom in" moves to the next longer step and stops at 100, while "zoom out" moves to the next
    // shorter step and stops at 1.
    QTest::newRow("1") << 1 << 2 << 1;
    QTest::newRow("2") << 2 << 5 << 1;
    QTest::newRow("5") << 5 << 10 << 2;
    QTest::newRow("10") << 10 << 20 << 5;
    QTest::newRow("20") << 20 << 50 << 10;
    QTest::newRow("50") << 50 << 100 << 20;
    QTest::newRow("100") << 100 << 100 << 50;
}

void TimeBaseTest::zoomSteps()
{
    QFETCH(int, current);
    QFETCH(int, zoomIn);
    QFETCH(int, zoomOut);
    QCOMPARE(zoomedInMsPerDiv(current), zoomIn);
    QCOMPARE(zoomedOutMsPerDiv(current), zoomOut);
}

void TimeBaseTest::zoomingInWalksUpToTheLongestAndStops()
{
    // What the zoom-in button does: read the step back, set the next one.
    ScopeModel scope(QStringLiteral("Output Signal"));
    SetScopeTimeBase(scope, kRate, 1);
    QStringList labels;
    // Starting from 1 ms, six presses reach 100. The seventh press must leave 100 as it is.
    for (int press = 0; press < 7; ++press) {
        SetScopeTimeBase(scope, kRate, uint8_t(zoomedInMsPerDiv(GetScopeMsPerDiv(scope, kRate))));
        labels << scope.xLabel();
    }
    QCOMPARE(labels, QStringList({"2.0 ms/div", "5.0 ms/div", "10.0 ms/div", "20.0 ms/div", "50.0 ms/div",
                                  "100.0 ms/div", "100.0 ms/div"}));
    // Eight presses are two more than needed to get back to 1 ms, to show that zooming out stops
    // there.
    for (int press = 0; press < 8; ++press)
        SetScopeTimeBase(scope, kRate, uint8_t(zoomedOutMsPerDiv(GetScopeMsPerDiv(scope, kRate))));
    QCOMPARE(scope.xLabel(), QStringLiteral("1.0 ms/div"));
}

void TimeBaseTest::otherSampleRates_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("msPerDiv");
    QTest::addColumn<double>("xMax");
    QTest::addColumn<QString>("label");
    QTest::newRow("44100 Hz, 1 ms") << 44100 << 1 << 441.0 << "1.0 ms/div";
    QTest::newRow("8000 Hz, 5 ms") << 8000 << 5 << 400.0 << "5.0 ms/div";
    QTest::newRow("22050 Hz, 2 ms") << 22050 << 2 << 441.0 << "2.0 ms/div";
}

void TimeBaseTest::otherSampleRates()
{
    QFETCH(int, rate);
    QFETCH(int, msPerDiv);
    QFETCH(double, xMax);
    QFETCH(QString, label);
    ScopeModel scope(QStringLiteral("Output Signal"));
    // The block size returned is again one more than the X maximum.
    QCOMPARE(SetScopeTimeBase(scope, rate, uint8_t(msPerDiv)), int(xMax) + 1);
    QCOMPARE(scope.xRange().max, xMax);
    QCOMPARE(scope.xLabel(), label);
    QCOMPARE(GetScopeMsPerDiv(scope, rate), msPerDiv);
}

void TimeBaseTest::newestSampleSitsAtTheRightEdge()
{
    ScopeModel scope(QStringLiteral("Output Signal"));
    // An X maximum of 110 means the screen shows 111 samples.
    SetScopeTimeBase(scope, kRate, 1); // X from 0 to 110
    std::vector<float> ramp(300);
    for (int i = 0; i < 300; ++i)
        ramp[i] = float(i);
    scope.append(ramp.data(), 300);
    float value = -1;
    // The newest sample, 299, sits at X 110, and X 0 holds 299 − 110 = 189. Past the right edge,
    // no sample is returned.
    QVERIFY(scope.sampleAt(110, &value));
    QCOMPARE(value, 299.0f);
    QVERIFY(scope.sampleAt(0, &value));
    QCOMPARE(value, 189.0f);
    QVERIFY(!scope.sampleAt(111, &value));
}

void TimeBaseTest::bufferHoldsAWholeScreenAtTheLongestTimeBase()
{
    ScopeModel scope(QStringLiteral("Input Signal"));
    SetScopeTimeBase(scope, kRate, 100);
    std::vector<float> ramp(20000);
    for (int i = 0; i < 20000; ++i)
        ramp[i] = float(i);
    // Appending in blocks of 1000 means the buffer must keep samples from earlier appends.
    for (int i = 0; i < 20000; i += 1000)
        scope.append(ramp.data() + i, 1000);
    float value = -1;
    QVERIFY2(scope.sampleAt(0, &value), "the left edge at 100 ms/div has no sample");
    // The left edge at X 0 holds 19999 − 11025 = 8974. This means at least 11026 samples are kept.
    QCOMPARE(value, float(19999 - 11025));
    QVERIFY(scope.sampleAt(11025, &value));
    QCOMPARE(value, 19999.0f);
}

void TimeBaseTest::mouseZoomStaysInsideTheScreen_data()
{
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("expectedMin");
    QTest::addColumn<double>("expectedMax");
    QTest::addColumn<bool>("zoomed");
    // A drag made backwards is put in order, one past both edges is clamped to 0–110, and one that
    // is too narrow in X or too flat in Y is ignored. An ignored zoom leaves the range as it was
    // and the scope not zoomed.
    QTest::newRow("inside") << 20.0 << 60.0 << -500.0 << 500.0 << 20.0 << 60.0 << true;
    QTest::newRow("dragged right to left") << 60.0 << 20.0 << 500.0 << -500.0 << 20.0 << 60.0 << true;
    QTest::newRow("past both edges") << -50.0 << 400.0 << -500.0 << 500.0 << 0.0 << 110.0 << true;
    QTest::newRow("narrower than the limit") << 30.0 << 32.0 << -500.0 << 500.0 << 0.0 << 110.0 << false;
    QTest::newRow("flat in Y") << 20.0 << 60.0 << 3.0 << 3.5 << 0.0 << 110.0 << false;
}

void TimeBaseTest::mouseZoomStaysInsideTheScreen()
{
    QFETCH(double, x0);
    QFETCH(double, x1);
    QFETCH(double, y0);
    QFETCH(double, y1);
    QFETCH(double, expectedMin);
    QFETCH(double, expectedMax);
    QFETCH(bool, zoomed);
    ScopeModel scope(QStringLiteral("Output Signal"));
    SetScopeTimeBase(scope, kRate, 1);
    scope.zoomTo({x0, x1}, {y0, y1});
    QCOMPARE(scope.xRange().min, expectedMin);
    QCOMPARE(scope.xRange().max, expectedMax);
    QCOMPARE(scope.isZoomed(), zoomed);
}

void TimeBaseTest::timeBaseEndsAMouseZoom()
{
    ScopeModel scope(QStringLiteral("Output Signal"));
    SetScopeTimeBase(scope, kRate, 10);
    // The mouse zoom changes X and Y, and the new time base that follows must undo only the X
    // part.
    scope.zoomTo({600, 700}, {-200, 300});
    SetScopeTimeBase(scope, kRate, 20);
    // X starts again at 0, so the read-back sees the new time base whole;
    // the time base is about X only, so a Y zoom stays.
    QCOMPARE(scope.xRange().min, 0.0);
    QCOMPARE(scope.xRange().max, 2205.0);
    QCOMPARE(GetScopeMsPerDiv(scope, kRate), 20);
    QCOMPARE(scope.yRange().min, -200.0);
    QCOMPARE(scope.yRange().max, 300.0);
}

void TimeBaseTest::autoScaleFollowsTheVisibleData_data()
{
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    // The rows cover a signal inside the fixed ±1000 range, one beyond it, and one that never goes
    // negative.
    QTest::newRow("small signal") << -20.0f << 30.0f;
    QTest::newRow("beyond the fixed range") << -3276.0f << 3276.0f;
    QTest::newRow("positive only") << 100.0f << 400.0f;
}

void TimeBaseTest::autoScaleFollowsTheVisibleData()
{
    QFETCH(float, low);
    QFETCH(float, high);
    ScopeModel scope(QStringLiteral("Input Signal"));
    SetScopeTimeBase(scope, kRate, 1);
    // Far outside values that have scrolled off screen must not count.
    const float old[] = {-30000.0f, 30000.0f};
    scope.append(old, 2);
    std::vector<float> samples;
    for (int i = 0; i < 111; ++i)
        samples.push_back(i % 2 ? high : low);
    scope.append(samples.data(), int(samples.size()));

    // With auto-scaling off, Y stays at the fixed ±1000 whatever the data is.
    QCOMPARE(scope.yRange().min, -1000.0);
    scope.setYAutoScale(true);
    const ScopeModel::Range range = scope.yRange();
    // The auto range must enclose the visible low and high values, with a margin under 20% of
    // their span on each side.
    QVERIFY(range.min < low && range.min > low - (high - low) * 0.2);
    QVERIFY(range.max > high && range.max < high + (high - low) * 0.2);
    // Turning auto-scaling off again brings back the fixed range.
    scope.setYAutoScale(false);
    QCOMPARE(scope.yRange().max, 1000.0);
}

void TimeBaseTest::startsWithTheFormsAxes()
{
    ScopeModel scope(QStringLiteral("Output Signal"));
    // The defaults checked here are Y at ±1000 with a tick step of 10, the axis labels, the
    // channel name, and auto-scaling off.
    QCOMPARE(scope.yRange().min, -1000.0);
    QCOMPARE(scope.yRange().max, 1000.0);
    QCOMPARE(scope.yTickStep(), 10.0);
    QCOMPARE(scope.yLabel(), QStringLiteral("mV"));
    QCOMPARE(scope.xLabel(), QStringLiteral("X Axis"));
    QCOMPARE(scope.channelName(), QStringLiteral("Channel0"));
    QVERIFY(!scope.yAutoScale());
}

QTEST_GUILESS_MAIN(TimeBaseTest)
#include "tst_scope_timebase.moc"
