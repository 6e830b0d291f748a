#include "ShowOnTarget.h"

#include "ComChoice.h"
#include "ImageFile.h"
#include "KitFrame.h"
#include "KitMessages.h"
#include "KitPort.h"
#include "KitSession.h"
#include "TvelkDownloader.h"
#include "UserDialogs.h"
#include "WindowList.h"

namespace pw {

QList<ShowEntry> WindowShowEntries(const QString &winPath, int instanceRows)
{
    QList<ShowEntry> entries;
    for (int n = 1; n <= instanceRows; ++n) {
        entries.append({WindowList::ReadInstanceImageIndexOf(winPath, n),
                        WindowList::ReadInstanceXOf(winPath, n),
                        WindowList::ReadInstanceYOf(winPath, n)});
    }
    return entries;
}

ShowEntry ImageShowEntry(const QString &bitmapPath)
{
    return {ReadImageIndex(bitmapPath), 0, 0};
}

QByteArray DisplayImageFrame(const ShowEntry &entry)
{
    QByteArray data;
    KitFrame::AppendLe16(data, entry.imageId);
    KitFrame::AppendLe16(data, entry.x);
    KitFrame::AppendLe16(data, entry.y);
    return KitFrame::Build(KitFrame::CmdDisplayImage, data);
}

void ShowOnTarget(KitPort &port, const QString &name, bool isWindow, int instanceRows)
{
    // Read the files before the port is opened: a file error then ends the
    // command with nothing sent.
    const QList<ShowEntry> entries =
        isWindow ? WindowShowEntries(name, instanceRows) : QList<ShowEntry>{ImageShowEntry(name)};

    if (!OpenKitPort(port))
        return;
    KitSession session(port);
    TvelkDownloader &downloader = session.Downloader();
    for (const ShowEntry &entry : entries) {
        QByteArray frame = DisplayImageFrame(entry);
        int length = int(frame.size());
        // The handle in the kit's reply is of no use here.
        const quint8 status = downloader.TransferFrame(frame, length);
        // A program that is closing asks nothing more and reports nothing.
        if (downloader.StopRequested())
            return;
        if (status != KitFrame::StatusDisplayImage)
            dialogs().message(KitNoReplyMessage(downloader.PortFailed()));
    }
}

} // namespace pw
