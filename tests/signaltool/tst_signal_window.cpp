// The window driven through its real controls, with an offline sound card
// and scripted dialogs.
#include "OfflineSoundBackend.h"
#include "PowerButton.h"
#include "ScopePlot.h"
#include "ScopeView.h"
#include "Unit1.h"
#include "support/ScriptedPrompts.h"
#include "support/SignalAnalysis.h"
#include "support/WavFixtures.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace tonescope;
using namespace signaltest;

namespace {

// The samples a scope would draw, left to right.
std::vector<float> visibleTrace(const ScopeModel& scope)
{
    // x runs from 0 to xRange().max inclusive, so at 1 ms/div (max 110) there are 111 positions.
    // Positions where sampleAt() reports no sample are skipped, so the result can be shorter.
    std::vector<float> trace;
    for (long long x = 0; x <= static_cast<long long>(scope.xRange().max); ++x) {
        float value;
        if (scope.sampleAt(x, &value))
            trace.push_back(value);
    }
    return trace;
}

} // namespace

class SignalWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsWithAOneKilohertzSineOnTheOutputScope();
    void showsTheFormsTexts();
    void waveformButtonsFormOneGroup_data();
    void waveformButtonsFormOneGroup();
    void waveformButtonsSetTheShape_data();
    void waveformButtonsSetTheShape();
    void offButtonSilencesTheOutput();
    void frequencyFieldRetunesAtOnce();
    void frequencyChangedWhileOffTakesEffectWithTheNextWaveform();
    void amplitudeFieldScalesTheScope_data();
    void amplitudeFieldScalesTheScope();
    void zoomInWalksTheTimeBase();
    void zoomOutStopsAtOneMillisecond();
    void zoomingTheInputScopeMovesOnlyItsTimeBase();
    void autoScaleBoxesSwitchTheirOwnScope_data();
    void autoScaleBoxesSwitchTheirOwnScope();
    void cancellingTheWavDialogLeavesNothingPlaying();
    void playButtonPlaysTheChosenFile();
    void anUnplayableFileIsReported();
    void recordWritesTheCapturedInput();
    void cancellingTheRecordDialogTurnsRecordOff();
    void recordWithoutAnInputDeviceIsReported();
    void selectDeviceChoosesTheCaptureDevice();
    void noSoundDeviceIsReported();
    void anErrorInAHandlerIsReportedAndEndsOnlyThatHandler_data();
    void anErrorInAHandlerIsReportedAndEndsOnlyThatHandler();
    void mouseDragZoomsAndDoubleClickRestores();
    void yLabelsShowWhole_data();
    void yLabelsShowWhole();

private:
    // Pulls audio through the offline sound card and lets both scopes take it.
    void play(int frames);
    // Looks the button up by object name; a name that does not exist gives a null pointer.
    QToolButton* toolButton(const char* name) const { return form_->findChild<QToolButton*>(name); }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Presses one of the scope's own toolbar buttons, found by object name inside that ScopeView.
    void zoom(ScopeView* scope, const char* button)
    {
        click(scope->findChild<QToolButton*>(button));
    }
    void zoomIn(ScopeView* scope, int presses)
    {
        for (int i = 0; i < presses; ++i)
            zoom(scope, "XAxisZoomIn");
    }

    // The form holds references to the backend and prompts, so cleanup tears it down before them.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<OfflineSoundBackend> backend_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<TForm1> form_;
};

void SignalWindowTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    // Two capture devices, with ids 3 and 7. The first one listed (3) is the one recording uses
    // unless another is chosen.
    backend_ = std::make_unique<OfflineSoundBackend>(
        QVector<CaptureDevice>{{3, QStringLiteral("Line In")}, {7, QStringLiteral("USB Microphone")}});
    prompts_ = std::make_unique<ScriptedPrompts>();
    form_ = std::make_unique<TForm1>(*backend_, *prompts_);
    form_->show();
    // Waits until the window is actually shown, so mouse and key events reach real widgets.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void SignalWindowTest::cleanup()
{
    form_.reset();
    prompts_.reset();
    backend_.reset();
    dir_.reset();
}

void SignalWindowTest::play(int frames)
{
    // Refreshing after the pull lets each scope take what its feed gathered. Without it the scope
    // models keep their old samples.
    backend_->pullOutput(frames);
    form_->SLScope1->refresh();
    form_->SLScope2->refresh();
}

