// Opens a generated project of 1024 images (8 areas each) and 200 windows (20
// instances each, with actions) and prints median times of: a first load of
// the lists (nothing parsed yet), a repeated load, opening one window with its
// pictures, putting it on a canvas, and loading every thumbnail picture.
//
// Run by hand: bench_project_load [runs]

#include "CanvasContent.h"
#include "ImageCanvas.h"
#include "ImageList.h"
#include "WindowList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int ImageCount = 1024;
constexpr int AreasPerImage = 8;
constexpr int WindowCount = 200;
constexpr int InstancesPerWindow = 20;

void WriteFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toLatin1());
}

QString ImageTitle(int i) { return QStringLiteral("Image%1").arg(i, 4, 10, QLatin1Char('0')); }

void GenerateProject(const QString &folder)
{
    QDir().mkpath(folder);
    QImage picture(48, 32, QImage::Format_RGB888);
    picture.fill(Qt::darkCyan);
    QImage preview(480, 272, QImage::Format_RGB888);
    preview.fill(Qt::black);

    for (int i = 0; i < ImageCount; ++i) {
        QString text;
        QTextStream out(&text);
        out << "[Image]\r\nWidth=48\r\nHeight=32\r\nIndex=" << i << "\r\nExt=bmp\r\n[areas]\r\ncount="
            << AreasPerImage << "\r\n";
        for (int a = 0; a < AreasPerImage; ++a)
            out << "[Area " << a + 1 << "]\r\ntype=" << a % 3 << "\r\nFGcolor=0\r\nBGcolor=16777215\r\n"
                << "Font=Default (8x8)\r\nx=" << a * 5 << "\r\ny=2\r\nw=5\r\nh=5\r\n";
        out.flush();
        WriteFile(folder + ImageTitle(i) + QStringLiteral(".img"), text);
        picture.save(folder + ImageTitle(i) + QStringLiteral(".bmp"), "BMP");
    }
    for (int w = 0; w < WindowCount; ++w) {
        QString text;
        QTextStream out(&text);
        out << "[Window]\r\nWidth=480\r\nHeight=272\r\nIndex=" << w << "\r\nDisplay=\r\nClear First=1\r\n"
            << "Clear Color=0\r\n[images]\r\ncount=" << InstancesPerWindow << "\r\n";
        for (int n = 1; n <= InstancesPerWindow; ++n) {
            const int image = (w * InstancesPerWindow + n) % ImageCount;
            out << "name" << n << "=" << ImageTitle(image) << "\r\nfile" << n << "=" << ImageTitle(image)
                << "\r\nindex" << n << "=" << image << "\r\nid" << n << "=" << (w * InstancesPerWindow + n) % 1024
                << "\r\nx" << n << "=" << (n % 8) * 56 << "\r\ny" << n << "=" << (n / 8) * 40
                << "\r\nwidth" << n << "=48\r\nheight" << n << "=32\r\n";
        }
        out << "[Include Files]\r\ncount=0\r\n";
        for (int n = 1; n <= InstancesPerWindow; ++n) {
            const int image = (w * InstancesPerWindow + n) % ImageCount;
            for (int a = 1; a <= AreasPerImage; ++a)
                out << "[" << ImageTitle(image) << "/Area " << a << "]\r\nname=Area " << a
                    << "\r\nkind=1\r\nwindow=Window" << (w + 1) % WindowCount
                    << "\r\narea=None\r\nchar=-1\r\nuser=\r\n";
        }
        out.flush();
        const QString name = QStringLiteral("Window%1").arg(w);
        WriteFile(folder + name + QStringLiteral(".win"), text);
        preview.save(folder + name + QStringLiteral("_preview.bmp"), "BMP");
    }
}

double Milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void LoadProject(const QString &folder)
{
    pw::ImageList images;
    pw::WindowList windows;
    images.LoadImages(folder);
    images.OpenImage(0);
    windows.LoadWindows(folder);
    windows.OpenWindow(1);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir root;

    QList<double> generate, firstLoad, repeatLoad, repeatImages, repeatWindows, openWindow, showWindow, thumbnails;
    for (int run = 0; run < runs; ++run) {
        // A fresh folder each run, so the first load parses every file.
        const QString folder = root.path() + QStringLiteral("/run%1/").arg(run);
        generate.append(Milliseconds([&] { GenerateProject(folder); }));
        firstLoad.append(Milliseconds([&] { LoadProject(folder); }));
        repeatLoad.append(Milliseconds([&] { LoadProject(folder); }));
        repeatImages.append(Milliseconds([&] { pw::ImageList().LoadImages(folder); }));
        repeatWindows.append(Milliseconds([&] { pw::WindowList().LoadWindows(folder); }));

        pw::WindowList windows;
        windows.LoadWindows(folder);
        std::optional<pw::OpenedWindow> opened;
        openWindow.append(Milliseconds([&] { opened = windows.OpenWindow(WindowCount / 2); }));
        pw::ImageCanvas canvas;
        showWindow.append(Milliseconds([&] { pw::ShowWindowOnCanvas(canvas, *opened); }));

        pw::ImageList images;
        images.LoadImages(folder);
        thumbnails.append(Milliseconds([&] {
            for (const auto &list : {images.Thumbnails(), windows.Thumbnails()})
                for (const pw::ListEntry &entry : list)
                    (void)QImage(entry.picturePath).scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }));
    }

    std::printf("project: %d images x %d areas, %d windows x %d instances (%d action sections each)\n",
                ImageCount, AreasPerImage, WindowCount, InstancesPerWindow, InstancesPerWindow * AreasPerImage);
    std::printf("median of %d runs, ms:\n", runs);
    std::printf("  generate project files          %8.1f\n", Median(generate));
    std::printf("  load lists, first time          %8.1f\n", Median(firstLoad));
    std::printf("  load lists, again               %8.1f\n", Median(repeatLoad));
    std::printf("    of which the image list        %8.1f\n", Median(repeatImages));
    std::printf("    of which the window list       %8.1f\n", Median(repeatWindows));
    std::printf("  open one window (with pictures) %8.1f\n", Median(openWindow));
    std::printf("  put it on the canvas            %8.1f\n", Median(showWindow));
    std::printf("  load all thumbnail pictures     %8.1f\n", Median(thumbnails));
    return 0;
}
