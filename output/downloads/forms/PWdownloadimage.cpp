/*
 * Implements the progress window as a modeless Qt dialog. The constructor lays out the index and
 * file labels, the bar, the buttons and the hidden log, then calls Prepare. DetailsBtnClick shows
 * or hides the log and refits the height to the layout. SetProgress throttles repaints of the bar,
 * and Log starts a new line or extends the last one. The free DownloadImages and DownloadFonts
 * give each run a window of its own and hand it to the run functions.
 */
#include "PWdownloadimage.h"

#include "Downloads.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

namespace {
constexpr int DialogWidth = 360;
constexpr int LogHeight = 160;
constexpr int ProgressStepMs = 40;
} // namespace

TFPWdownloadimage::TFPWdownloadimage(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      IndexLbl(new QLabel(this)),
      ImageIndex(new QLabel(this)),
      ImageFileLbl(new QLabel(this)),
      ImageFile(new QLabel(this)),
      ImageProgress(new QProgressBar(this)),
      DownloadLog(new QListWidget(this)),
      DetailsBtn(new QPushButton(QStringLiteral("Details >>"), this)),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("FPWdownloadimage"));
    // Modeless, so the run keeps control and pumps events itself while the window shows.
    setModal(false);
    ImageProgress->setRange(0, 100);
    DownloadLog->setFixedHeight(LogHeight);
    DownloadLog->hide();

    auto *fields = new QGridLayout;
    fields->addWidget(IndexLbl, 0, 0);
    fields->addWidget(ImageIndex, 0, 1);
    fields->addWidget(ImageFileLbl, 1, 0);
    fields->addWidget(ImageFile, 1, 1);
    fields->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(DetailsBtn);
    buttons->addStretch();
    buttons->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(ImageProgress);
    layout->addLayout(buttons);
    layout->addWidget(DownloadLog);
    setFixedWidth(DialogWidth);

    connect(DetailsBtn, &QPushButton::clicked, this, &TFPWdownloadimage::DetailsBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFPWdownloadimage::CancelBtnClick);
    // Sets the captions and the collapsed height before the first show.
    Prepare(ImageKind);
}

void TFPWdownloadimage::Prepare(Kind kind)
{
    const bool image = kind == ImageKind;
    setWindowTitle(image ? QStringLiteral("Download Image") : QStringLiteral("Download Font"));
    IndexLbl->setText(image ? QStringLiteral("Image Index:") : QStringLiteral("Font Index:"));
    ImageFileLbl->setText(image ? QStringLiteral("File:") : QStringLiteral("Font Name:"));
    m_cancelled = false;
    // Collapse through the button's own handler, so the log ends up hidden.
    m_detailsShown = true;
    DetailsBtnClick();
}

void TFPWdownloadimage::DetailsBtnClick()
{
    m_detailsShown = !m_detailsShown;
    DownloadLog->setVisible(m_detailsShown);
    DetailsBtn->setText(m_detailsShown ? QStringLiteral("Less <<") : QStringLiteral("Details >>"));
    // The window grows and shrinks with the log; the user cannot resize it.
    layout()->invalidate();
    // The fixed height follows the layout's hint, which includes the log's 160 pixels only while
    // the log is visible.
    setFixedHeight(layout()->sizeHint().height());
    if (m_detailsShown && DownloadLog->count() > 0)
        DownloadLog->setCurrentRow(DownloadLog->count() - 1);
}

void TFPWdownloadimage::SetIndex(int number)
{
    ImageIndex->setText(QString::number(number));
}

void TFPWdownloadimage::SetFileName(const QString &name)
{
    ImageFile->setText(name);
}

QString TFPWdownloadimage::FileName() const
{
    return ImageFile->text();
}

void TFPWdownloadimage::SetProgress(int percent)
{
    // The bar repaints at once on each change, and a record being built
    // changes it hundreds of times a second: show the ends at once, the
    // steps between no more often than the eye follows.
    const bool end = percent <= 0 || percent >= 100;
    // A first call always shows because the timer is not yet valid; later, values 0 and 100 always
    // show, while e.g. a step 25 ms after the last shown one is dropped and one 45 ms after it is
    // shown.
    if (!end && m_progressShown.isValid() && m_progressShown.elapsed() < ProgressStepMs)
        return;
    ImageProgress->setValue(percent);
    m_progressShown.start();
}

void TFPWdownloadimage::SetCancelCaption(const QString &caption)
{
    CancelBtn->setText(caption);
}

void TFPWdownloadimage::Log(const QString &text, bool append)
{
    QListWidgetItem *last = DownloadLog->count() > 0 ? DownloadLog->item(DownloadLog->count() - 1)
                                                     : nullptr;
    // With an empty log an append has no line to extend, so a new line is added instead.
    if (append && last)
        last->setText(last->text() + text);
    else
        DownloadLog->addItem(text);
    // The log only follows the newest line while it is visible.
    if (m_detailsShown)
        DownloadLog->setCurrentRow(DownloadLog->count() - 1);
}

void TFPWdownloadimage::ShowProgress()
{
    if (!isVisible())
        show();
}

void TFPWdownloadimage::HideProgress()
{
    if (isVisible())
        hide();
}

void TFPWdownloadimage::closeEvent(QCloseEvent *event)
{
    // The window stays until the run calls HideProgress.
    event->ignore();
}

void DownloadImages(const TIdSet &ids, bool toKit, QWidget *parent)
{
    // The window lives on the stack, so it is destroyed when the run returns or an Error passes
    // through.
    TFPWdownloadimage progress(parent);
    DownloadImages(ids, toKit, progress);
}

void DownloadFonts(int fontIndex, bool toKit, QWidget *parent)
{
    TFPWdownloadimage progress(parent);
    DownloadFonts(fontIndex, toKit, progress);
}

} // namespace pw
