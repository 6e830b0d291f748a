#pragma once

#include "DownloadProgress.h"
#include "IdSet.h"

#include <QDialog>
#include <QElapsedTimer>

class QCloseEvent;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace pw {

// The modeless progress window of a download or record-file run: index and
// file of the item in work, a progress bar, a log that opens with
// "Details >>", and Cancel (Exit once the run waits at its end). It has no
// close button and ignores Escape, so only its own button leaves it.
class TFPWdownloadimage : public QDialog, public DownloadProgress {
    Q_OBJECT
public:
    explicit TFPWdownloadimage(QWidget *parent = nullptr);

    void Prepare(Kind kind) override;
    void SetIndex(int number) override;
    void SetFileName(const QString &name) override;
    QString FileName() const override;
    void SetProgress(int percent) override;
    void SetCancelCaption(const QString &caption) override;
    void Log(const QString &text, bool append) override;

    bool IsCancelled() const override { return m_cancelled; }
    void ClearCancelled() override { m_cancelled = false; }
    bool DetailsShown() const override { return m_detailsShown; }

    void ShowProgress() override;
    void HideProgress() override;
    bool IsShown() const override { return isVisible(); }

    void DetailsBtnClick();
    void CancelBtnClick() { m_cancelled = true; }

    QLabel *IndexLbl;
    QLabel *ImageIndex;
    QLabel *ImageFileLbl;
    QLabel *ImageFile;
    QProgressBar *ImageProgress;
    QListWidget *DownloadLog;
    QPushButton *DetailsBtn;
    QPushButton *CancelBtn;

protected:
    void reject() override {}
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_cancelled = false;
    bool m_detailsShown = false;
    QElapsedTimer m_progressShown;
};

// The main window's entry points: each run gets its own progress window,
// freed when the run ends.
void DownloadImages(const TIdSet &ids, bool toKit, QWidget *parent = nullptr);
void DownloadFonts(int fontIndex, bool toKit, QWidget *parent = nullptr);

} // namespace pw
