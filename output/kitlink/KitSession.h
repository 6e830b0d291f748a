#pragma once

#include "TvelkDownloader.h"

namespace pw {

class KitPort;

// The downloader of one kit operation on a port that OpenKitPort opened.
// Whatever ends the operation, an error included, the downloader's handler
// is unhooked and the port closed.
class KitSession {
public:
    explicit KitSession(KitPort &port);
    ~KitSession();
    KitSession(const KitSession &) = delete;
    KitSession &operator=(const KitSession &) = delete;

    TvelkDownloader &Downloader() { return m_downloader; }

private:
    KitPort &m_port;
    TvelkDownloader m_downloader;
};

} // namespace pw
