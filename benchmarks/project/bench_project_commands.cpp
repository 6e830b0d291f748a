// Writes a project of 1024 images (8 areas each) and 200 windows (20 image
// instances each, an action on every area of every instance) to a temporary
// folder, then times, each run in a fresh program offscreen:
//   - opening it in the main window (lists, thumbnails, first window shown),
//   - Show IDs (the command through the main window's action),
//   - C Code, from pressing OK in the settings dialog to all files written,
// and the peak memory of the program before and after C Code. The peak memory
// of C Code alone is measured in one more program that loads the project's
// lists without the main window and runs the command. Each round also runs
// the program once more with the project's files dropped from the page cache
// (a cold disk), and measures the floor: one program that reads every INI file of
// the project once, warm and cold. Prints the medians.
//
// Run by hand: bench_project_commands [runs [folder]]
// With a folder the project is written there and kept, so that one run can
// be repeated under a profiler: bench_project_commands --run <folder>/Big/

#include "BenchProject.h"
#include "DialogRunner.h"
#include "GeneratorWarnings.h"
#include "IniFile.h"
#include "PWgenerate.h"
#include "PWmain.h"
#include "PWShowIDs.h"
#include "Project.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "ProjectSettings.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace bench;

// Every action names all its targets, as a project edited over time holds
// them; each text-box target is area 2 of the window's first instance.
void writeActions(QTextStream &out, int w)
{
    const QString textBox = ImageTitle(InstanceImage(w, 1)) + QStringLiteral("/Area 2");
    for (int n = 1; n <= InstancesPerWindow; ++n) {
        const int image = InstanceImage(w, n);
        for (int a = 1; a <= AreasPerImage; ++a)
            out << "[" << ImageTitle(image) << "/Area " << a << "]\r\nname=Area " << a << "\r\nkind=" << a
                << "\r\nwindow=Window" << (w + 1) % WindowCount << "\r\nimage=" << ImageTitle((image + 1) % ImageCount)
                << "\r\nx=" << a * 10 << "\r\ny=" << a * 4 << "\r\narea=" << textBox << "\r\nchar=" << 64 + a
                << "\r\nuser=" << (a == 1 ? "Beep" : "") << "\r\n";
    }
}

void writeProject(const QString &folder)
{
    // A kept folder is written anew: generated files of an earlier round
    // would not be the last generation's, and C Code would ask about them.
    QDir(folder).removeRecursively();
    GenerateImages(folder);
    WriteFile(folder + QStringLiteral("project.ini"), QStringLiteral("[Screen]\r\nWidth=480\r\nHeight=272\r\n"));
    GenerateWindows(folder, writeActions);
}

qint64 iniBytes(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, {QStringLiteral("*.img"), QStringLiteral("*.win"), QStringLiteral("*.ini")}, QDir::Files);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

// Processor time of the program so far: on a busy machine it shows the
// work of a step apart from the time it waited for a processor.
double cpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Answers the folder browser with the project and keeps the first line of
// each message. A project this size repeats instance IDs (there are 1024 for
// 4000 instances), so C Code ends with its warnings dialog.
class BenchDialogs : public pw::UserDialogs {
public:
    explicit BenchDialogs(QString folder) : m_folder(std::move(folder)) { m_previous = pw::setDialogs(this); }
    ~BenchDialogs() override { pw::setDialogs(m_previous); }
    QStringList messages;

    void message(const QString &text) override { messages.append(text.section(u'\n', 0, 0)); }
    bool confirm(const QString &) override { return false; }
    bool input(const QString &, const QString &, QString &) override { return false; }
    QString chooseFolder(const QString &, const QString &) override { return m_folder; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &) override { return {}; }

private:
    QString m_folder;
    pw::UserDialogs *m_previous = nullptr;
};

// Answers the C Code dialog with the library "screens" and OK (pressing()
// just before), and the warnings that follow (warned(count) as they come up,
// when every file is written).
void answerCCode(std::function<void()> pressing, std::function<void(int)> warned)
{
    pw::setDialogRunner([pressing, warned](QDialog &d) {
        if (auto *shown = qobject_cast<pw::GeneratorWarningsDialog *>(&d)) {
            warned(int(shown->WarningList->count()));
            return int(QDialog::Accepted);
        }
        auto &dialog = static_cast<pw::TFPWgenerate &>(d);
        dialog.LibraryFile->setText(QStringLiteral("screens"));
        pressing();
        dialog.OkBtn->click();
        return dialog.result();
    });
}

