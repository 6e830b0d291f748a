#pragma once

// Small project folders written by tests: image files with areas, window files
// with instances and actions, and their bitmaps. The files are written as
// plain text, as a user or an older program version might have left them, so
// tests can also write damaged ones.

#include "CodePage.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace pw::test {

inline void WriteTextFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QString crlf = text;
        crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        file.write(toCp1252(crlf));
    }
}

inline QString ReadTextFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? fromCp1252(file.readAll()) : QString();
}

// The captions of an image or window list's thumbnails, in list order.
template <typename List> QStringList Captions(const List &list)
{
    QStringList captions;
    for (const auto &entry : list.Thumbnails())
        captions.append(entry.caption);
    return captions;
}

// Every file below root with its contents, to prove nothing changed.
inline QMap<QString, QByteArray> Snapshot(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files.insert(path, f.readAll());
    }
    return files;
}

// A 24-bit BMP of one colour.
inline void WriteBitmap(const QString &path, const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(color);
    image.save(path, "BMP");
}

struct FixtureArea {
    FixtureArea(QString name, int type = 0, int x = 0, int y = 0, int w = 10, int h = 10)
        : name(std::move(name)), type(type), x(x), y(y), w(w), h(h) {}
    QString name;
    int type;              // 0 button, 1 text box, 2 other
    int x, y, w, h;
};

struct FixtureImage {
    FixtureImage(QString title, std::optional<int> index = {}, QSize size = {40, 20},
                 QList<FixtureArea> areas = {})
        : title(std::move(title)), index(index), size(size), areas(std::move(areas)) {}
    QString title;
    std::optional<int> index;                // no Index key when empty
    QSize size;
    QList<FixtureArea> areas;
    std::optional<int> areaCount;            // defaults to areas.size()
    QString ext = QStringLiteral("bmp");     // Ext key; empty for none
    QColor color = Qt::blue;
    bool withBitmap = true;
};

inline void WriteImage(const QString &folder, const FixtureImage &image)
{
    QString text = QStringLiteral("[Image]\nWidth=%1\nHeight=%2\n").arg(image.size.width()).arg(image.size.height());
    if (image.index)
        text += QStringLiteral("Index=%1\n").arg(*image.index);
    if (!image.ext.isEmpty())
        text += QStringLiteral("Ext=%1\n").arg(image.ext);
    text += QStringLiteral("[areas]\ncount=%1\n").arg(image.areaCount.value_or(int(image.areas.size())));
    for (const FixtureArea &a : image.areas)
        text += QStringLiteral("[%1]\ntype=%2\nFGcolor=0\nBGcolor=16777215\nFont=Default (8x8)\nx=%3\ny=%4\nw=%5\nh=%6\n")
                    .arg(a.name).arg(a.type).arg(a.x).arg(a.y).arg(a.w).arg(a.h);
    WriteTextFile(folder + image.title + QStringLiteral(".img"), text);
    if (image.withBitmap)
        WriteBitmap(folder + image.title + QStringLiteral(".bmp"), image.size, image.color);
}

struct FixtureInstance {
    FixtureInstance(QString name, QString file, std::optional<int> index = {}, std::optional<int> id = {},
                    int x = 0, int y = 0, int w = 40, int h = 20)
        : name(std::move(name)), file(std::move(file)), index(index), id(id), x(x), y(y), w(w), h(h) {}
    QString name;
    QString file;                 // image title; empty writes no file<n>
    std::optional<int> index;     // image ID
    std::optional<int> id;        // instance ID; no id<n> key when empty
    int x, y, w, h;
};

struct FixtureWindow {
    FixtureWindow(QString name, std::optional<int> index = {}, QList<FixtureInstance> instances = {},
                  QString actions = {})
        : name(std::move(name)), index(index), instances(std::move(instances)), actions(std::move(actions)) {}
    QString name;
    std::optional<int> index;
    QList<FixtureInstance> instances;
    QString actions;                    // action sections as INI text
    QSize size{320, 240};
    bool clearFirst = false;
    int clearColor = 0;
    std::optional<int> instanceCount;   // defaults to instances.size()
    bool withPreview = true;
};

