#pragma once

#include "SignalRig.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QSplitter;
class QToolButton;

namespace tonescope {

class PowerButton;
class ScopeView;
class UiPrompts;

// The "Signal Generator/Monitor" window: generator controls and the record
// switch on the right, the output and input scopes on the left. Its handlers
// only switch components and change settings of the signal rig.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(SoundBackend& backend, UiPrompts& prompts, QWidget* parent = nullptr);
    ~TForm1() override;

    SignalRig& rig() { return rig_; }

    // Scope area
    QWidget* Panel1;
    QSplitter* AdvSplitter1;
    QSplitter* AdvSplitter2;
    ScopeView* SLScope1;
    ScopeView* SLScope2;

    // Control panel
    QWidget* AdvPanel1;
    QLabel* Label3;
    QButtonGroup* WaveformGroup;
    QToolButton* RzToolButton1;
    QToolButton* RzToolButton2;
    QToolButton* RzToolButton3;
    QToolButton* RzToolButton4;
    QToolButton* RzToolButton5;
    QSpinBox* SpinEdit1;
    QSpinBox* SpinEdit2;
    QCheckBox* CheckBox1;
    QLabel* Label6;
    PowerButton* VrPowerButton1;
    QCheckBox* CheckBox2;
    QPushButton* Button1;

    static constexpr int kControlPanelWidth = 185;
    static constexpr int kOutputScopeHeight = 230;

private:
    void buildControls();
    void buildLayout();
    void connectHandlers();

    void FormCreate();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RzToolButton1Click();
    void RzToolButton5Click();
    void SpinEdit1Change();
    void SpinEdit2Change();
    void CheckBox1Click();
    void CheckBox2Click();
    static QString SLScope1XAxisCustomLabel(double tick);
    static QString SLScope2XAxisCustomLabel(double tick);
    void SLScope1XAxisToolBarButtonsZoomInClick();
    void SLScope1XAxisToolBarButtonsZoomOutClick();
    void SLScope2XAxisToolBarButtonsZoomInClick();
    void SLScope2XAxisToolBarButtonsZoomOutClick();
    void VrPowerButton1Click();
    void Button1Click();

    // Runs a handler so that an error it raises ends that handler with a
    // message, never the program.
    using Handler = void (TForm1::*)();
    std::function<void()> guarded(Handler handler);

    // Sets a scope's time base; the generator's block size follows the last change.
    void setScopeTimeBase(ScopeView* scope, int msPerDiv);
    void zoomScope(ScopeView* scope, int (*nextStep)(int));
    void reportError(const QString& message);

    SignalRig rig_;
    UiPrompts& prompts_;
};

} // namespace tonescope