QStringList projectFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// Drops the project's files from the page cache, so the next program finds
// them only on disk. Written pages are synced first: dirty ones stay cached.
void evictFromPageCache(const QString &folder)
{
    for (const QString &path : projectFiles(folder)) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// The floor under every command: reading each INI file of the project (the
// project settings, image and window files, which the commands read whole)
// once. Bitmaps are left out: opening reads only their headers.
int runFloor(const QString &folder)
{
    qint64 bytes = 0;
    const double elapsed = Milliseconds([&] {
        for (const QString &path : projectFiles(folder)) {
            if (!path.endsWith(QLatin1String(".ini")) && !path.endsWith(QLatin1String(".img"))
                && !path.endsWith(QLatin1String(".win")))
                continue;
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll().size();
        }
    });
    std::printf("floor %f\n", elapsed);
    return bytes > 0 ? 0 : 1;
}

// One run in a fresh program: prints "name value" lines for the parent.
int runOnce(const QString &folder)
{
    BenchDialogs answers(folder);
    pw::TFPWmain w;
    w.show();
    QCoreApplication::processEvents();

    double cpu = cpuMilliseconds();
    const double open = Milliseconds([&] {
        w.action(QStringLiteral("OpenProject1"))->trigger();
        QCoreApplication::processEvents();
    });
    const double openCpu = cpuMilliseconds() - cpu;
    if (w.IList->count() != ImageCount || w.WList->count() != WindowCount) {
        std::fprintf(stderr, "the project did not open: %d images, %d windows\n", int(w.IList->count()),
                     int(w.WList->count()));
        return 1;
    }

    qsizetype listingSize = 0;
    pw::setDialogRunner([&](QDialog &d) {
        if (auto *ids = qobject_cast<pw::TFPWShowIDs *>(&d))
            listingSize = ids->ShowIDsMemo->toPlainText().size();
        return int(QDialog::Accepted);
    });
    cpu = cpuMilliseconds();
    const double showIds = Milliseconds([&] { w.action(QStringLiteral("ShowIDs"))->trigger(); });
    const double showIdsCpu = cpuMilliseconds() - cpu;

    // The files are all written when the warnings come up.
    QElapsedTimer sinceOk;
    double cCode = 0;
    double cCodeCpu = 0;
    int warnings = 0;
    answerCCode(
        [&] {
            cpu = cpuMilliseconds();
            sinceOk.start();
        },
        [&](int count) {
            cCode = sinceOk.nsecsElapsed() / 1e6;
            cCodeCpu = cpuMilliseconds() - cpu;
            warnings = count;
        });
    const long peakBefore = peakKilobytes();
    w.action(QStringLiteral("CCode1"))->trigger();
    const long peakAfter = peakKilobytes();
    pw::setDialogRunner({});

    const qint64 source = QFileInfo(folder + QStringLiteral("screens.c")).size();
    if (listingSize == 0 || source == 0 || warnings == 0 || !answers.messages.isEmpty()) {
        std::fprintf(stderr, "a command failed: listing %lld chars, screens.c %lld bytes, messages: %s\n",
                     static_cast<long long>(listingSize), static_cast<long long>(source),
                     qPrintable(answers.messages.join(QStringLiteral(" / "))));
        return 1;
    }
    std::printf("open %f\nshowids %f\nccode %f\nopencpu %f\nshowidscpu %f\nccodecpu %f\npeakbefore %ld\n"
                "peakafter %ld\n",
                open, showIds, cCode, openCpu, showIdsCpu, cCodeCpu, peakBefore, peakAfter);
    return 0;
}

// C Code alone: the lists the main window loads on open, without its
// thumbnails and canvas, then the command; prints the peak memory.
int runCCodeOnly(const QString &folder)
{
    BenchDialogs answers(folder);
    pw::ProjectFolder = folder;
    pw::ProjectIniFolder = folder;
    pw::ProjectImages.LoadImages(folder);
    pw::FontList().LoadProjectFonts(folder);
    pw::ProjectWindows.LoadWindows(folder);
    const long peakBefore = peakKilobytes();

    pw::TFPWgenerate generate;
    int warnings = 0;
    answerCCode([] {}, [&warnings](int count) { warnings = count; });
    generate.GenerateCCode();
    pw::setDialogRunner({});
    std::printf("alonebefore %ld\nalonepeak %ld\n", peakBefore, peakKilobytes());
    return warnings > 0 && answers.messages.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--run") == 0) {
        QApplication app(argc, argv);
        return runOnce(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && qstrcmp(argv[1], "--floor") == 0) {
        QCoreApplication app(argc, argv);
        return runFloor(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && qstrcmp(argv[1], "--ccode") == 0) {
        QApplication app(argc, argv);
        return runCCodeOnly(QString::fromLocal8Bit(argv[2]));
    }

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir temporary;
    const QString rootPath = argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() : temporary.path();
    const QString folder = rootPath + QStringLiteral("/Big/");
    const double generate = Milliseconds([&] { writeProject(folder); });
    // Opened as a project is found on disk, not within the moment it was
    // written (while files are that young their bytes are compared too).
    QThread::msleep(static_cast<unsigned long>(pw::IniFile::settleTime() / 1000000));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("APPDATA"), rootPath + QStringLiteral("/appdata"));
    env.insert(QStringLiteral("PROGRAMFILES"), rootPath + QStringLiteral("/programs"));

    QHash<QString, QList<double>> figures;
    // A cold run's figures are kept under their names with "cold" before them.
    auto runChild = [&](const char *mode, const QString &prefix = {}) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), folder});
        if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            return false;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2)
                figures[prefix + QString::fromLatin1(parts[0])].append(parts[1].toDouble());
        }
        return true;
    };
    for (int run = 0; run < runs; ++run) {
        const QString cold = QStringLiteral("cold");
        evictFromPageCache(folder);
        const bool coldRuns = runChild("--floor", cold) && (evictFromPageCache(folder), runChild("--run", cold));
        if (!coldRuns || !runChild("--floor") || !runChild("--run") || !runChild("--ccode")) {
            std::fprintf(stderr, "run %d failed\n", run + 1);
            return 1;
        }
    }

    std::printf("project: %d images x %d areas, %d windows x %d instances, an action on every area; "
                "%.1f MB of INI files (written in %.0f ms)\n",
                ImageCount, AreasPerImage, WindowCount, InstancesPerWindow, iniBytes(folder) / 1e6, generate);
    std::printf("median of %d runs, each in a fresh program:\n", runs);
    std::printf("                                   elapsed  processor\n");
    const std::pair<const char *, const char *> steps[] = {{"open", "open in the main window"},
                                                           {"showids", "Show IDs"},
                                                           {"ccode", "C Code, from OK to files written"}};
    for (const auto &[key, title] : steps)
        std::printf("  %-32s %8.1f %8.1f ms\n", title, Median(figures.value(QString::fromLatin1(key))),
                    Median(figures.value(QString::fromLatin1(key) + QStringLiteral("cpu"))));
    std::printf("  open in the main window, cold    %8.1f %8.1f ms\n", Median(figures.value("coldopen")),
                Median(figures.value("coldopencpu")));
    std::printf("  floor: every INI file read once  %8.1f warm, %.1f cold ms\n", Median(figures.value("floor")),
                Median(figures.value("coldfloor")));
    std::printf("  peak memory before C Code        %8.1f MB\n", Median(figures.value("peakbefore")) / 1024);
    std::printf("  peak memory after C Code         %8.1f MB\n", Median(figures.value("peakafter")) / 1024);
    std::printf("C Code alone, after loading the lists without the main window:\n");
    std::printf("  peak memory before C Code        %8.1f MB\n", Median(figures.value("alonebefore")) / 1024);
    std::printf("  peak memory after C Code         %8.1f MB\n", Median(figures.value("alonepeak")) / 1024);
    return 0;
}
