/*
 * Builds the signal generator/monitor window and forwards its controls to the SignalRig it owns.
 * The constructor creates the widgets, lays them out, runs FormCreate to push the start values
 * into the rig and start output, and connects signals only after that. Every connected handler
 * runs through guarded, which turns a thrown std::exception into an error box and resyncs the
 * record switch with the rig. File, device and error prompts go through the UiPrompts interface,
 * so a test can answer them in place of a user.
 */
#include "Unit1.h"

#include "PowerButton.h"
#include "ScopePlot.h"
#include "ScopeTimeBase.h"
#include "ScopeView.h"
#include "UiPrompts.h"
#include "WaveIcons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace tonescope {

namespace {

// Checkable so the exclusive group can keep exactly one pressed; auto-raise draws a frame only on
// the pressed or hovered button.
QToolButton* makeToolButton(const char* name, WaveIcon icon, const QString& hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(makeWaveIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(hint);
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

// Both spin boxes share range 1..20000, step 10 and start value 1000; FormCreate reads that 1000
// as the first frequency in Hz and amplitude in mV.
QSpinBox* makeSpinEdit(const char* name, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(1, 20000);
    spin->setSingleStep(10);
    spin->setValue(1000);
    return spin;
}

// Starts from the label's own font, so headings keep the platform size and only gain bold.
QLabel* makeHeading(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TForm1::TForm1(SoundBackend& backend, UiPrompts& prompts, QWidget* parent)
    : QWidget(parent)
    , rig_(backend)
    , prompts_(prompts)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Signal Generator/Monitor"));
    buildControls();
    buildLayout();
    // FormCreate reads the spin boxes and uses both scopes, so it must follow buildControls;
    // connecting last keeps this setup from running through the handlers.
    FormCreate();
    connectHandlers();
}

TForm1::~TForm1() = default;

void TForm1::buildControls()
{
    // Created without a parent; they are adopted when buildLayout adds them to the splitter, which
    // ends up owned by the form.
    SLScope1 = new ScopeView(QStringLiteral("Output Signal"));
    SLScope1->setObjectName(QStringLiteral("SLScope1"));
    SLScope2 = new ScopeView(QStringLiteral("Input Signal"));
    SLScope2->setObjectName(QStringLiteral("SLScope2"));

    AdvPanel1 = new QWidget;
    AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
    Label3 = makeHeading("Label3", QStringLiteral("Signal Generator"), AdvPanel1);
    RzToolButton1 = makeToolButton("RzToolButton1", WaveIcon::Off, QStringLiteral("Signal Gen OFF"), AdvPanel1);
    RzToolButton2 = makeToolButton("RzToolButton2", WaveIcon::Square, QStringLiteral("Square wave"), AdvPanel1);
    RzToolButton3 = makeToolButton("RzToolButton3", WaveIcon::Triangle, QStringLiteral("Triangle wave"), AdvPanel1);
    RzToolButton4 = makeToolButton("RzToolButton4", WaveIcon::Sine, QStringLiteral("Sine wave"), AdvPanel1);
    // Its hint is the off button's: pressing it switches the generator off first.
    RzToolButton5 = makeToolButton("RzToolButton5", WaveIcon::PlayFile, QStringLiteral("Signal Gen OFF"), AdvPanel1);
    // Exclusive: checking one button unchecks the rest, so the pressed button always shows the
    // active source. Parented to the form, so it is deleted with it.
    WaveformGroup = new QButtonGroup(this);
    WaveformGroup->setExclusive(true);
    for (QToolButton* button : {RzToolButton1, RzToolButton2, RzToolButton3, RzToolButton4, RzToolButton5})
        WaveformGroup->addButton(button);
    // Sine starts pressed to match the waveform FormCreate selects.
    RzToolButton4->setChecked(true);

    SpinEdit1 = makeSpinEdit("SpinEdit1", AdvPanel1);
    SpinEdit2 = makeSpinEdit("SpinEdit2", AdvPanel1);

    CheckBox1 = new QCheckBox(QStringLiteral("Auto Scale Y"), AdvPanel1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label6 = makeHeading("Label6", QStringLiteral("Signal Monitor"), AdvPanel1);
    VrPowerButton1 = new PowerButton(QStringLiteral("Record"), AdvPanel1);
    VrPowerButton1->setObjectName(QStringLiteral("VrPowerButton1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Auto Scale Y"), AdvPanel1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    Button1 = new QPushButton(QStringLiteral("Select Device"), AdvPanel1);
    Button1->setObjectName(QStringLiteral("Button1"));
}

void TForm1::buildLayout()
{
    auto* waveButtons = new QHBoxLayout;
    waveButtons->setSpacing(1);
    for (QToolButton* button : {RzToolButton1, RzToolButton2, RzToolButton3, RzToolButton4, RzToolButton5})
        waveButtons->addWidget(button);
    waveButtons->addStretch();

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Frequency:"), AdvPanel1), 0, 0);
    fields->addWidget(SpinEdit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("HZ"), AdvPanel1), 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Amplitude:"), AdvPanel1), 1, 0);
    fields->addWidget(SpinEdit2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("mV"), AdvPanel1), 1, 2);
    fields->setColumnStretch(1, 1);

    auto* panel = new QVBoxLayout(AdvPanel1);
    panel->setContentsMargins(8, 8, 8, 8);
    panel->addWidget(Label3);
    panel->addLayout(waveButtons);
    panel->addLayout(fields);
    panel->addWidget(CheckBox1);
    panel->addSpacing(16);
    panel->addWidget(Label6);
    panel->addWidget(VrPowerButton1);
    panel->addWidget(CheckBox2);
    panel->addWidget(Button1);
    panel->addStretch();
    // Keeps the controls readable when the horizontal splitter is dragged toward them.
    AdvPanel1->setMinimumWidth(kControlPanelWidth);

    AdvSplitter2 = new QSplitter(Qt::Vertical);
    AdvSplitter2->setObjectName(QStringLiteral("AdvSplitter2"));
    AdvSplitter2->addWidget(SLScope1);
    AdvSplitter2->addWidget(SLScope2);
    // Both scopes start at kOutputScopeHeight; extra height from resizing goes only to the input
    // scope.
    AdvSplitter2->setStretchFactor(1, 1);
    AdvSplitter2->setSizes({kOutputScopeHeight, kOutputScopeHeight});

    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* scopeArea = new QVBoxLayout(Panel1);
    scopeArea->setContentsMargins(0, 0, 0, 0);
    scopeArea->addWidget(AdvSplitter2);

    AdvSplitter1 = new QSplitter(Qt::Horizontal);
    AdvSplitter1->setObjectName(QStringLiteral("AdvSplitter1"));
    AdvSplitter1->addWidget(Panel1);
    AdvSplitter1->addWidget(AdvPanel1);
    // Only the scope area grows with the window; the control panel keeps its width. Initial sizes
    // 640 + 185 = 825 fill most of the 840 px window width.
    AdvSplitter1->setStretchFactor(0, 1);
    AdvSplitter1->setStretchFactor(1, 0);
    AdvSplitter1->setSizes({640, kControlPanelWidth});

    // Installing the layout on this reparents the whole splitter tree to the form, giving it
    // ownership of every widget built without a parent.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AdvSplitter1);
    resize(840, 520);
}

void TForm1::connectHandlers()
{
    // The names cross over: RzToolButton4 (sine) drives RadioButton1Click, RzToolButton3
    // (triangle) RadioButton2Click, RzToolButton2 (square) RadioButton3Click.
    connect(RzToolButton4, &QToolButton::clicked, this, guarded(&TForm1::RadioButton1Click));
    connect(RzToolButton3, &QToolButton::clicked, this, guarded(&TForm1::RadioButton2Click));
    connect(RzToolButton2, &QToolButton::clicked, this, guarded(&TForm1::RadioButton3Click));
    connect(RzToolButton1, &QToolButton::clicked, this, guarded(&TForm1::RzToolButton1Click));
    connect(RzToolButton5, &QToolButton::clicked, this, guarded(&TForm1::RzToolButton5Click));
    // qOverload selects the int signal; each arrow step emits one change, so the rig follows the
    // box value by value.
    connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, guarded(&TForm1::SpinEdit1Change));
    connect(SpinEdit2, qOverload<int>(&QSpinBox::valueChanged), this, guarded(&TForm1::SpinEdit2Change));
    connect(CheckBox1, &QCheckBox::clicked, this, guarded(&TForm1::CheckBox1Click));
    connect(CheckBox2, &QCheckBox::clicked, this, guarded(&TForm1::CheckBox2Click));
    connect(SLScope1, &ScopeView::xZoomInClicked, this, guarded(&TForm1::SLScope1XAxisToolBarButtonsZoomInClick));
    connect(SLScope1, &ScopeView::xZoomOutClicked, this, guarded(&TForm1::SLScope1XAxisToolBarButtonsZoomOutClick));
    connect(SLScope2, &ScopeView::xZoomInClicked, this, guarded(&TForm1::SLScope2XAxisToolBarButtonsZoomInClick));
    connect(SLScope2, &ScopeView::xZoomOutClicked, this, guarded(&TForm1::SLScope2XAxisToolBarButtonsZoomOutClick));
    connect(VrPowerButton1, &PowerButton::clicked, this, guarded(&TForm1::VrPowerButton1Click));
    connect(Button1, &QPushButton::clicked, this, guarded(&TForm1::Button1Click));
    // Label providers are plain static functions and are not wrapped by guarded.
    SLScope1->plot()->setXTickLabelProvider(&TForm1::SLScope1XAxisCustomLabel);
    SLScope2->plot()->setXTickLabelProvider(&TForm1::SLScope2XAxisCustomLabel);
}

// Captures this and the member pointer; only std::exception is caught, anything else propagates
// past the handler.
std::function<void()> TForm1::guarded(Handler handler)
{
    return [this, handler] {
        try {
            (this->*handler)();
        } catch (const std::exception& error) {
            // The switch shows what the recorder does, also when a handler stopped halfway.
            VrPowerButton1->setChecked(rig_.isRecording());
            // what() is a narrow string, decoded here with the local 8-bit encoding.
            reportError(QString::fromLocal8Bit(error.what()));
        }
    };
}

void TForm1::FormCreate()
{
    // Applies the defaults directly rather than through the spin box handlers, which are not
    // connected yet.
    SignalGenerator& generator = rig_.generator();
    generator.setWaveform(Waveform::Sine);
    generator.setFrequency(SpinEdit1->value());
    rig_.setAmplitudeMillivolts(SpinEdit2->value());
    // Called directly, outside guarded, so an exception here reaches the constructor's caller.
    RadioButton1Click();
    // Both scopes start at 1 ms/div; since setScopeTimeBase also sets the generator's block size,
    // the second call decides the starting block size.
    setScopeTimeBase(SLScope1, 1);
    setScopeTimeBase(SLScope2, 1);

    SLScope1->setFeed(&rig_.outputScopeFeed());
    SLScope2->setFeed(&rig_.inputScopeFeed());
    // An empty string means output started; anything else is the message to show.
    const QString error = rig_.startOutput();
    if (!error.isEmpty()) // after the window is up, so the message has a parent to sit on
        QTimer::singleShot(0, this, [this, error] { reportError(error); });
}

void TForm1::RadioButton1Click() { rig_.playWaveform(Waveform::Sine); }
void TForm1::RadioButton2Click() { rig_.playWaveform(Waveform::Triangle); }
void TForm1::RadioButton3Click() { rig_.playWaveform(Waveform::Square); }
void TForm1::RzToolButton1Click() { rig_.switchOff(); }

// The generator is switched off before the file dialog opens, so it stays off even when the user
// cancels; an empty name means cancel.
void TForm1::RzToolButton5Click()
{
    rig_.switchGeneratorOff();
    const QString fileName = prompts_.chooseFileToPlay(this);
    if (fileName.isEmpty())
        return;
    // Like startOutput, playFile reports failure as non-empty text rather than by throwing.
    const QString error = rig_.playFile(fileName);
    if (!error.isEmpty())
        reportError(error);
}

void TForm1::SpinEdit1Change() { rig_.generator().setFrequency(SpinEdit1->value()); }
void TForm1::SpinEdit2Change() { rig_.setAmplitudeMillivolts(SpinEdit2->value()); }
// Redraws at once so the new Y scaling shows without waiting for fresh data.
void TForm1::CheckBox1Click()
{
    SLScope1->model().setYAutoScale(CheckBox1->isChecked());
    SLScope1->redraw();
}

void TForm1::CheckBox2Click()
{
    SLScope2->model().setYAutoScale(CheckBox2->isChecked());
    SLScope2->redraw();
}

// The X axes show no numbers, only their ms/div label.
QString TForm1::SLScope1XAxisCustomLabel(double) { return {}; }
QString TForm1::SLScope2XAxisCustomLabel(double) { return {}; }

// Each zoom passes the step function to zoomScope; the scope's current ms/div is read back there,
// so the two scopes zoom independently.
void TForm1::SLScope1XAxisToolBarButtonsZoomInClick() { zoomScope(SLScope1, &zoomedInMsPerDiv); }
void TForm1::SLScope1XAxisToolBarButtonsZoomOutClick() { zoomScope(SLScope1, &zoomedOutMsPerDiv); }
void TForm1::SLScope2XAxisToolBarButtonsZoomInClick() { zoomScope(SLScope2, &zoomedInMsPerDiv); }
void TForm1::SLScope2XAxisToolBarButtonsZoomOutClick() { zoomScope(SLScope2, &zoomedOutMsPerDiv); }

// clicked arrives after the switch has toggled, so an unchecked switch means the user just turned
// recording off.
void TForm1::VrPowerButton1Click()
{
    if (!VrPowerButton1->isChecked()) {
        rig_.stopRecording();
        return;
    }
    // An empty name means the save dialog was cancelled: no recording is attempted, but the switch
    // is still reset below.
    const QString fileName = prompts_.chooseRecordingFile(this);
    QString error;
    if (!fileName.isEmpty())
        error = rig_.startRecording(fileName);
    if (fileName.isEmpty() || !error.isEmpty()) {
        // The switch shows what the recorder does: off unless it really records.
        rig_.stopRecording();
        VrPowerButton1->setChecked(false);
    }
    // Reported after the switch was reset, so the box appears over a switch that already matches
    // the recorder.
    if (!error.isEmpty())
        reportError(error);
}

// Cancel leaves the current device untouched. On failure the switch is read back from
// rig_.isRecording() instead of being assumed unchanged.
void TForm1::Button1Click()
{
    const std::optional<int> device =
        prompts_.chooseCaptureDevice(this, rig_.captureDevices(), rig_.captureDevice());
    if (!device)
        return;
    const QString error = rig_.setCaptureDevice(*device);
    if (!error.isEmpty()) {
        VrPowerButton1->setChecked(rig_.isRecording());
        reportError(error);
    }
}

// msPerDiv is narrowed to uint8_t, so values must stay within 0..255; the block size
// SetScopeTimeBase returns, derived from the generator's sample rate, goes to the shared
// generator.
void TForm1::setScopeTimeBase(ScopeView* scope, int msPerDiv)
{
    const int blockSize = SetScopeTimeBase(scope->model(), rig_.generator().format().sampleRate,
                                           static_cast<uint8_t>(msPerDiv));
    rig_.generator().setBlockSize(blockSize);
    scope->redraw();
}

// The current ms/div is derived from the scope's model and sample rate rather than stored, and
// nextStep maps it to the next zoom step.
void TForm1::zoomScope(ScopeView* scope, int (*nextStep)(int))
{
    const int current = GetScopeMsPerDiv(scope->model(), rig_.generator().format().sampleRate);
    setScopeTimeBase(scope, nextStep(current));
}

// Every error goes through prompts_, so a test replacing the prompts sees each message.
void TForm1::reportError(const QString& message)
{
    prompts_.showError(this, message);
}

} // namespace tonescope
