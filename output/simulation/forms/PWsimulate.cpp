/*
 * Runs the "Simulate Window Operation" dialog. Start first does any checked downloads, then hands
 * the port and the Running flag to pw::RunSimulation, which loops inside this button handler while
 * events keep being pumped. m_busy marks that the handler is active: a second Start is then
 * ignored, and Exit only records m_closeRequested. startStopClicked carries out that close once
 * the handler has returned. A scope guard runs StopSimulation however the run ends, which restores
 * the checkboxes and the Start caption.
 */
#include "PWsimulate.h"

#include "EventPump.h"
#include "IdSet.h"
#include "PWdownloadimage.h"
#include "ProjectFonts.h"
#include "RunCommand.h"
#include "SimulationRun.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QScopeGuard>

namespace pw {

namespace {
const QString StartCaption = QStringLiteral("Start");
const QString StopCaption = QStringLiteral("Stop");
} // namespace

TFPWsimulate::TFPWsimulate(KitPort &port, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      DownloadCheckbox(new QCheckBox(QStringLiteral("Download Images"), this)),
      DownloadFontsCheckBox(new QCheckBox(QStringLiteral("Download Fonts"), this)),
      StartStopBtn(new QPushButton(StartCaption, this)),
      ExitBtn(new QPushButton(QStringLiteral("Exit"), this)),
      m_port(port)
{
    setObjectName(QStringLiteral("FPWsimulate"));
    setWindowTitle(QStringLiteral("Simulate Window Operation"));
    DownloadCheckbox->setObjectName(QStringLiteral("DownloadCheckbox"));
    DownloadFontsCheckBox->setObjectName(QStringLiteral("DownloadFontsCheckBox"));
    StartStopBtn->setObjectName(QStringLiteral("StartStopBtn"));
    ExitBtn->setObjectName(QStringLiteral("ExitBtn"));
    StartStopBtn->setAutoDefault(false);
    ExitBtn->setAutoDefault(false);

    // The window is small and fixed: two rows, tight margins.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(DownloadCheckbox, 0, 0);
    layout->addWidget(DownloadFontsCheckBox, 0, 1);
    layout->addWidget(StartStopBtn, 1, 0);
    layout->addWidget(ExitBtn, 1, 1);
    setFixedSize(313, 79);

    connect(StartStopBtn, &QPushButton::clicked, this, &TFPWsimulate::startStopClicked);
    connect(ExitBtn, &QPushButton::clicked, this, &TFPWsimulate::ExitBtnClick);
}

void TFPWsimulate::startStopClicked()
{
    runCommand([this] { StartStopBtnClick(); });
    // Exit during the downloads or the run closes the dialog now it is over.
    if (!m_busy && (m_closeRequested || EventPump::Terminating()))
        QDialog::reject();
}

void TFPWsimulate::StartStopBtnClick()
{
    // The caption tells the state. While a run is going the button reads Stop, and this click,
    // arriving through the pumped events, clears Running so the run ends at its next turn.
    if (StartStopBtn->text() != StartCaption) {
        StopSimulation();
        return;
    }
    // A second Start while the downloads still run.
    if (m_busy)
        return;
    m_busy = true;
    // Cleared however the handler is left, so later Start clicks are not ignored for good.
    const auto idle = qScopeGuard([this] { m_busy = false; });
    downloadFirst();
    // An Exit or a program shutdown that came during the downloads skips the run.
    if (!m_closeRequested && !EventPump::Terminating())
        StartSimulation();
}

// Each download opens and closes the port itself, before the run opens it.
void TFPWsimulate::downloadFirst()
{
    if (DownloadCheckbox->isChecked()) {
        TIdSet ids;
        if (GetAllImageIds && GetAllImageIds(ids) > 0)
            DownloadImages(ids, true, this);
        // Unchecked after each download so that the next Start does not repeat it.
        DownloadCheckbox->setChecked(false);
    }
    if (DownloadFontsCheckBox->isChecked()) {
        if (FontList().count() > 0)
            DownloadFonts(-1, true, this);
        DownloadFontsCheckBox->setChecked(false);
    }
}

void TFPWsimulate::StartSimulation()
{
    DownloadCheckbox->setEnabled(false);
    DownloadFontsCheckBox->setEnabled(false);
    StartStopBtn->setText(StopCaption);
    Running = true;
    // Runs StopSimulation when RunSimulation returns or throws, so Running is false and the
    // controls are usable again.
    const auto stopped = qScopeGuard([this] { StopSimulation(); });
    RunSimulation();
}

void TFPWsimulate::StopSimulation()
{
    DownloadCheckbox->setEnabled(true);
    DownloadFontsCheckBox->setEnabled(true);
    StartStopBtn->setText(StartCaption);
    Running = false;
}

void TFPWsimulate::RunSimulation()
{
    pw::RunSimulation(m_port, Running);
}

void TFPWsimulate::ExitBtnClick()
{
    Running = false;
    // While the Start handler is still on the stack the dialog is not closed. The request is kept,
    // and startStopClicked closes the dialog after that handler returns.
    if (m_busy)
        m_closeRequested = true;
    else
        QDialog::reject();
}

void TFPWsimulate::reject()
{
    ExitBtnClick();
}

} // namespace pw
