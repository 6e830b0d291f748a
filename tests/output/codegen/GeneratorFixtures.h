#pragma once

// Shared by the output tests: fixture projects copied into a temporary
// folder and read the way the C Code command reads the open project, and
// golden files compared with a readable line diff.

#include "CCodeGenerator.h"
#include "GeneratorInput.h"
#include "ImageList.h"
#include "Project.h"
#include "ProjectLists.h"
#include "ProjectInput.h"
#include "ProjectSettings.h"
#include "WindowList.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace pw::test {

inline QString sourceDir() { return QStringLiteral(PW_OUTPUT_TEST_DIR) + u'/'; }
inline QString goldenDir() { return sourceDir() + QStringLiteral("golden/"); }

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// The fonts of the rich fixture as the font list would describe them.
inline QList<FontInput> richFonts()
{
    return {{QStringLiteral("Arial Bold (12x16)"), {QStringLiteral("Arrow Up"), QStringLiteral("Deg-ree")}},
            {QStringLiteral("Courier New (8x13)"), {}}};
}

// Library gfxlib.c and main file main.c, both in the project folder.
inline CCodeOptions optionsIn(const QString &folder)
{
    CCodeOptions options;
    options.projectFolder = folder;
    options.libraryDir = folder;
    options.libraryFileName = QStringLiteral("gfxlib.c");
    options.projectDir = folder;
    options.mainFileName = QStringLiteral("main.c");
    return options;
}

// The two option sets of the rich fixture. USB: vertical with fast draw,
// debounce, back light, user file and function, library in its own folder
// "lib/". RS232: horizontal, no debounce, library beside the project. The
// orientation and debounce go to project.ini, where the menu checks keep them.
inline CCodeOptions richOptions(const QString &folder, bool usb)
{
    WriteOrientationVertical(usb);
    WriteFastDraw(true);
    WriteDebounce(usb);
    WriteTouchCount(4);
    CCodeOptions options = optionsIn(folder);
    options.useSerial = true;
    options.serialUsb = usb;
    options.uartText = QStringLiteral("2");
    options.baudText = QStringLiteral("57600");
    if (usb) {
        options.libraryDir = folder + QStringLiteral("lib/");
        QDir().mkpath(options.libraryDir);
        options.useBacklight = true;
        options.includeUserFile = true;
        options.userFile = QStringLiteral("myfile");
        options.userFunction = QStringLiteral("Poll");
    }
    return options;
}

// A copy of tests/output/projects/<name> opened as the current project.
class FixtureProject {
public:
    explicit FixtureProject(const QString &name, const QList<FontInput> &fonts = {})
    {
        folder = dir.path() + QStringLiteral("/") + name + u'/';
        QDir().mkpath(folder);
        const QDir source(sourceDir() + QStringLiteral("projects/") + name);
        for (const QString &file : source.entryList(QDir::Files))
            QFile::copy(source.filePath(file), folder + file);
        ProjectFolder = folder;
        ProjectIniFolder = folder;
        images.LoadImages(folder);
        windows.LoadWindows(folder);
        m_fonts = fonts;
    }
    ~FixtureProject()
    {
        ProjectFolder.clear();
        ProjectIniFolder.clear();
    }

    GeneratorInput input() const { return ReadGeneratorInput(folder, images, windows, m_fonts); }

    QTemporaryDir dir;
    QString folder;
    ImageList images;
    WindowList windows;

private:
    QList<FontInput> m_fonts;
};

// The lines of a and b that differ, as a short unified listing.
inline QString lineDiff(const QByteArray &expected, const QByteArray &actual)
{
    const auto show = [](QByteArray line) {
        line.replace('\t', "\\t").replace('\r', "\\r");
        return QString::fromLatin1(line);
    };
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = actual.split('\n');
    const int n = int(a.size()), m = int(b.size());
    // Longest common subsequence table, from the end.
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    QStringList out;
    int i = 0, j = 0;
    while ((i < n || j < m) && out.size() < 40) {
        if (i < n && j < m && a[i] == b[j]) {
            ++i, ++j;
        } else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) {
            out << QStringLiteral("+%1: %2").arg(j + 1).arg(show(b[j]));
            ++j;
        } else {
            out << QStringLiteral("-%1: %2").arg(i + 1).arg(show(a[i]));
            ++i;
        }
    }
    return out.join(u'\n');
}

// Compares with a golden file; PW_UPDATE_GOLDEN=1 rewrites the file instead.
inline bool matchesGolden(const QByteArray &actual, const QString &goldenName, QString *diff)
{
    const QString path = goldenDir() + goldenName;
    if (qEnvironmentVariableIntValue("PW_UPDATE_GOLDEN") == 1) {
        writeAll(path, actual);
        return true;
    }
    const QByteArray expected = readAll(path);
    if (expected == actual)
        return true;
    *diff = QStringLiteral("%1 differs (- golden, + generated):\n").arg(goldenName)
            + lineDiff(expected, actual);
    return false;
}

#define PW_COMPARE_GOLDEN(actual, name)                                                     \
    do {                                                                                    \
        QString pwDiff;                                                                     \
        if (!pw::test::matchesGolden((actual), (name), &pwDiff))                            \
            QFAIL(qPrintable(pwDiff));                                                      \
    } while (false)

} // namespace pw::test
