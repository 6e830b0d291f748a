// The Settings and View commands of the main window. Each project setting is
// a menu item whose check is the state, mirrored by a control on the ribbon's
// Settings page, and written to project.ini the moment it changes.
#include "Command.h"
#include "ImageCanvas.h"
#include "PWmain.h"
#include "Project.h"
#include "ProjectLists.h"
#include "ProjectSettings.h"
#include "UserDialogs.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

namespace pw {
namespace {

// The spin edits of the panels whose step follows the snap, by direction.
const char *const HorizontalSpins[] = {"apx", "apw", "ipx", "actx"};
const char *const VerticalSpins[] = {"apy", "aph", "ipy", "acty"};

} // namespace

void TFPWmain::bindSettingsCommands()
{
    const auto bind = [this](const char *name, void (TFPWmain::*handler)()) {
        connectCommand(action(QString::fromLatin1(name)), this, handler);
    };
    bind("Pixels1", &TFPWmain::Pixels1Click);
    bind("Horizontal1", &TFPWmain::Horizontal1Click);
    bind("Vertical1", &TFPWmain::Vertical1Click);
    bind("Horizontal2", &TFPWmain::Horizontal2Click);
    bind("Vertical2", &TFPWmain::Vertical2Click);
    bind("FastVerticalDraw1", &TFPWmain::FastVerticalDraw1Click);
    bind("DebounceTouches1", &TFPWmain::DebounceTouches1Click);
    bind("ZoomIn1", &TFPWmain::ZoomIn1Click);
    bind("ZoomOut1", &TFPWmain::ZoomOut1Click);
    bind("Zoom1", &TFPWmain::Zoom1Click);
    bind("ShowAreas1", &TFPWmain::ShowAreas1Click);
    bind("SelectAreas1", &TFPWmain::SelectAreas1Click);
    bind("SelectImages1", &TFPWmain::SelectImages1Click);
    for (int n = 1; n <= 10; ++n) {
        QAction *item = action(QStringLiteral("TC%1").arg(n));
        connect(item, &QAction::triggered, this, [this, item] { runCommand([&] { TouchCount1Click(item); }); });
    }
    for (const char *name : {"ImageEditMode", "WindowEditMode"}) {
        QAction *item = action(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, [this, item] { runCommand([&] { EditModeClick(item); }); });
    }

    // A user's click on a ribbon control runs its menu item; checks set from
    // code emit no click, so they run nothing.
    connect(PixelsBtn, &QToolButton::clicked, action(QStringLiteral("Pixels1")), &QAction::trigger);
    const std::pair<QCheckBox *, const char *> mirrors[] = {
        {SnapHorizontalCheck, "Horizontal1"},        {SnapVerticalCheck, "Vertical1"},
        {OrientationHorizontalCheck, "Horizontal2"}, {OrientationVerticalCheck, "Vertical2"},
        {FastVerticalDrawCheckBox, "FastVerticalDraw1"}, {DebounceTouchesCheckBox, "DebounceTouches1"},
    };
    for (const auto &[box, item] : mirrors)
        connect(box, &QCheckBox::clicked, action(QString::fromLatin1(item)), &QAction::trigger);
    connect(TouchCountSpinEdit, &QSpinBox::valueChanged, this,
            [this] { runCommand([this] { TouchCountSpinEditChange(); }); });
}

// ---- Filling the controls when a project opens -----------------------------

void TFPWmain::LoadSettingsControls()
{
    SnapStep = ReadSnapPixels();
    action(QStringLiteral("Pixels1"))->setText(QStringLiteral("Pixels - ") + QString::number(SnapStep));
    action(QStringLiteral("Horizontal1"))->setChecked(ReadSnapHorizontal());
    action(QStringLiteral("Vertical1"))->setChecked(ReadSnapVertical());
    PixelsBtn->setText(action(QStringLiteral("Pixels1"))->text());
    SnapHorizontalCheck->setChecked(action(QStringLiteral("Horizontal1"))->isChecked());
    SnapVerticalCheck->setChecked(action(QStringLiteral("Vertical1"))->isChecked());

    QAction *horizontal = action(QStringLiteral("Horizontal2"));
    QAction *vertical = action(QStringLiteral("Vertical2"));
    vertical->setChecked(ReadOrientationVertical());
    horizontal->setChecked(ReadOrientationHorizontal());
    action(QStringLiteral("FastVerticalDraw1"))->setChecked(ReadFastDraw());
    OrientationHorizontalCheck->setChecked(horizontal->isChecked());
    OrientationVerticalCheck->setChecked(vertical->isChecked());
    FastVerticalDrawCheckBox->setChecked(action(QStringLiteral("FastVerticalDraw1"))->isChecked());
    // Exactly one orientation: neither becomes Horizontal, both keep Vertical.
    if (vertical->isChecked() == horizontal->isChecked()) {
        horizontal->setChecked(!horizontal->isChecked());
        Horizontal2Click();
    }
    showOrientationExtras();

    action(QStringLiteral("DebounceTouches1"))->setChecked(ReadDebounce());
    {
        const QSignalBlocker quiet(TouchCountSpinEdit);
        TouchCountSpinEdit->setValue(ReadTouchCount());
    }
    DebounceTouchesCheckBox->setChecked(action(QStringLiteral("DebounceTouches1"))->isChecked());
    if (DebounceTouchesCheckBox->isChecked()) {
        action(QStringLiteral("TouchCount1"))->setVisible(true);
        TouchCountSpinEdit->setVisible(true);
        CheckTouchCountItem(TouchCountSpinEdit->value());
    }
    SetSpinIncrements();
}

void TFPWmain::SetSpinIncrements()
{
    const int horizontal = action(QStringLiteral("Horizontal1"))->isChecked() ? SnapStep : 1;
    const int vertical = action(QStringLiteral("Vertical1"))->isChecked() ? SnapStep : 1;
    for (const char *name : HorizontalSpins)
        if (auto *spin = findChild<QSpinBox *>(QString::fromLatin1(name)))
            spin->setSingleStep(horizontal);
    for (const char *name : VerticalSpins)
        if (auto *spin = findChild<QSpinBox *>(QString::fromLatin1(name)))
            spin->setSingleStep(vertical);
}

// "Fast Vertical Draw" is offered only while the orientation is Vertical.
void TFPWmain::showOrientationExtras()
{
    const bool vertical = action(QStringLiteral("Vertical2"))->isChecked();
    action(QStringLiteral("FastVerticalDraw1"))->setVisible(vertical);
    FastVerticalDrawCheckBox->setVisible(vertical);
}

// ---- Snap to grid ------------------------------------------------------------

void TFPWmain::Pixels1Click()
{
    HideFloatingRibbon();
    const QString caption = action(QStringLiteral("Pixels1"))->text();
    const qsizetype dash = caption.indexOf(u'-');
    const QString current = dash < 0 ? QString() : caption.mid(dash + 2);
    QString answer = current;
    if (!dialogs().input(QStringLiteral("Snap To Grid"), QStringLiteral("Pixels:"), answer) || answer == current)
        return;
    bool number = false;
    const int pixels = answer.trimmed().toInt(&number);
    // The step divides positions: anything but a whole number of 1 or more is ignored.
    if (!number || pixels < 1)
        return;
    action(QStringLiteral("Pixels1"))->setText(QStringLiteral("Pixels - ") + QString::number(pixels));
    PixelsBtn->setText(action(QStringLiteral("Pixels1"))->text());
    WriteSnapPixels(pixels);
    SnapStep = pixels;
    SetSpinIncrements();
}

// The menu item toggles itself when triggered; the handlers take its new check.
void TFPWmain::Horizontal1Click()
{
    const bool on = action(QStringLiteral("Horizontal1"))->isChecked();
    SnapHorizontalCheck->setChecked(on);
    WriteSnapHorizontal(on);
    SetSpinIncrements();
}

void TFPWmain::Vertical1Click()
{
    const bool on = action(QStringLiteral("Vertical1"))->isChecked();
    SnapVerticalCheck->setChecked(on);
    WriteSnapVertical(on);
    SetSpinIncrements();
}

// ---- Orientation -----------------------------------------------------------

void TFPWmain::Horizontal2Click()
{
    QAction *horizontal = action(QStringLiteral("Horizontal2"));
    OrientationHorizontalCheck->setChecked(horizontal->isChecked());
    WriteOrientationHorizontal(horizontal->isChecked());
    // Every use switches the orientation: the other item follows once.
    if (horizontal->isChecked() == action(QStringLiteral("Vertical2"))->isChecked())
        action(QStringLiteral("Vertical2"))->trigger();
}

void TFPWmain::Vertical2Click()
{
    QAction *vertical = action(QStringLiteral("Vertical2"));
    OrientationVerticalCheck->setChecked(vertical->isChecked());
    WriteOrientationVertical(vertical->isChecked());
    showOrientationExtras();
    if (vertical->isChecked() == action(QStringLiteral("Horizontal2"))->isChecked())
        action(QStringLiteral("Horizontal2"))->trigger();
}

void TFPWmain::FastVerticalDraw1Click()
{
    const bool on = action(QStringLiteral("FastVerticalDraw1"))->isChecked();
    FastVerticalDrawCheckBox->setChecked(on);
    WriteFastDraw(on);
}

// ---- Touch settings ----------------------------------------------------------

void TFPWmain::DebounceTouches1Click()
{
    const bool on = action(QStringLiteral("DebounceTouches1"))->isChecked();
    DebounceTouchesCheckBox->setChecked(on);
    action(QStringLiteral("TouchCount1"))->setVisible(on);
    TouchCountSpinEdit->setVisible(on);
    WriteDebounce(on);
}

void TFPWmain::CheckTouchCountItem(int count)
{
    for (int n = 1; n <= 10; ++n)
        action(QStringLiteral("TC%1").arg(n))->setChecked(n == count);
}

void TFPWmain::SelectTouchCountItem(QAction *item)
{
    for (int n = 1; n <= 10; ++n) {
        if (item != action(QStringLiteral("TC%1").arg(n)))
            continue;
        const QSignalBlocker quiet(TouchCountSpinEdit);
        TouchCountSpinEdit->setValue(n);
        CheckTouchCountItem(n);
        return;
    }
}

void TFPWmain::TouchCount1Click(QAction *sender)
{
    if (sender)
        SelectTouchCountItem(sender);
    else
        CheckTouchCountItem(TouchCountSpinEdit->value());
    WriteTouchCount(TouchCountSpinEdit->value());
}

void TFPWmain::TouchCountSpinEditChange()
{
    TouchCount1Click(nullptr);
}

// ---- View: zoom ----------------------------------------------------------------

void TFPWmain::ZoomIn1Click()
{
    HideFloatingRibbon();
    ImageBoxV->zoomIn();
}

void TFPWmain::ZoomOut1Click()
{
    HideFloatingRibbon();
    ImageBoxV->zoomOut();
}

// The menu item and the ribbon button share one checkable action, which has
// toggled itself already.
void TFPWmain::Zoom1Click()
{
    HideFloatingRibbon();
    ImageBoxV->setMouseZoom(action(QStringLiteral("Zoom1"))->isChecked());
}

// ---- View: selection and edit mode ----------------------------------------------
// Only SetUiState and ShowEditMode set these checks: a refused choice puts
// back what they had set.

void TFPWmain::ShowAreas1Click()
{
    HideFloatingRibbon();
    ImageBoxV->setPutBoxMode(false);
    if (m_uiState == StateWindowSelectImages || m_uiState == StateWindowSelectAreas)
        SetUiState(StateWindow);
    else if (m_uiState == StateImageSelectAreas) {
        SetUiState(StateImage);
        // No row is selected any more: the panel has nothing to edit. Its
        // pending edits stay pending and are written by the next commit.
        hideAreaPanel();
    } else
        checkSelectionMode(m_uiState);
    ShowSelectionText(QString());
}

void TFPWmain::SelectAreas1Click()
{
    HideFloatingRibbon();
    if (m_uiState == StateWindow || m_uiState == StateWindowSelectImages)
        SetUiState(StateWindowSelectAreas);
    else if (m_uiState == StateImage)
        SetUiState(StateImageSelectAreas);
    else
        checkSelectionMode(m_uiState);
}

void TFPWmain::SelectImages1Click()
{
    HideFloatingRibbon();
    if (m_uiState == StateWindow || m_uiState == StateWindowSelectAreas)
        SetUiState(StateWindowSelectImages);
    else
        checkSelectionMode(m_uiState);
}

void TFPWmain::EditModeClick(QAction *item)
{
    HideFloatingRibbon();
    const bool imageMode = item == action(QStringLiteral("ImageEditMode"));
    const bool windowState = m_uiState >= StateWindow;
    if (imageMode && (m_uiState == StateProject || windowState) && IList->count() > 0) {
        // The window's panel edits are written before its panel is cleared.
        SelectArea(-1);
        OpenImage(-1);
        ClearWindowPanel();
        ShowEditMode(1);
        return;
    }
    const bool imageState = m_uiState >= StateProject && m_uiState <= StateImageSelectAreas;
    if (!imageMode && imageState && WList->count() > 0) {
        // The image's area edits are written before its rows give way.
        SelectArea(-1);
        if (OpenWindow(-1)) {
            ShowEditMode(2);
            return;
        }
    }
    ShowEditMode(m_editMode);
}

} // namespace pw
