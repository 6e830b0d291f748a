/*
 * Writes a generated project into a folder as CRLF-separated text files plus BMP pictures, and
 * provides the timing and median helpers the benchmark programs share. GenerateProject writes
 * every image file and bitmap first, then every window file and preview. The image and window
 * generators agree on file names only through ImageTitle and InstanceImage. Window actions come
 * from a writer supplied by the caller, called once per window after that window's head. File
 * names are joined to the folder by plain concatenation, so the folder must end in a separator.
 */
#pragma once

// A large generated project for the designer's benchmarks: 1024 images (8
// areas each) and 200 windows (20 instances each, with actions), and the
// timing helpers the benchmarks share.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace bench {

// These counts size every generated file; GenerateProject writes InstancesPerWindow ×
// AreasPerImage = 160 action sections into each window.
inline constexpr int ImageCount = 1024;
inline constexpr int AreasPerImage = 8;
inline constexpr int WindowCount = 200;
inline constexpr int InstancesPerWindow = 20;

// Replaces the file with the text as Latin-1, so characters outside Latin-1 do not survive; if the
// file cannot be opened, nothing is written and nothing is reported.
inline void WriteFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toLatin1());
}

// Zero-padded to four digits: 7 gives Image0007, so the names sort in index order.
inline QString ImageTitle(int i) { return QStringLiteral("Image%1").arg(i, 4, 10, QLatin1Char('0')); }

// Image i: <ImageTitle(i)>.img with areas "Area 1" to "Area 8", and its bitmap.
inline void GenerateImages(const QString &folder)
{
    QDir().mkpath(folder);
    // One 48 x 32 picture serves every image, matching the Width and Height written into each
    // .img.
    QImage picture(48, 32, QImage::Format_RGB888);
    picture.fill(Qt::darkCyan);
    for (int i = 0; i < ImageCount; ++i) {
        QString text;
        QTextStream out(&text);
        out << "[Image]\r\nWidth=48\r\nHeight=32\r\nIndex=" << i << "\r\nExt=bmp\r\n[areas]\r\ncount="
            << AreasPerImage << "\r\n";
        // Area a sits at x = a*5, so areas 1 to 8 get x 0, 5, …, 35, all inside the 48-pixel
        // width; type cycles through 0, 1, 2.
        for (int a = 0; a < AreasPerImage; ++a)
            out << "[Area " << a + 1 << "]\r\ntype=" << a % 3 << "\r\nFGcolor=0\r\nBGcolor=16777215\r\n"
                << "Font=Default (8x8)\r\nx=" << a * 5 << "\r\ny=2\r\nw=5\r\nh=5\r\n";
        out.flush();
        WriteFile(folder + ImageTitle(i) + QStringLiteral(".img"), text);
        picture.save(folder + ImageTitle(i) + QStringLiteral(".bmp"), "BMP");
    }
}

// Instance n (from 1) of window w shows this image, under the image's title.
inline int InstanceImage(int w, int n) { return (w * InstancesPerWindow + n) % ImageCount; }

// Window w's sections [Window], [images] and [Include Files].
inline void WriteWindowHead(QTextStream &out, int w)
{
    out << "[Window]\r\nWidth=480\r\nHeight=272\r\nIndex=" << w << "\r\nDisplay=\r\nClear First=1\r\n"
        << "Clear Color=0\r\n[images]\r\ncount=" << InstancesPerWindow << "\r\n";
    for (int n = 1; n <= InstancesPerWindow; ++n) {
        // Example: window 3, instance 5 gives (3*20+5) % 1024 = 65, which is Image0065. The 4000
        // instances wrap around the 1024 images, so each image is shown several times.
        const int image = InstanceImage(w, n);
        // Instances fill rows of eight: x = (n % 8)*56 and y = (n / 8)*40, so n = 9 lands at 56,
        // 40. The id uses the same formula as the image index.
        out << "name" << n << "=" << ImageTitle(image) << "\r\nfile" << n << "=" << ImageTitle(image)
            << "\r\nindex" << n << "=" << image << "\r\nid" << n << "=" << (w * InstancesPerWindow + n) % 1024
            << "\r\nx" << n << "=" << (n % 8) * 56 << "\r\ny" << n << "=" << (n / 8) * 40
            << "\r\nwidth" << n << "=48\r\nheight" << n << "=32\r\n";
    }
    out << "[Include Files]\r\ncount=0\r\n";
}

// Window files Window<w>.win with their previews; writeActions(out, w) adds
// the action sections of window w.
inline void GenerateWindows(const QString &folder, const std::function<void(QTextStream &, int)> &writeActions)
{
    // One all-black preview of the window's size is saved beside every window file.
    QImage preview(480, 272, QImage::Format_RGB888);
    preview.fill(Qt::black);
    for (int w = 0; w < WindowCount; ++w) {
        QString text;
        QTextStream out(&text);
        WriteWindowHead(out, w);
        // Action sections follow [Include Files] in the same text, so the writer may only append.
        writeActions(out, w);
        out.flush();
        // Window names are not padded: Window0 to Window199.
        const QString name = QStringLiteral("Window%1").arg(w);
        WriteFile(folder + name + QStringLiteral(".win"), text);
        preview.save(folder + name + QStringLiteral("_preview.bmp"), "BMP");
    }
}

inline void GenerateProject(const QString &folder)
{
    GenerateImages(folder);
    // Each area of each instance gets a section keyed by image title and area, pointing at the
    // next window; (w + 1) % WindowCount sends window 199 back to Window0, so every target exists.
    GenerateWindows(folder, [](QTextStream &out, int w) {
        for (int n = 1; n <= InstancesPerWindow; ++n)
            for (int a = 1; a <= AreasPerImage; ++a)
                out << "[" << ImageTitle(InstanceImage(w, n)) << "/Area " << a << "]\r\nname=Area " << a
                    << "\r\nkind=1\r\nwindow=Window" << (w + 1) % WindowCount
                    << "\r\narea=None\r\nchar=-1\r\nuser=\r\n";
    });
}

// Wall time in milliseconds from the nanosecond reading, so sub-millisecond work still yields a
// fraction.
inline double Milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Takes the list by value, so sorting leaves the caller's list alone. An even count averages the
// two middle values: {1, 2, 3, 10} gives 2.5. The list must hold at least one value.
inline double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace bench
