// Opens a generated project of 1024 images (8 areas each) and 200 windows (20
// instances each, with actions) and prints median times of: a first load of
// the lists (nothing parsed yet), a repeated load, opening one window with its
// pictures, putting it on a canvas, and loading every thumbnail picture.
//
// Run by hand: bench_project_load [runs]

#include "BenchProject.h"
#include "CanvasContent.h"
#include "ImageCanvas.h"
#include "ImageList.h"
#include "WindowList.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

using namespace bench;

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
