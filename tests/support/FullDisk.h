#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace pw::test {

// A folder on a small file system that a test fills up, to see what the
// program's writes do on a full disk. Where the process may mount (root, as in
// CI), the folder becomes a tmpfs in a mount namespace of this thread's own,
// so nothing outside the test sees it; elsewhere fill() forbids the process
// to write past the start of any file (RLIMIT_FSIZE, SIGXFSZ ignored), which
// fails every write the way a full disk does, wherever the file is.
class FullDisk {
public:
    explicit FullDisk(const QString &folder, int kilobytes = 2048) : m_folder(folder)
    {
        QDir().mkpath(folder);
        if (::unshare(CLONE_NEWNS) != 0)
            return;
        // Mounts made from here on stay in this namespace.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~FullDisk()
    {
        release();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // True when the folder is a file system of its own.
    bool mounted() const { return m_mounted; }

    // From now on no write finds room.
    void fill()
    {
        if (m_full)
            return;
        m_full = true;
        if (!m_mounted) {
            ::getrlimit(RLIMIT_FSIZE, &m_savedLimit);
            m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit none = m_savedLimit;
            none.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &none);
            return;
        }
        const int fd = ::open(QFile::encodeName(fillerPath()).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        const QByteArray block(64 * 1024, 'f');
        for (qsizetype size = block.size(); size > 0; size /= 2)
            while (::write(fd, block.constData(), size_t(size)) == size) {
            }
        ::close(fd);
    }

    // Room again.
    void release()
    {
        if (!m_full)
            return;
        m_full = false;
        if (m_mounted) {
            QFile::remove(fillerPath());
            return;
        }
        ::setrlimit(RLIMIT_FSIZE, &m_savedLimit);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    QString fillerPath() const { return m_folder + QStringLiteral("/.filler"); }

    QString m_folder;
    bool m_mounted = false;
    bool m_full = false;
    rlimit m_savedLimit{};
    void (*m_savedHandler)(int) = SIG_DFL;
};

} // namespace pw::test
