// Times, from files on disk, importing a library window of 20 instances of
// 10 images (half of them replacing project images) into a generated project
// of 200 windows, through the project's own image commands, and deleting an instance from a window of 20 instances
// (the file rewritten and the window reopened with its pictures), then
// saving that window's preview. Prints the median of each.
//
// Run by hand: bench_window_ops [runs]

#include "BenchProject.h"
#include "ImageCommands.h"
#include "ImageList.h"
#include "UserDialogs.h"
#include "WindowList.h"
#include "WindowPreview.h"
#include "WindowTransfer.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace bench;

constexpr int LibraryImages = 10;
// The project's images, one ID free for each image the library brings anew.
constexpr int ProjectImageCount = ImageCount - LibraryImages / 2;

// Nothing is asked in these runs; a question would be answered No.
class NoDialogs : public pw::UserDialogs {
public:
    void message(const QString &text) override { std::printf("message: %s\n", qPrintable(text)); }
    bool confirm(const QString &) override { return false; }
    bool input(const QString &, const QString &, QString &) override { return false; }
    QString chooseFolder(const QString &, const QString &) override { return {}; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &) override { return {}; }
};

// Images Image0000..Image0004 (also in the project) and Lib5..Lib9, each used
// twice by the window Library, which has two include files.
QString LibraryTitle(int i) { return i < LibraryImages / 2 ? ImageTitle(i) : QStringLiteral("Lib%1").arg(i); }

void GenerateLibrary(const QString &folder)
{
    QDir().mkpath(folder);
    QImage picture(48, 32, QImage::Format_RGB888);
    picture.fill(Qt::darkMagenta);
    for (int i = 0; i < LibraryImages; ++i) {
        QString text;
        QTextStream out(&text);
        out << "[Image]\r\nWidth=48\r\nHeight=32\r\nIndex=" << i << "\r\nExt=bmp\r\n[areas]\r\ncount="
            << AreasPerImage << "\r\n";
        for (int a = 0; a < AreasPerImage; ++a)
            out << "[Area " << a + 1 << "]\r\ntype=0\r\nFGcolor=0\r\nBGcolor=16777215\r\nFont=Default (8x8)\r\nx="
                << a * 5 << "\r\ny=2\r\nw=5\r\nh=5\r\n";
        out.flush();
        WriteFile(folder + LibraryTitle(i) + QStringLiteral(".img"), text);
        picture.save(folder + LibraryTitle(i) + QStringLiteral(".bmp"), "BMP");
    }
    QString text;
    QTextStream out(&text);
    out << "[Window]\r\nWidth=480\r\nHeight=272\r\nIndex=0\r\n[images]\r\ncount=" << InstancesPerWindow << "\r\n";
    for (int n = 1; n <= InstancesPerWindow; ++n) {
        const QString title = LibraryTitle((n - 1) % LibraryImages);
        const QString name = n <= LibraryImages ? title : title + QStringLiteral("_1");
        out << "name" << n << "=" << name << "\r\nfile" << n << "=" << title << "\r\nindex" << n << "=" << (n - 1) % 10
            << "\r\nid" << n << "=" << n << "\r\nx" << n << "=" << (n % 8) * 56 << "\r\ny" << n << "=" << (n / 8) * 40
            << "\r\nwidth" << n << "=48\r\nheight" << n << "=32\r\n";
    }
    out << "[Include Files]\r\ncount=2\r\nfile1=keys.h\r\nfile2=screen.h\r\n";
    out.flush();
    WriteFile(folder + QStringLiteral("Library.win"), text);
    WriteFile(folder + QStringLiteral("keys.h"), QStringLiteral("#define KEYS 1\n"));
    WriteFile(folder + QStringLiteral("screen.h"), QStringLiteral("#define SCREEN 1\n"));
    QImage preview(480, 272, QImage::Format_RGB888);
    preview.fill(Qt::black);
    preview.save(folder + QStringLiteral("Library_preview.bmp"), "BMP");
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir root;
    qputenv("APPDATA", (root.path() + QStringLiteral("/appdata")).toUtf8());
    NoDialogs dialogs;
    pw::setDialogs(&dialogs);
    const QString library = root.path() + QStringLiteral("/library/");
    GenerateLibrary(library);

    QList<double> import, deleteInstance, preview;
    for (int run = 0; run < runs; ++run) {
        // A fresh project each run, so every import brings everything in; in
        // one place, so the files of earlier runs leave the parse cache as a
        // user's earlier projects would.
        const QString folder = root.path() + QStringLiteral("/project/");
        QDir(folder).removeRecursively();
        GenerateProject(folder);
        for (int i = ProjectImageCount; i < ImageCount; ++i)
            for (const char *ext : {".img", ".bmp"})
                QFile::remove(folder + ImageTitle(i) + QLatin1String(ext));
        pw::ImageList images;
        images.LoadImages(folder);
        pw::WindowList windows;
        windows.LoadWindows(folder);
        pw::ImageCommands importer(images, windows.WindowFiles, folder, QSize(480, 272));
        import.append(Milliseconds([&] {
            pw::ImportWindow(windows, library + QStringLiteral("Library_preview.bmp"), importer);
        }));

        windows.OpenWindow(WindowCount / 2);
        std::optional<pw::OpenedWindow> reopened;
        deleteInstance.append(Milliseconds([&] { reopened = windows.DeleteWindowImage(InstancesPerWindow / 2); }));
        preview.append(Milliseconds([&] {
            pw::SaveWindowPreview(reopened->path, pw::PreviewPictures(*reopened));
        }));
    }

    std::printf("project: %d images x %d areas, %d windows x %d instances; library window: %d instances of %d images\n",
                ProjectImageCount, AreasPerImage, WindowCount, InstancesPerWindow, InstancesPerWindow, LibraryImages);
    std::printf("median of %d runs, ms:\n", runs);
    std::printf("  import the library window              %8.1f\n", Median(import));
    std::printf("  delete an instance (file and reopen)   %8.1f\n", Median(deleteInstance));
    std::printf("  save that window's preview             %8.1f\n", Median(preview));
    return 0;
}