void SignalWindowTest::startsWithAOneKilohertzSineOnTheOutputScope()
{
    QVERIFY(backend_->isOutputRunning());
    QVERIFY(toolButton("RzToolButton4")->isChecked());
    QCOMPARE(form_->SpinEdit1->value(), 1000);
    QCOMPARE(form_->SpinEdit2->value(), 1000);
    QCOMPARE(form_->SLScope1->model().xLabel(), QStringLiteral("1.0 ms/div"));
    QCOMPARE(form_->SLScope2->model().xLabel(), QStringLiteral("1.0 ms/div"));

    play(1000);
    // One screen at 1 ms/div: 111 samples, ten periods of the tone between -1000 and 1000 mV.
    const std::vector<float> screen = visibleTrace(form_->SLScope1->model());
    // One screen is 111 samples, about 10.07 periods of 1 kHz at 11.025 samples per period.
    QCOMPARE(screen.size(), std::size_t(111));
    QVERIFY(std::abs(zeroCrossings(screen) - expectedCrossings(1000, 111, 11025)) <= 2);
    // About eleven samples a period: the samples nearest the crests come within a few percent.
    QVERIFY(*std::max_element(screen.begin(), screen.end()) >= 950.0f);
    QVERIFY(*std::min_element(screen.begin(), screen.end()) <= -950.0f);
    QVERIFY(peak(screen) <= 1000.0);
    QVERIFY(prompts_->errors.isEmpty());

    // A whole second at 100 ms/div pins the frequency down.
    zoomIn(form_->SLScope1, 6);
    play(2 * 11026);
    const std::vector<float> second = visibleTrace(form_->SLScope1->model());
    QCOMPARE(second.size(), std::size_t(11026));
    // 11026 samples are about one second, so about 2000 crossings.
    QVERIFY(std::abs(zeroCrossings(second) - 2000) <= 2);
    QCOMPARE(peak(second), 1000.0);
}

void SignalWindowTest::showsTheFormsTexts()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("Signal Generator/Monitor"));
    QCOMPARE(form_->Label3->text(), QStringLiteral("Signal Generator"));
    QCOMPARE(form_->Label6->text(), QStringLiteral("Signal Monitor"));
    QCOMPARE(form_->CheckBox1->text(), QStringLiteral("Auto Scale Y"));
    QCOMPARE(form_->CheckBox2->text(), QStringLiteral("Auto Scale Y"));
    QVERIFY(!form_->CheckBox1->isChecked());
    QVERIFY(!form_->CheckBox2->isChecked());
    QCOMPARE(form_->VrPowerButton1->text(), QStringLiteral("Record"));
    QVERIFY(!form_->VrPowerButton1->isChecked());
    QCOMPARE(form_->Button1->text(), QStringLiteral("Select Device"));
    QCOMPARE(form_->SLScope1->model().title(), QStringLiteral("Output Signal"));
    QCOMPARE(form_->SLScope2->model().title(), QStringLiteral("Input Signal"));
    // RzToolButton1 and RzToolButton5 carry the same tooltip text; the buttons are told apart by
    // object name only.
    QCOMPARE(toolButton("RzToolButton1")->toolTip(), QStringLiteral("Signal Gen OFF"));
    QCOMPARE(toolButton("RzToolButton2")->toolTip(), QStringLiteral("Square wave"));
    QCOMPARE(toolButton("RzToolButton3")->toolTip(), QStringLiteral("Triangle wave"));
    QCOMPARE(toolButton("RzToolButton4")->toolTip(), QStringLiteral("Sine wave"));
    QCOMPARE(toolButton("RzToolButton5")->toolTip(), QStringLiteral("Signal Gen OFF"));
    // Both fields share the same range, 1 to 20000, with a step of 10.
    for (QSpinBox* spin : {form_->SpinEdit1, form_->SpinEdit2}) {
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 20000);
        QCOMPARE(spin->singleStep(), 10);
    }
    QStringList labels;
    for (QLabel* label : form_->AdvPanel1->findChildren<QLabel*>())
        labels << label->text();
    // Labels are matched anywhere in the control panel, in any order.
    for (const char* text : {"Frequency:", "HZ", "Amplitude:", "mV"})
        QVERIFY2(labels.contains(QLatin1String(text)), text);
    QCOMPARE(form_->AdvPanel1->width(), TForm1::kControlPanelWidth);
}

