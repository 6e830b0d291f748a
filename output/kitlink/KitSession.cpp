/*
 * Ties the downloader's port hook to the session's lifetime and closes the port.
 */
#include "KitSession.h"

#include "KitPort.h"

namespace pw {

KitSession::KitSession(KitPort &port) : m_port(port), m_downloader(port)
{
    m_downloader.HookPort();
}

KitSession::~KitSession()
{
    m_downloader.UnhookPort();
    m_port.close();
}

} // namespace pw
