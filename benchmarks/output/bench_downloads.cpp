// The whole download command (Download > image, Download > font) through
// the real serial code and progress window, against the kit emulator on a
// pseudo-terminal paced like a 115200-baud line. Prints, per kind, the
// record size, the median time of the command and the median throughput
// as a share of the line's 11,520 bytes a second.
// Usage: bench_downloads [runs of each kind]

#include "ComChoice.h"
#include "EventPump.h"
#include "FakeSerialPorts.h"
#include "FontRecord.h"
#include "ImageRecord.h"
#include "KitEmulator.h"
#include "PWdownloadimage.h"
#include "Project.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "ProjectSettings.h"
#include "RecordFixtures.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace pw;
using namespace pw::test;

namespace {

// Each byte costs 10 bits on the line (start, 8 data, stop), so 115200 baud carries 11,520 bytes a
// second.
constexpr int Baud = 115200;
constexpr double LineBytesPerSecond = Baud / 10.0;
// The port number the download code is told to use; the fake port list maps it to the emulator's
// pseudo-terminal.
constexpr int KitComNumber = 37;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Runs command against a fresh paced kit; the seconds it took, or -1 when
// the kit did not receive expected.
double TimeCommand(FakeSerialPorts &ports, const QByteArray &expected, const std::function<void()> &command)
{
    // A fresh emulator for each command, so images() holds only that command's records.
    KitEmulator kit(120000);
    kit.setPacedBaud(Baud);
    // The port list is replaced by a single entry, so the command can reach only this kit.
    ports.list = {FakeSerialPorts::port(QStringLiteral("ttyUSB4"), KitComNumber, kit.slavePath())};
    QElapsedTimer clock;
    clock.start();
    command();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    // Counts as success only when the kit received exactly one record and it equals expected.
    return kit.images() == QList<QByteArray>{expected} ? seconds : -1;
}

// Throughput is record bytes over the median time: 11,520 bytes in 2 s is 5760 B/s, which is 50 %
// of the line.
void Report(const char *what, qsizetype recordBytes, const std::vector<double> &seconds)
{
    const double median = Median(seconds);
    std::printf("%-26s %7lld bytes: median %.3f s, %.0f B/s = %.1f %% of the line (%zu runs)\n", what,
                static_cast<long long>(recordBytes), median, double(recordBytes) / median,
                100.0 * double(recordBytes) / median / LineBytesPerSecond, seconds.size());
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    TestFolders folders;
    ScriptedDialogs dialogs;
    FakeSerialPorts ports;
    const QString project = folders.makeFolder(QStringLiteral("project"));
    // Globals the download code reads: the project folder and the chosen port and baud, all set
    // before any command runs.
    ProjectFolder = project;
    ProjectIniFolder = project;
    SelectedPort = KitComNumber;
    SelectedBaud = Baud;

    PixelRows rows;
    // A 320 x 240 picture with a gradient in every channel, saved as a 24-bit bitmap.
    for (int y = 0; y < 240; ++y) {
        QList<QRgb> row;
        for (int x = 0; x < 320; ++x)
            row.append(qRgb(x % 256, y % 256, (x + y) % 256));
        rows.append(row);
    }
    const QString picture = WriteImage(project, QStringLiteral("Screen"), 1,
                                       {{QStringLiteral("Ok"), 10, 10, 60, 30, 0}}, Bmp24(rows));
    // The image has to be in the project's image list before its record is built or downloaded.
    ProjectImages.LoadImages(project);
    QByteArray image;
    // The expected record comes from the same builder the command uses and is compared with what
    // the kit receives.
    BuildImageRecord(1, image, picture, nullptr, PixelOrder::Rows);

    struct FontCase { const char *label; int size; };
    const FontCase fontCases[] = {{"font DejaVu Sans 8", 8}, {"font DejaVu Sans 24", 24}};

    TIdSet ids;
    ids.add(1);
    std::vector<double> imageSeconds;
    for (int run = 0; run < runs; ++run) {
        const double s = TimeCommand(ports, image, [&] { DownloadImages(ids, true); });
        // A message from the dialogs also counts as failure, and the benchmark then exits with
        // status 1.
        if (s < 0 || !dialogs.messages.isEmpty()) {
            std::fprintf(stderr, "the image did not reach the kit: %s\n", qPrintable(dialogs.messages.join(u'|')));
            return 1;
        }
        imageSeconds.push_back(s);
    }
    Report("image 320 x 240", image.size(), imageSeconds);

    for (const FontCase &fontCase : fontCases) {
        // The font list holds only this font, so DownloadFonts(0, …) sends it.
        FontList().clear();
        TFontInfo font;
        font.Name = QStringLiteral("DejaVu Sans");
        font.Size = fontCase.size;
        FontList().append(font);
        QByteArray record;
        BuildFontRecord(1, record, font, nullptr);
        std::vector<double> fontSeconds;
        for (int run = 0; run < runs; ++run) {
            const double s = TimeCommand(ports, record, [] { DownloadFonts(0, true); });
            if (s < 0 || !dialogs.messages.isEmpty()) {
                std::fprintf(stderr, "the font did not reach the kit\n");
                return 1;
            }
            fontSeconds.push_back(s);
        }
        Report(fontCase.label, record.size(), fontSeconds);
    }
    return 0;
}