void SignalWindowTest::waveformButtonsFormOneGroup_data()
{
    QTest::addColumn<QString>("pressed");
    for (const char* name : {"RzToolButton1", "RzToolButton2", "RzToolButton3", "RzToolButton4", "RzToolButton5"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void SignalWindowTest::waveformButtonsFormOneGroup()
{
    QFETCH(QString, pressed);
    click(toolButton(qPrintable(pressed)));
    for (const char* name : {"RzToolButton1", "RzToolButton2", "RzToolButton3", "RzToolButton4", "RzToolButton5"})
        QCOMPARE(toolButton(name)->isChecked(), pressed == QLatin1String(name));
}

void SignalWindowTest::waveformButtonsSetTheShape_data()
{
    QTest::addColumn<QString>("button");
    // 0 means no exact count is expected, only more than ten distinct values.
    QTest::addColumn<int>("distinctLevels"); // how many values a screen of the wave takes
    QTest::newRow("square") << "RzToolButton2" << 2;
    QTest::newRow("triangle") << "RzToolButton3" << 0;
    QTest::newRow("sine") << "RzToolButton4" << 0;
}

void SignalWindowTest::waveformButtonsSetTheShape()
{
    QFETCH(QString, button);
    QFETCH(int, distinctLevels);
    // Switching off first makes every row move from Off to a shape, including sine, which is
    // checked from the start.
    click(toolButton("RzToolButton1"));
    click(toolButton(qPrintable(button)));
    // Four presses: 20 ms/div, blocks of 2206. Two blocks are pulled so one full screen is
    // present.
    zoomIn(form_->SLScope1, 4); // 20 ms/div
    play(2 * 2206);
    const std::vector<float> trace = visibleTrace(form_->SLScope1->model());
    QCOMPARE(trace.size(), std::size_t(2206));
    // 1 kHz over 2206 samples is about 200 periods, so about 400 crossings.
    QVERIFY(std::abs(zeroCrossings(trace) - expectedCrossings(1000, 2206, 11025)) <= 2);

    std::vector<float> levels = trace;
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    if (distinctLevels)
        QCOMPARE(int(levels.size()), distinctLevels);
    else
        QVERIFY(levels.size() > 10);

    // Sine and triangle differ by their mean absolute value: 2/pi against 1/2 of the peak.
    double meanAbs = 0;
    for (float v : trace)
        meanAbs += std::abs(v);
    // Normalised by the 1000 mV peak: sine about 0.637, triangle 0.5, square 1.0.
    meanAbs /= trace.size() * 1000.0;
    const double expected = button == "RzToolButton4" ? 2 / M_PI : button == "RzToolButton3" ? 0.5 : 1.0;
    QVERIFY2(std::abs(meanAbs - expected) < 0.02, qPrintable(QString::number(meanAbs)));
}

void SignalWindowTest::offButtonSilencesTheOutput()
{
    play(1000);
    click(toolButton("RzToolButton1"));
    QVERIFY(!form_->rig().generator().isEnabled());
    QVERIFY(!form_->rig().player().isEnabled());
    // The block already begun plays out, so the sample count is taken only after it.
    play(111);
    const int before = form_->SLScope1->model().sampleCount();
    QCOMPARE(peak(backend_->pullOutput(5000)), 0.0);
    form_->SLScope1->refresh();
    // 5000 silent frames put nothing into the output scope's feed.
    QCOMPARE(form_->SLScope1->model().sampleCount(), before);
}

void SignalWindowTest::frequencyFieldRetunesAtOnce()
{
    form_->SpinEdit1->setValue(440);
    QCOMPARE(form_->rig().generator().frequency(), 440.0);
    // One key press raises the value by the step of 10, and the generator follows at once.
    QTest::keyClick(form_->SpinEdit1, Qt::Key_Up); // one step of 10
    QCOMPARE(form_->SpinEdit1->value(), 450);
    QCOMPARE(form_->rig().generator().frequency(), 450.0);
    play(111);
    const std::vector<int16_t> left = channel(backend_->pullOutput(11025), 2, 0);
    // 450 Hz over one second gives about 900 crossings.
    QVERIFY(std::abs(zeroCrossings(left) - 900) <= 2);
}

void SignalWindowTest::frequencyChangedWhileOffTakesEffectWithTheNextWaveform()
{
    click(toolButton("RzToolButton1"));
    // Set while the generator is off; the triangle button then starts at 2000 Hz, so about 4000
    // crossings a second.
    form_->SpinEdit1->setValue(2000);
    play(111);
    QCOMPARE(peak(backend_->pullOutput(2000)), 0.0);
    click(toolButton("RzToolButton3"));
    play(111);
    const std::vector<int16_t> left = channel(backend_->pullOutput(11025), 2, 0);
    QVERIFY(std::abs(zeroCrossings(left) - 4000) <= 2);
}

void SignalWindowTest::amplitudeFieldScalesTheScope_data()
{
    QTest::addColumn<int>("millivolts");
    QTest::addColumn<double>("scopePeak");
    QTest::addColumn<double>("outputPeak");
    QTest::newRow("1 mV") << 1 << 1.0 << 10.0;
    QTest::newRow("2500 mV") << 2500 << 2500.0 << 25000.0;
    QTest::newRow("3276 mV") << 3276 << 3276.0 << 32760.0;
    // 20000 mV clips. peak() counts -32768 as 32768, and the scope shows 32768 × 0.1 = 3276.8 mV.
    QTest::newRow("20000 mV saturates") << 20000 << 3276.8 << 32768.0; // at -32768
}

void SignalWindowTest::amplitudeFieldScalesTheScope()
{
    QFETCH(int, millivolts);
    QFETCH(double, scopePeak);
    QFETCH(double, outputPeak);
    // A square is used because every sample sits at ± the peak, so the first samples already show
    // it.
    click(toolButton("RzToolButton2")); // square: every sample at the peak
    form_->SpinEdit2->setValue(millivolts);
    // The generator's amplitude is the field's millivolts times 10.
    QCOMPARE(form_->rig().generator().amplitude(), millivolts * 10.0);
    play(111);
    QCOMPARE(peak(backend_->pullOutput(1000)), outputPeak);
    form_->SLScope1->refresh();
    QVERIFY(std::abs(peak(visibleTrace(form_->SLScope1->model())) - scopePeak) < 0.01);
}

void SignalWindowTest::zoomInWalksTheTimeBase()
{
    QStringList labels;
    QList<int> blockSizes;
    for (int press = 0; press < 7; ++press) {
        zoom(form_->SLScope1, "XAxisZoomIn");
        labels << form_->SLScope1->model().xLabel();
        blockSizes << form_->rig().generator().blockSize();
    }
    // The seventh press stays at 100 ms/div, which is the largest time base.
    QCOMPARE(labels, QStringList({"2.0 ms/div", "5.0 ms/div", "10.0 ms/div", "20.0 ms/div", "50.0 ms/div",
                                  "100.0 ms/div", "100.0 ms/div"}));
    // Each block size is one more than the whole part of 11.025 samples per ms × 10 × the ms/div
    // value. For example, 2 ms/div gives 220.5, so the block is 221.
    QCOMPARE(blockSizes, QList<int>({221, 552, 1103, 2206, 5513, 11026, 11026}));
    // The whole 100 ms/div screen fills with the tone.
    play(2 * 11026);
    QCOMPARE(visibleTrace(form_->SLScope1->model()).size(), std::size_t(11026));
}

void SignalWindowTest::zoomOutStopsAtOneMillisecond()
{
    // Zooming out at 1 ms/div leaves the time base unchanged.
    zoom(form_->SLScope1, "XAxisZoomOut");
    QCOMPARE(form_->SLScope1->model().xLabel(), QStringLiteral("1.0 ms/div"));
    zoom(form_->SLScope1, "XAxisZoomIn");
    zoom(form_->SLScope1, "XAxisZoomIn");
    zoom(form_->SLScope1, "XAxisZoomOut");
    QCOMPARE(form_->SLScope1->model().xLabel(), QStringLiteral("2.0 ms/div"));
    QCOMPARE(form_->rig().generator().blockSize(), 221);
}

void SignalWindowTest::zoomingTheInputScopeMovesOnlyItsTimeBase()
{
    zoom(form_->SLScope2, "XAxisZoomIn");
    zoom(form_->SLScope2, "XAxisZoomIn");
    QCOMPARE(form_->SLScope2->model().xLabel(), QStringLiteral("5.0 ms/div"));
    QCOMPARE(form_->SLScope1->model().xLabel(), QStringLiteral("1.0 ms/div"));
    // Both scopes set the one generator block size, and the last scope changed decides it: 5
    // ms/div gives 552.
    QCOMPARE(form_->rig().generator().blockSize(), 552); // follows the last change of either scope
    zoom(form_->SLScope1, "XAxisZoomIn");
    QCOMPARE(form_->rig().generator().blockSize(), 221);
}

void SignalWindowTest::autoScaleBoxesSwitchTheirOwnScope_data()
{
    QTest::addColumn<bool>("inputBox");
    QTest::newRow("output scope box") << false;
    QTest::newRow("input scope box") << true;
}

void SignalWindowTest::autoScaleBoxesSwitchTheirOwnScope()
{
    QFETCH(bool, inputBox);
    QCheckBox* box = inputBox ? form_->CheckBox2 : form_->CheckBox1;
    click(box);
    QVERIFY(box->isChecked());
    // Only the scope belonging to the clicked box switches auto-scale; the other stays off.
    QCOMPARE(form_->SLScope2->model().yAutoScale(), inputBox);
    QCOMPARE(form_->SLScope1->model().yAutoScale(), !inputBox);
    click(box);
    QVERIFY(!form_->SLScope1->model().yAutoScale());
    QVERIFY(!form_->SLScope2->model().yAutoScale());
}

void SignalWindowTest::cancellingTheWavDialogLeavesNothingPlaying()
{
    play(500);
    // An empty file name makes the scripted open dialog act as cancelled.
    prompts_->fileToPlay.clear();
    click(toolButton("RzToolButton5"));
    QCOMPARE(prompts_->openDialogs, 1);
    // The play button stays checked even so, but neither the generator nor the player is left
    // running, so the output is silent.
    QVERIFY(toolButton("RzToolButton5")->isChecked());
    QVERIFY(!form_->rig().generator().isEnabled());
    QVERIFY(!form_->rig().player().isEnabled());
    play(111);
    QCOMPARE(peak(backend_->pullOutput(3000)), 0.0);
}

void SignalWindowTest::playButtonPlaysTheChosenFile()
{
    const QString file = dir_->filePath(QStringLiteral("tone.wav"));
    // A one-second mono file at 22050 Hz, a different rate from the 11025 Hz output.
    QVERIFY(writeWav(file, 22050, 1, sineFrames(300, 22050, 1, 22050, 6000)));
    prompts_->fileToPlay = file;
    click(toolButton("RzToolButton5"));
    QVERIFY(form_->rig().player().isEnabled());
    play(111);
    const std::vector<int16_t> left = channel(backend_->pullOutput(4 * 11025), 2, 0);
    // Looped: four seconds of a one-second file keep the tone going.
    QVERIFY(std::abs(zeroCrossings(left) - 2400) <= 8);
    QVERIFY(prompts_->errors.isEmpty());

    click(toolButton("RzToolButton4")); // back to the generator
    QVERIFY(!form_->rig().player().isEnabled());
    QVERIFY(form_->rig().generator().isEnabled());
}

void SignalWindowTest::anUnplayableFileIsReported()
{
    const QString file = dir_->filePath(QStringLiteral("broken.wav"));
    QFile broken(file);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Written as a malformed file that cannot be played.
    broken.write("RIFF....WAVEjunk");
    broken.close();
    prompts_->fileToPlay = file;
    click(toolButton("RzToolButton5"));
    QCOMPARE(prompts_->errors.size(), 1);
    // The message names the file by its name only, in quotes.
    QVERIFY(prompts_->errors.first().startsWith(QStringLiteral("Cannot play \"broken.wav\"")));
    QVERIFY(!form_->rig().player().isEnabled());
}

void SignalWindowTest::recordWritesTheCapturedInput()
{
    const QString file = dir_->filePath(QStringLiteral("take.wav"));
    prompts_->recordingFile = file;
    click(form_->VrPowerButton1);
    QVERIFY(form_->VrPowerButton1->isChecked());
    QVERIFY(form_->rig().isRecording());
    QVERIFY(backend_->isCaptureRunning());
    // No device was chosen, so recording uses the first one listed, id 3.
    QCOMPARE(backend_->captureDeviceInUse(), 3);

    // One second of interleaved stereo input at 500 peak.
    const std::vector<int16_t> input = sineFrames(250, 11025, 2, 11025, 500);
    QVERIFY(backend_->pushCapture(input.data(), 11025));
    zoomIn(form_->SLScope2, 6); // 100 ms/div
    form_->SLScope2->refresh();
    const std::vector<float> trace = visibleTrace(form_->SLScope2->model());
    // 11025 pushed samples are fewer than the 11026 a 100 ms/div screen holds, so all of them
    // appear. The peak stays 500 because the input scope is unscaled.
    QCOMPARE(trace.size(), std::size_t(11025));
    QCOMPARE(peak(trace), 500.0);

    click(form_->VrPowerButton1);
    QVERIFY(!form_->rig().isRecording());
    QVERIFY(!backend_->isCaptureRunning());
    WavContents recorded;
    QVERIFY(readWav(file, &recorded));
    // Stopping the recording finishes the file, which must hold exactly the interleaved samples
    // pushed in.
    QCOMPARE(recorded.samples, input);
}

void SignalWindowTest::cancellingTheRecordDialogTurnsRecordOff()
{
    // An empty name makes the scripted save dialog act as cancelled.
    prompts_->recordingFile.clear();
    click(form_->VrPowerButton1);
    QCOMPARE(prompts_->saveDialogs, 1);
    QVERIFY(!form_->rig().isRecording());
    QVERIFY(!form_->VrPowerButton1->isChecked());
    QVERIFY(!backend_->isCaptureRunning());
}

void SignalWindowTest::recordWithoutAnInputDeviceIsReported()
{
    const QString file = dir_->filePath(QStringLiteral("none.wav"));
    prompts_->recordingFile = file;
    backend_->failNextCaptureStart(QStringLiteral("No sound input device was found to record from."));
    click(form_->VrPowerButton1);
    QCOMPARE(prompts_->errors, QStringList{QStringLiteral("No sound input device was found to record from.")});
    QVERIFY(!form_->VrPowerButton1->isChecked());
    QVERIFY(!form_->rig().isRecording());
    // A failed capture start leaves no file behind.
    QVERIFY(!QFile::exists(file));
}

void SignalWindowTest::selectDeviceChoosesTheCaptureDevice()
{
    prompts_->captureDevice = 7;
    click(form_->Button1);
    QCOMPARE(prompts_->offeredDevices.size(), 2);
    QCOMPARE(prompts_->offeredDevices[1].name, QStringLiteral("USB Microphone"));
    QCOMPARE(form_->rig().captureDevice(), 7);
    // Choosing a device only stores it; capture starts only when recording does.
    QVERIFY(!backend_->isCaptureRunning()); // choosing does not start capture

    prompts_->recordingFile = dir_->filePath(QStringLiteral("usb.wav"));
    click(form_->VrPowerButton1);
    QCOMPARE(backend_->captureDeviceInUse(), 7);

    // Changing the device while recording moves capture over without ending the recording.
    prompts_->captureDevice = 3; // while recording: capture moves over
    click(form_->Button1);
    QCOMPARE(backend_->captureDeviceInUse(), 3);
    QVERIFY(form_->rig().isRecording());

    // An empty choice means cancel, and the device chosen before stays.
    prompts_->captureDevice.reset(); // cancelled
    click(form_->Button1);
    QCOMPARE(form_->rig().captureDevice(), 3);
}

void SignalWindowTest::noSoundDeviceIsReported()
{
    // The window is rebuilt so the failure injected next hits the output start made while the
    // window is set up.
    form_.reset();
    backend_->failNextOutputStart(QStringLiteral("No sound output device was found."));
    form_ = std::make_unique<TForm1>(*backend_, *prompts_);
    form_->show();
    // QTRY_COMPARE keeps polling until the error appears or the timeout ends.
    QTRY_COMPARE(prompts_->errors, QStringList{QStringLiteral("No sound output device was found.")});
    QVERIFY(toolButton("RzToolButton4")->isChecked()); // the window still works
}

void SignalWindowTest::anErrorInAHandlerIsReportedAndEndsOnlyThatHandler_data()
{
    QTest::addColumn<bool>("record"); // else play a file
    QTest::newRow("play") << false;
    QTest::newRow("record") << true;
}

void SignalWindowTest::anErrorInAHandlerIsReportedAndEndsOnlyThatHandler()
{
    QFETCH(bool, record);
    // Makes the scripted file dialog fail with this message, for both the open and the save
    // dialog.
    prompts_->fileDialogFailure = QStringLiteral("The dialog cannot be shown.");
    click(record ? static_cast<QAbstractButton*>(form_->VrPowerButton1) : toolButton("RzToolButton5"));
    QCOMPARE(prompts_->errors, QStringList{QStringLiteral("The dialog cannot be shown.")});
    QVERIFY(!form_->rig().isRecording());
    // The failed handler leaves neither a recording nor a checked Record button behind.
    QVERIFY(!form_->VrPowerButton1->isChecked());

    // The window goes on working.
    click(toolButton("RzToolButton2"));
    QVERIFY(form_->rig().generator().isEnabled());
    QCOMPARE(form_->rig().generator().waveform(), Waveform::Square);
}

void SignalWindowTest::mouseDragZoomsAndDoubleClickRestores()
{
    ScopePlot* plot = form_->SLScope1->plot();
    const QRect area = plot->plotRect();
    // Dragging from a quarter of the way into the plot to its middle. At home the x range is 0 to
    // 110 and the y range is -1000 to 1000, so x covers 27.5 to 55 and y covers 500 down to 0.
    const QPoint from(area.left() + area.width() / 4, area.top() + area.height() / 4);
    const QPoint to(area.left() + area.width() / 2, area.top() + area.height() / 2);
    QTest::mousePress(plot, Qt::LeftButton, {}, from);
    QTest::mouseMove(plot, to);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, to);

    const ScopeModel& scope = form_->SLScope1->model();
    QVERIFY(scope.isZoomed());
    // The tolerances absorb the rounding from pixel positions to axis values.
    QVERIFY(std::abs(scope.xRange().min - 27.5) < 1.5);
    QVERIFY(std::abs(scope.xRange().max - 55.0) < 1.5);
    QVERIFY(std::abs(scope.yRange().max - 500.0) < 20);
    QVERIFY(std::abs(scope.yRange().min - 0.0) < 20);

    QTest::mouseDClick(plot, Qt::LeftButton, {}, to);
    QVERIFY(!scope.isZoomed());
    // A double click returns to the home x range of 0 to 110.
    QCOMPARE(scope.xRange().max, 110.0);
}

void SignalWindowTest::yLabelsShowWhole_data()
{
    QTest::addColumn<bool>("inputScope");
    QTest::addColumn<float>("traceAmplitude"); // 0: no trace, the home range
    QTest::addColumn<QString>("widestLabel");
    QTest::newRow("home range") << false << 0.0f << QStringLiteral("-1000");
    // With auto-scale on, the range grows to fit the trace, so larger amplitudes give wider labels
    // such as "-10000" and "-20000".
    QTest::newRow("five digits") << true << 12000.0f << QStringLiteral("-10000");
    QTest::newRow("full scale") << true << 32767.0f << QStringLiteral("-20000");
}

void SignalWindowTest::yLabelsShowWhole()
{
    QFETCH(bool, inputScope);
    QFETCH(float, traceAmplitude);
    QFETCH(QString, widestLabel);
    ScopeView* scope = inputScope ? form_->SLScope2 : form_->SLScope1;
    if (traceAmplitude > 0) {
        click(inputScope ? form_->CheckBox2 : form_->CheckBox1);
        const std::vector<float> trace{traceAmplitude, -traceAmplitude, traceAmplitude, -traceAmplitude};
        // Four samples alternating between ±amplitude; redraw() then recomputes the axis labels.
        scope->model().append(trace.data(), int(trace.size()));
        scope->redraw();
    }

    ScopePlot* plot = scope->plot();
    const QVector<ScopePlot::TickLabel> labels = plot->yTickLabels();
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [&](const ScopePlot::TickLabel& label) { return label.text == widestLabel; }));
    // Right-aligned in its box, a label wider than the box would lose its sign.
    for (const ScopePlot::TickLabel& label : labels) {
        QVERIFY2(label.rect.width() >= plot->fontMetrics().horizontalAdvance(label.text), qPrintable(label.text));
        // Each label must lie inside the widget and end left of the plot area.
        QVERIFY(label.rect.left() > 0);
        QVERIFY(label.rect.right() < plot->plotRect().left());
    }
}

QTEST_MAIN(SignalWindowTest)
#include "tst_signal_window.moc"
