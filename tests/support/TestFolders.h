#pragma once

#include "Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace pw::test {

// A private APPDATA, PROGRAMFILES and executable folder for one test, so the
// program's settings file and working folders land in a temporary tree.
class TestFolders {
public:
    TestFolders()
    {
        exeFolder = root.path() + QStringLiteral("/programs/Maker/Tool/bin/");
        QDir().mkpath(exeFolder);
        qputenv("PROGRAMFILES", (root.path() + QStringLiteral("/programs")).toUtf8());
        qputenv("APPDATA", (root.path() + QStringLiteral("/appdata")).toUtf8());
        SetExeFolderForTesting(exeFolder);
    }
    ~TestFolders() { ResetFolderCaches(); }

    QString path(const QString &relative) const { return root.path() + u'/' + relative; }

    // A fresh folder below the root, ending with "/".
    QString makeFolder(const QString &relative) const
    {
        QDir().mkpath(path(relative));
        return path(relative) + u'/';
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir root;
    QString exeFolder;
};

} // namespace pw::test
