/*
 * Runs image and font downloads, sending each record to the kit over the serial port or saving it
 * as a file in a folder the user picks. DownloadImages and DownloadFonts pick the route. A kit
 * route first opens the port and a KitSession, and lets the run's Cancel end the downloader's
 * waits. Every route runs its loop inside RunWithProgress, which prepares the window, logs any
 * Error, waits for Exit when the log is open, and hides the window on every exit path. Per item,
 * BuildImage or BuildFont logs the item and builds its record, then SendRecord or SaveRecordFile
 * delivers it.
 */
#include "Downloads.h"

#include "ComChoice.h"
#include "DownloadProgress.h"
#include "Error.h"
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

// Hides the progress window however the run ends. A run that ends, by an
// error too, first waits for Exit when the user opened the log; not when the
// program is closing.
class RunEnd {
public:
    explicit RunEnd(DownloadProgress &progress) : m_progress(progress) {}
    // The destructor hides the window on every exit, including the rethrow in RunWithProgress
    // after Finish has run.
    ~RunEnd() { m_progress.HideProgress(); }

    void Finish(const QString &finishedLine)
    {
        // No wait when the log is collapsed, since there is nothing to read, or when the program
        // is closing.
        if (!m_progress.DetailsShown() || EventPump::Terminating())
            return;
        // The flag is cleared because a Cancel click may be what ended the run; without this the
        // loop below would end at once. The next click on the button, now captioned Exit, sets it
        // again.
        m_progress.ClearCancelled();
        m_progress.SetCancelCaption(QStringLiteral("Exit"));
        m_progress.Log(finishedLine, false);
        // Pumps one event at a time until Exit sets the cancel flag or the program starts
        // terminating.
        while (!m_progress.StopRequested())
            EventPump::PumpOnce();
    }

private:
    DownloadProgress &m_progress;
};

// Runs body as one run of the progress window; an error that ends it is put
// on the log line in work before the run ends and the error goes on.
template <typename Body>
void RunWithProgress(DownloadProgress &progress, DownloadProgress::Kind kind, const QString &finishedLine,
                     Body body)
{
    // Declared before Prepare, so the window is hidden however body ends, normally or by an
    // exception.
    RunEnd end(progress);
    // Prepare clears the cancel flag and collapses the log, so every run starts uncancelled with a
    // short window.
    progress.Prepare(kind);
    try {
        body();
    } catch (const Error &error) {
        // append is true, so the error text extends the line in work, e.g. "  File: 7.bmp - Error:
        // ...".
        progress.Log(QStringLiteral(" - Error: ") + error.message(), true);
        // Finish runs before the rethrow so the user can read the error in the open log; the Error
        // then reaches the caller.
        end.Finish(finishedLine);
        throw;
    }
    end.Finish(finishedLine);
}

// Maps a BuildImageRecord result other than complete to the suffix of the log line; any code not
// listed is reported as not a BMP.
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
    // Walking every possible ID, rather than the set, yields ascending order; an ID whose picture
    // FindImageById cannot find is dropped without a log line.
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
    // With 3 fonts, -1 gives positions 0, 1, 2; 1 gives just 1; 5 gives none, so the run does
    // nothing.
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
    // The label shows only the file name of the path with its extension replaced by ".bmp",
    // without the folder.
    progress.SetFileName(QFileInfo(ReplaceExt(path, QStringLiteral(".bmp"))).fileName());
    progress.SetProgress(0);
    progress.Log(verb + QString::number(id), false);
    progress.Log(QStringLiteral("  File: ") + progress.FileName(), false);
    progress.ShowProgress();
    // Lets the window paint the new lines, and a Cancel click get through, before the build, which
    // can take long.
    EventPump::ProcessPending();

    int result = ImageRecordComplete;
    try {
        // The window goes in so the builder can move the bar and notice Cancel.
        result = BuildImageRecord(id, record, path, &progress, PixelOrderFromSettings());
    } catch (const Error &error) {
        // This image cannot go; the others still may.
        progress.Log(QStringLiteral(" - Error: ") + error.message(), true);
        // An Error ends only this image; cancelled stays false so the caller moves on to the next
        // one.
        cancelled = false;
        return false;
    }
    // Only a user cancel stops the run; a file that is not a BMP, not 24-bit or has a wrong area
    // count only skips its image.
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
    EventPump::ProcessPending();

    // The builder returns no status here, so a cancel is detected afterwards by the stop test.
    BuildFontRecord(number, record, font, &progress);
    if (progress.StopRequested()) {
        progress.Log(QStringLiteral(" - Canceled"), true);
        // Paints the " - Canceled" suffix before the caller breaks out of its loop.
        EventPump::ProcessPending();
        return false;
    }
    progress.Log(QStringLiteral(" - Complete"), true);
    return true;
}

QString ChooseRecordFolder()
{
    // The picker starts in the folder stored as Recent/ProjectDir; an empty result means the user
    // picked none.
    return dialogs().chooseFolder(QStringLiteral("Select Folder"),
                                  ReadSettingsString(QStringLiteral("Recent"),
                                                     QStringLiteral("ProjectDir")));
}

// The run's Cancel also ends a wait for the kit's reply.
void StopWaitsOnCancel(TvelkDownloader &downloader, const DownloadProgress &progress)
{
    // The lambda holds progress by reference and tests only the cancel flag; the session owning
    // the downloader ends within the kit function, while progress belongs to its caller.
    downloader.SetStopCheck([&progress] { return progress.IsCancelled(); });
}

