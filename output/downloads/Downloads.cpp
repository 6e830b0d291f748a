#include "Downloads.h"

#include "ComChoice.h"
#include "DownloadProgress.h"
#include "EventPump.h"
#include "FontRecord.h"
#include "Folders.h"
#include "ImageRecord.h"
#include "KitPort.h"
#include "KitSession.h"
#include "PacketSender.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "RecordFiles.h"
#include "TvelkDownloader.h"
#include "UserDialogs.h"

#include <QFileInfo>

namespace pw {

namespace {

// Hides the progress window however the run ends; a run that ends normally
// first waits for Exit when the user opened the log.
class RunEnd {
public:
    explicit RunEnd(DownloadProgress &progress) : m_progress(progress) {}
    ~RunEnd() { m_progress.HideProgress(); }

    void Finish(const QString &finishedLine)
    {
        if (!m_progress.DetailsShown())
            return;
        m_progress.ClearCancelled();
        m_progress.SetCancelCaption(QStringLiteral("Exit"));
        m_progress.Log(finishedLine, false);
        while (!m_progress.IsCancelled() && !EventPump::Terminating())
            EventPump::PumpOnce();
    }

private:
    DownloadProgress &m_progress;
};

QString BuildFailureText(int result)
{
    switch (result) {
    case ImageRecordCancelled: return QStringLiteral(" - Canceled");
    case ImageRecordAreaCountMismatch: return QStringLiteral(" - Error: Area count does not match");
    case ImageRecordNot24Bit: return QStringLiteral(" - Error: File is no a 24-bit BMP");
    default: return QStringLiteral(" - Error: File is not a BMP");
    }
}

// The picture paths of the selected images that exist, by ascending ID.
QList<std::pair<int, QString>> SelectedImages(const TIdSet &ids)
{
    QList<std::pair<int, QString>> images;
    for (int id = 0; id < TIdSet::Capacity; ++id) {
        if (!ids.contains(id))
            continue;
        const QString path = ProjectImages.FindImageById(id);
        if (!path.isEmpty())
            images.append({id, path});
    }
    return images;
}

// The fonts of a run: one position, or all for -1. A position outside the
// list selects nothing.
QList<int> SelectedFonts(int fontIndex)
{
    QList<int> positions;
    const int count = FontList().count();
    for (int k = 0; k < count; ++k)
        if (fontIndex == -1 || fontIndex == k)
            positions.append(k);
    return positions;
}

// Starts an image's lines and builds its record; true when it is complete.
// On failure the reason is on the log line and cancelled tells whether the
// run should stop.
bool BuildImage(int id, const QString &path, const QString &verb, DownloadProgress &progress,
                QByteArray &record, bool &cancelled)
{
    progress.SetIndex(id);
    progress.SetFileName(QFileInfo(ReplaceExt(path, QStringLiteral(".bmp"))).fileName());
    progress.SetProgress(0);
    progress.Log(verb + QString::number(id), false);
    progress.Log(QStringLiteral("  File: ") + progress.FileName(), false);
    progress.ShowProgress();
    EventPump::PumpOnce();

    const int result = BuildImageRecord(id, record, path, &progress, PixelOrderFromSettings());
    cancelled = result == ImageRecordCancelled;
    if (result != ImageRecordComplete) {
        progress.Log(BuildFailureText(result), true);
        return false;
    }
    progress.Log(QStringLiteral(" - Complete"), true);
    return true;
}

// Starts a font's lines and builds its record; false when the user cancelled
// meanwhile (the log line then says so).
bool BuildFont(int number, const TFontInfo &font, const QString &numberLine, const QString &nameLine,
               const QString &convertLine, DownloadProgress &progress, QByteArray &record)
{
    progress.SetIndex(number);
    progress.SetFileName(font.Description());
    progress.SetProgress(0);
    progress.Log(numberLine + QString::number(number), false);
    progress.Log(nameLine + font.Description(), false);
    progress.Log(convertLine, false);
    progress.ShowProgress();
    EventPump::PumpOnce();

    BuildFontRecord(number, record, font, &progress);
    if (progress.IsCancelled()) {
        progress.Log(QStringLiteral(" - Canceled"), true);
        EventPump::PumpOnce();
        return false;
    }
    progress.Log(QStringLiteral(" - Complete"), true);
    return true;
}

QString ChooseRecordFolder()
{
    return dialogs().chooseFolder(QStringLiteral("Select Folder"),
                                  ReadSettingsString(QStringLiteral("Recent"),
                                                     QStringLiteral("ProjectDir")));
}

void ImagesToKit(const TIdSet &ids, DownloadProgress &progress)
{
    SerialKitPort port;
    if (!OpenKitPort(port))
        return;
    KitSession session(port);
    TvelkDownloader &downloader = session.Downloader();
    RunEnd end(progress);
    progress.Prepare(DownloadProgress::ImageKind);

    for (const auto &[id, path] : SelectedImages(ids)) {
        QByteArray record;
        bool cancelled = false;
        if (!BuildImage(id, path, QStringLiteral("Downloading Image: "), progress, record, cancelled)) {
            if (cancelled)
                break;
            continue;
        }
        progress.Log(QStringLiteral("  Sending File"), false);
        EventPump::PumpOnce();
        SendRecord(downloader, record, ImagePackets(), progress);
        if (downloader.PortFailed() || progress.IsCancelled())
            break;
    }
    end.Finish(QStringLiteral("Downloading Images Finished, press Exit to close"));
}

void ImagesToFiles(const TIdSet &ids, DownloadProgress &progress)
{
    RunEnd end(progress);
    progress.Prepare(DownloadProgress::ImageKind);
    const QString folder = ChooseRecordFolder();
    if (!folder.isEmpty()) {
        for (const auto &[id, path] : SelectedImages(ids)) {
            QByteArray record;
            bool cancelled = false;
            if (!BuildImage(id, path, QStringLiteral("Saving Image: "), progress, record, cancelled)) {
                if (cancelled)
                    break;
                continue;
            }
            progress.Log(QStringLiteral("  Saving File"), false);
            EventPump::PumpOnce();
            SaveRecordFile(ImageRecordFilePath(folder, id), record);
            progress.SetProgress(100);
            progress.Log(QStringLiteral(" - Complete"), true);
        }
    }
    end.Finish(QStringLiteral("Saving Image Files Finished, press Exit to close"));
}

void FontsToKit(int fontIndex, DownloadProgress &progress)
{
    SerialKitPort port;
    if (!OpenKitPort(port))
        return;
    KitSession session(port);
    TvelkDownloader &downloader = session.Downloader();
    RunEnd end(progress);
    progress.Prepare(DownloadProgress::FontKind);

    const QList<int> positions = SelectedFonts(fontIndex);
    for (int k = 0; k < positions.size(); ++k) {
        const int number = positions[k] + 1;
        const TFontInfo font = FontList().at(positions[k]);
        QByteArray record;
        if (!BuildFont(number, font, QStringLiteral("Downloading Font: "), QStringLiteral("  Font: "),
                       QStringLiteral("  Converting Font for Download"), progress, record))
            break;
        progress.Log(QStringLiteral("  Sending Font"), false);
        EventPump::PumpOnce();
        SendRecord(downloader, record, FontPackets(k), progress);
        if (downloader.PortFailed() || progress.IsCancelled()) {
            progress.Log(progress.IsCancelled() ? QStringLiteral(" - Canceled")
                                                : QStringLiteral(" - Disconnected"),
                         true);
            EventPump::PumpOnce();
            break;
        }
    }
    end.Finish(QStringLiteral("Downloading Fonts Finished, press Exit to close"));
}

void FontsToFiles(int fontIndex, DownloadProgress &progress)
{
    RunEnd end(progress);
    progress.Prepare(DownloadProgress::FontKind);
    const QString folder = ChooseRecordFolder();
    if (!folder.isEmpty()) {
        const QList<int> positions = SelectedFonts(fontIndex);
        for (int position : positions) {
            const int number = position + 1;
            const TFontInfo font = FontList().at(position);
            QByteArray record;
            if (!BuildFont(number, font, QStringLiteral("Font: "), QStringLiteral("  Font Name: "),
                           QStringLiteral("  Converting Font for Saving"), progress, record))
                break;
            progress.Log(QStringLiteral("  Saving Font"), false);
            EventPump::PumpOnce();
            SaveRecordFile(FontRecordFilePath(folder, number), record);
            progress.SetProgress(100);
            if (progress.IsCancelled()) {
                progress.Log(QStringLiteral(" - Canceled"), true);
                break;
            }
            progress.Log(QStringLiteral(" - Complete"), true);
        }
    }
    end.Finish(QStringLiteral("Saving Font Files Finished, press Exit to close"));
}

} // namespace

void DownloadImages(const TIdSet &ids, bool toKit, DownloadProgress &progress)
{
    if (toKit)
        ImagesToKit(ids, progress);
    else
        ImagesToFiles(ids, progress);
}

void DownloadFonts(int fontIndex, bool toKit, DownloadProgress &progress)
{
    if (toKit)
        FontsToKit(fontIndex, progress);
    else
        FontsToFiles(fontIndex, progress);
}

} // namespace pw
