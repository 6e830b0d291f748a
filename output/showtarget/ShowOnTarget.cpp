#include "ShowOnTarget.h"

#include "ComChoice.h"
#include "ImageFile.h"
#include "KitFrame.h"
#include "KitMessages.h"
#include "KitPort.h"
#include "TvelkDownloader.h"
#include "UserDialogs.h"
#include "WindowList.h"

namespace pw {

namespace {

void appendLe16(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

// Unhooks the downloader and closes the port however the command ends.
class KitSession {
public:
    explicit KitSession(KitPort &port) : m_port(port), m_downloader(port) { m_downloader.HookPort(); }
    ~KitSession()
    {
        m_downloader.UnhookPort();
        m_port.close();
    }
    KitSession(const KitSession &) = delete;
    KitSession &operator=(const KitSession &) = delete;

    TvelkDownloader &downloader() { return m_downloader; }

private:
    KitPort &m_port;
    TvelkDownloader m_downloader;
};

} // namespace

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
    appendLe16(data, entry.imageId);
    appendLe16(data, entry.x);
    appendLe16(data, entry.y);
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
    for (const ShowEntry &entry : entries) {
        QByteArray frame = DisplayImageFrame(entry);
        int length = int(frame.size());
        // The handle in the kit's reply is of no use here.
        if (session.downloader().TransferFrame(frame, length) != KitFrame::StatusDisplayImage)
            dialogs().message(KitNoReplyMessage(session.downloader().PortFailed()));
    }
}

} // namespace pw