void ImagesToKit(const TIdSet &ids, DownloadProgress &progress)
{
    SerialKitPort port;
    // A port that does not open ends the command before the window is prepared or shown.
    if (!OpenKitPort(port))
        return;
    // The session and then the port are destroyed when this function returns or an Error passes
    // through it, after the run has hidden the window.
    KitSession session(port);
    TvelkDownloader &downloader = session.Downloader();
    StopWaitsOnCancel(downloader, progress);
    RunWithProgress(progress, DownloadProgress::ImageKind,
                    QStringLiteral("Downloading Images Finished, press Exit to close"), [&] {
        for (const auto &[id, path] : SelectedImages(ids)) {
            QByteArray record;
            bool cancelled = false;
            if (!BuildImage(id, path, QStringLiteral("Downloading Image: "), progress, record, cancelled)) {
                // A cancel ends the run; any other build failure goes on with the next image.
                if (cancelled)
                    break;
                continue;
            }
            progress.Log(QStringLiteral("  Sending File"), false);
            EventPump::ProcessPending();
            // The result is not used: the check below decides, so a packet given up after its
            // retries still lets the next image go.
            SendRecord(downloader, record, ImagePackets(), progress);
            if (downloader.PortFailed() || progress.StopRequested())
                break;
        }
    });
}

void ImagesToFiles(const TIdSet &ids, DownloadProgress &progress)
{
    RunWithProgress(progress, DownloadProgress::ImageKind,
                    QStringLiteral("Saving Image Files Finished, press Exit to close"), [&] {
        // The folder is asked for inside the run; an empty choice ends it before the window is
        // ever shown, and Finish then does not wait because the log is collapsed.
        const QString folder = ChooseRecordFolder();
        if (folder.isEmpty())
            return;
        for (const auto &[id, path] : SelectedImages(ids)) {
            QByteArray record;
            bool cancelled = false;
            if (!BuildImage(id, path, QStringLiteral("Saving Image: "), progress, record, cancelled)) {
                if (cancelled)
                    break;
                continue;
            }
            progress.Log(QStringLiteral("  Saving File"), false);
            EventPump::ProcessPending();
            // A write failure throws an Error, which RunWithProgress logs and rethrows, ending the
            // whole run rather than this file alone.
            SaveRecordFile(ImageRecordFilePath(folder, id), record);
            // Saving has no steps of its own, so the bar jumps to full.
            progress.SetProgress(100);
            progress.Log(QStringLiteral(" - Complete"), true);
        }
    });
}

void FontsToKit(int fontIndex, DownloadProgress &progress)
{
    SerialKitPort port;
    if (!OpenKitPort(port))
        return;
    KitSession session(port);
    TvelkDownloader &downloader = session.Downloader();
    StopWaitsOnCancel(downloader, progress);
    RunWithProgress(progress, DownloadProgress::FontKind,
                    QStringLiteral("Downloading Fonts Finished, press Exit to close"), [&] {
        const QList<int> positions = SelectedFonts(fontIndex);
        for (int k = 0; k < positions.size(); ++k) {
            // Fonts are numbered from 1: position 2 becomes font 3 on the kit and in the log.
            const int number = positions[k] + 1;
            const TFontInfo font = FontList().at(positions[k]);
            QByteArray record;
            if (!BuildFont(number, font, QStringLiteral("Downloading Font: "), QStringLiteral("  Font: "),
                           QStringLiteral("  Converting Font for Download"), progress, record))
                break;
            progress.Log(QStringLiteral("  Sending Font"), false);
            EventPump::ProcessPending();
            // k is the place within this run, not in FontList: with fontIndex 2 the single font
            // sends with k 0.
            SendRecord(downloader, record, FontPackets(k), progress);
            if (downloader.PortFailed() || progress.StopRequested()) {
                // A stop request is reported as cancelled; otherwise the break is due to the port
                // failing.
                progress.Log(progress.StopRequested() ? QStringLiteral(" - Canceled")
                                                      : QStringLiteral(" - Disconnected"),
                             true);
                EventPump::ProcessPending();
                break;
            }
        }
    });
}

void FontsToFiles(int fontIndex, DownloadProgress &progress)
{
    RunWithProgress(progress, DownloadProgress::FontKind,
                    QStringLiteral("Saving Font Files Finished, press Exit to close"), [&] {
        const QString folder = ChooseRecordFolder();
        if (folder.isEmpty())
            return;
        for (int position : SelectedFonts(fontIndex)) {
            const int number = position + 1;
            const TFontInfo font = FontList().at(position);
            QByteArray record;
            if (!BuildFont(number, font, QStringLiteral("Font: "), QStringLiteral("  Font Name: "),
                           QStringLiteral("  Converting Font for Saving"), progress, record))
                break;
            progress.Log(QStringLiteral("  Saving Font"), false);
            EventPump::ProcessPending();
            SaveRecordFile(FontRecordFilePath(folder, number), record);
            progress.SetProgress(100);
            // Checked only after the save, so a Cancel clicked during a font still leaves its file
            // written before the run stops.
            if (progress.StopRequested()) {
                progress.Log(QStringLiteral(" - Canceled"), true);
                break;
            }
            progress.Log(QStringLiteral(" - Complete"), true);
        }
    });
}

} // namespace

void DownloadImages(const TIdSet &ids, bool toKit, DownloadProgress &progress)
{
    // toKit selects sending over the serial port; otherwise records are saved as files.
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