inline void WriteWindow(const QString &folder, const FixtureWindow &w)
{
    QString text = QStringLiteral("[Window]\nWidth=%1\nHeight=%2\n").arg(w.size.width()).arg(w.size.height());
    if (w.index)
        text += QStringLiteral("Index=%1\n").arg(*w.index);
    text += QStringLiteral("Display=\nClear First=%1\nClear Color=%2\n").arg(w.clearFirst ? 1 : 0).arg(w.clearColor);
    text += QStringLiteral("[images]\ncount=%1\n").arg(w.instanceCount.value_or(int(w.instances.size())));
    for (int i = 0; i < w.instances.size(); ++i) {
        const FixtureInstance &in = w.instances[i];
        const int n = i + 1;
        text += QStringLiteral("name%1=%2\n").arg(n).arg(in.name);
        if (!in.file.isEmpty())
            text += QStringLiteral("file%1=%2\n").arg(n).arg(in.file);
        if (in.index)
            text += QStringLiteral("index%1=%2\n").arg(n).arg(*in.index);
        if (in.id)
            text += QStringLiteral("id%1=%2\n").arg(n).arg(*in.id);
        text += QStringLiteral("x%1=%2\ny%1=%3\nwidth%1=%4\nheight%1=%5\n").arg(n).arg(in.x).arg(in.y).arg(in.w).arg(in.h);
    }
    text += QStringLiteral("[Include Files]\ncount=0\n");
    text += w.actions;
    WriteTextFile(folder + w.name + QStringLiteral(".win"), text);
    if (w.withPreview)
        WriteBitmap(folder + w.name + QStringLiteral("_preview.bmp"), w.size, Qt::black);
}

// An action section as INI text.
inline QString ActionText(const QString &section, int kind, const QString &extra = {})
{
    return QStringLiteral("[%1]\nname=%2\nkind=%3\n%4").arg(section, section.section(u'/', 1), QString::number(kind), extra);
}

// A small complete project in folder (ends with "/"):
// images Logo (ID 2: areas Ok, Label), Knob (ID 5: text box Text), Badge (no
// ID); windows Main (ID 0, cleared to red: Logo at 10,10 and Knob at 100,50,
// with an action opening Settings) and Settings (ID 1: Knob, Knob_1).
// Listed (by the ID insertion rule): images Logo, Badge, Knob; windows Main, Settings.
inline void WriteSampleProject(const QString &folder)
{
    QDir().mkpath(folder);
    WriteTextFile(folder + QStringLiteral("project.ini"), QStringLiteral("[Screen]\nWidth=320\nHeight=240\n"));
    FixtureImage logo(QStringLiteral("Logo"), 2, {60, 30},
                      {{QStringLiteral("Ok"), 0, 2, 2, 20, 10}, {QStringLiteral("Label"), 1, 30, 2, 25, 10}});
    logo.color = Qt::green;
    WriteImage(folder, logo);
    WriteImage(folder, FixtureImage(QStringLiteral("Knob"), 5, {40, 20}, {{QStringLiteral("Text"), 1, 1, 1, 30, 12}}));
    FixtureImage badge(QStringLiteral("Badge"), std::nullopt, {16, 16});
    badge.color = Qt::yellow;
    WriteImage(folder, badge);

    FixtureWindow main(QStringLiteral("Main"), 0,
                       {{QStringLiteral("Logo"), QStringLiteral("Logo"), 2, 0, 10, 10, 60, 30},
                        {QStringLiteral("Knob"), QStringLiteral("Knob"), 5, 1, 100, 50, 40, 20}},
                       ActionText(QStringLiteral("Logo/Ok"), 1, QStringLiteral("window=Settings\n"))
                           + ActionText(QStringLiteral("Logo/Label"), 0)
                           + ActionText(QStringLiteral("Knob/Text"), 8, QStringLiteral("area=Logo/Label\n")));
    main.clearFirst = true;
    main.clearColor = 0x0000FF;
    WriteWindow(folder, main);
    WriteWindow(folder, FixtureWindow(QStringLiteral("Settings"), 1,
                                      {{QStringLiteral("Knob"), QStringLiteral("Knob"), 5, 2, 0, 0, 40, 20},
                                       {QStringLiteral("Knob_1"), QStringLiteral("Knob"), 5, 3, 0, 30, 40, 20}},
                                      ActionText(QStringLiteral("Knob/Text"), 7, QStringLiteral("area=Knob_1/Text\n"))
                                          + ActionText(QStringLiteral("Knob_1/Text"), 0)));
}

} // namespace pw::test
