/*
 * Checks the browser's rules directly, without opening a dialog: which files a folder lists and in
 * what order, status and information texts, the information spot's bounds within a cell, how frame
 * and wallpaper load from the program and data folders, the start folder, the folder rows and the
 * places. Qt runs init before and cleanup after every test function, so each one works in a fresh
 * TestFolders.
 */
#include "BrowserRules.h"
#include "Folders.h"
#include "PictureFixtures.h"
#include "TestFolders.h"

#include <QDir>
#include <QtTest>

#include <memory>

using namespace pw;
using namespace pw::test;

namespace {

// A path without '/' is returned whole, since lastIndexOf gives -1 and mid(0) keeps everything.
QStringList names(const QStringList &paths)
{
    QStringList result;
    for (const QString &p : paths)
        result.append(p.mid(p.lastIndexOf('/') + 1));
    return result;
}

} // namespace

class TestBrowserRules : public QObject {
    Q_OBJECT
private slots:
    void init() { folders = std::make_unique<TestFolders>(); }
    void cleanup() { folders.reset(); }

    // Extensions match regardless of case (b.PNG), .txt and .img are skipped, a folder named
    // sub.png is skipped, and the preview file counts as an ordinary picture here. Sorting ignores
    // case, so C.gif falls between b.PNG and d.tif.
    void entriesArePicturesSortedByName()
    {
        const QString folder = folders->makeFolder("pics");
        for (const char *name : {"b.PNG", "a.jpg", "C.gif", "d.tif", "e.webp", "f.jp2", "g.j2k", "h.bmp", "notes.txt",
                                 "Main_preview.bmp", "x.img"})
            TestFolders::writeFile(folder + name, "x");
        QDir().mkpath(folder + "sub.png");   // a folder is no picture
        const QStringList entries = BrowserEntries(folder, false);
        QCOMPARE(names(entries), QStringList({"a.jpg", "b.PNG", "C.gif", "d.tif", "e.webp", "f.jp2", "g.j2k", "h.bmp",
                                              "Main_preview.bmp"}));
        QCOMPARE(entries.first(), folder + "a.jpg");
    }

    // Window mode keeps only names ending exactly in "_preview.bmp": Main_Preview.bmp, the .bak,
    // the .bmpx and the .png all fail.
    void windowModeListsPreviewsInTheirExactCase()
    {
        const QString folder = folders->makeFolder("lib");
        for (const char *name : {"Main_preview.bmp", "Main_Preview.bmp", "Setup_preview.bmp.bak", "a_preview.bmpx",
                                 "Logo.bmp", "Menu_preview.png", "Zed_preview.bmp"})
            TestFolders::writeFile(folder + name, "x");
        QCOMPARE(names(BrowserEntries(folder, true)), QStringList({"Main_preview.bmp", "Zed_preview.bmp"}));
    }

    // A folder that cannot be read gives an empty list rather than an error.
    void entriesOfAFolderThatCannotBeReadAreNone()
    {
        QVERIFY(BrowserEntries(folders->path("missing/"), false).isEmpty());
    }

    // In window mode "_preview.bmp" is cut off and blanks in the window name are kept; otherwise
    // the full file name follows "File: ".
    void statusTexts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("windowMode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("picture") << "/p/Logo.png" << false << "File: Logo.png";
        QTest::newRow("preview as a picture") << "/p/Main_preview.bmp" << false << "File: Main_preview.bmp";
        QTest::newRow("window") << "/p/Main_preview.bmp" << true << "Window: Main";
        QTest::newRow("window with a blank") << "/p/Big menu_preview.bmp" << true << "Window: Big menu";
    }
    void statusTexts()
    {
        QFETCH(QString, path);
        QFETCH(bool, windowMode);
        QFETCH(QString, expected);
        QCOMPARE(BrowserStatusText(path, windowMode), expected);
    }

    // The corner rows fix the spot as x 138..152 and y 146..163 inclusive; each "outside" row is
    // one pixel past an edge.
    void informationSpot_data()
    {
        QTest::addColumn<QPoint>("inCell");
        QTest::addColumn<bool>("inside");
        QTest::newRow("top left corner") << QPoint(138, 146) << true;
        QTest::newRow("bottom right corner") << QPoint(152, 163) << true;
        QTest::newRow("middle") << QPoint(145, 155) << true;
        QTest::newRow("left of it") << QPoint(137, 150) << false;
        QTest::newRow("right of it") << QPoint(153, 150) << false;
        QTest::newRow("above") << QPoint(145, 145) << false;
        QTest::newRow("below") << QPoint(145, 164) << false;
        QTest::newRow("on the picture") << QPoint(60, 80) << false;
    }
    void informationSpot()
    {
        QFETCH(QPoint, inCell);
        QFETCH(bool, inside);
        QCOMPARE(InInformationSpot(inCell), inside);
    }

    // Path and size are joined by "\r", with the size written as width x height.
    void informationText()
    {
        QCOMPARE(InformationText("/p/Logo.png", {640, 480}), "/p/Logo.png\r640x480");
    }

    // The picture window inside a frame starts at (32, 49) and measures 122 by 91.
    void pictureRectIsTheFramesWindow()
    {
        QCOMPARE(ThumbnailPictureRect.topLeft(), QPoint(32, 49));
        QCOMPARE(ThumbnailPictureRect.size(), QSize(122, 91));
    }

    // Opaque grey (100, 100, 100) becomes (50, 120, 50); a half-opaque pixel keeps alpha 128 with
    // red near 0 and green near 255; a transparent pixel stays transparent.
    void selectedFrameIsTinted()
    {
        QImage frame(3, 1, QImage::Format_ARGB32);
        frame.setPixel(0, 0, qRgba(100, 100, 100, 255));
        frame.setPixel(1, 0, qRgba(20, 250, 30, 128));
        frame.setPixel(2, 0, qRgba(0, 0, 0, 0));
        const QImage tinted = TintedFrame(frame).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(tinted.pixel(0, 0), qRgba(50, 120, 50, 255));
        QCOMPARE(qAlpha(tinted.pixel(1, 0)), 128);
        QVERIFY(std::abs(qRed(tinted.pixel(1, 0))) <= 1 && qGreen(tinted.pixel(1, 0)) >= 254);
        QCOMPARE(qAlpha(tinted.pixel(2, 0)), 0);
    }

    // thumb.dat is looked for beside the program and in the data folder. A missing file, bad
    // bytes, or a 150x150 frame, too small to hold the spot reaching (152, 163), all fall back to
    // DefaultCellSize, and every case must return an image with alpha.
    void thumbFrame_data()
    {
        QTest::addColumn<QString>("where");   // "exe", "data" or "" for nowhere
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("bytes");   // written instead of a PNG when set
        QTest::addColumn<QSize>("expected");
        QTest::newRow("beside the program") << "exe" << QSize(190, 200) << QByteArray() << QSize(190, 200);
        QTest::newRow("in the data folder") << "data" << QSize(200, 180) << QByteArray() << QSize(200, 180);
        QTest::newRow("missing") << "" << QSize() << QByteArray() << DefaultCellSize;
        QTest::newRow("unreadable") << "exe" << QSize() << QByteArray("not a png") << DefaultCellSize;
        QTest::newRow("too small for the spot") << "exe" << QSize(150, 150) << QByteArray() << DefaultCellSize;
    }
    void thumbFrame()
    {
        QFETCH(QString, where);
        QFETCH(QSize, size);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, expected);
        if (!where.isEmpty()) {
            const QString path = (where == "exe" ? GetExeFolder() : GetDataFolder()) + "thumb.dat";
            if (bytes.isEmpty()) {
                QImage frame(size, QImage::Format_ARGB32);
                frame.fill(qRgba(10, 20, 30, 200));
                QVERIFY(frame.save(path, "PNG"));
            } else {
                TestFolders::writeFile(path, bytes);
            }
        }
        const QImage frame = LoadThumbFrame();
        QCOMPARE(frame.size(), expected);
        QVERIFY(frame.hasAlphaChannel());
    }

    // Without wallpaper.bmp beside the program the result is a null image; once written it loads
    // at its own size.
    void wallpaperWhenPresent()
    {
        QVERIFY(LoadWallpaper().isNull());
        QVERIFY(TwoColourPicture({16, 16}).save(GetExeFolder() + "wallpaper.bmp"));
        QCOMPARE(LoadWallpaper().size(), QSize(16, 16));
    }

    // A real folder comes back with exactly one trailing slash; a missing path, a file or an empty
    // string falls back to home.
    void startFolder_data()
    {
        QTest::addColumn<QString>("start");   // "<root>" stands for the test's folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("a folder") << "<root>/pics" << "<root>/pics/";
        QTest::newRow("with a trailing slash") << "<root>/pics/" << "<root>/pics/";
        QTest::newRow("missing") << "<root>/gone" << QDir::homePath() + "/";
        QTest::newRow("a file") << "<root>/pics/a.png" << QDir::homePath() + "/";
        QTest::newRow("empty") << "" << QDir::homePath() + "/";
    }
    void startFolder()
    {
        QFETCH(QString, start);
        QFETCH(QString, expected);
        folders->makeFolder("pics");
        TestFolders::writeFile(folders->path("pics/a.png"), "x");
        const QString root = folders->root.path();
        QCOMPARE(BrowserStartFolder(start.replace("<root>", root)), expected.replace("<root>", root));
    }

    // A relative start folder is resolved against home, not against the working directory.
    void relativeStartFolderIsBelowHome()
    {
        QTemporaryDir below(QDir::homePath() + "/pw-browser-XXXXXX");
        QVERIFY(below.isValid());
        const QString relative = QDir::home().relativeFilePath(below.path());
        QCOMPARE(BrowserStartFolder(relative), below.path() + "/");
    }

    // Expected count: "/" plus one row per part of root, plus pics, plus its two visible
    // subfolders; e.g. root /tmp/x gives 1 + 2 + 1 + 2 = 6. .hidden is left out, A sorts before b,
    // and only pics is current.
    void folderRows()
    {
        const QString root = folders->root.path();
        folders->makeFolder("pics/b");
        folders->makeFolder("pics/A");
        folders->makeFolder("pics/.hidden");
        const QList<FolderRow> rows = FolderRows(root + "/pics/");
        const QStringList parts = root.split('/', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 1 + parts.size() + 1 + 2);
        QCOMPARE(rows[0].path, "/");
        QCOMPARE(rows[0].depth, 0);
        const FolderRow &current = rows[parts.size() + 1];
        QCOMPARE(current.caption, "pics");
        QCOMPARE(current.path, root + "/pics/");
        QVERIFY(current.current);
        QCOMPARE(rows[parts.size() + 2].caption, "A");
        QCOMPARE(rows[parts.size() + 2].depth, current.depth + 1);
        QCOMPARE(rows.last().path, root + "/pics/b/");
        QCOMPARE(std::count_if(rows.begin(), rows.end(), [](const FolderRow &r) { return r.current; }), 1);
    }

    // The most specific matching place wins: /media/u/usb/x/ picks usb over "/". Matching is by
    // whole folder, so /home/user2/ falls to "/" although its text begins with /home/u.
    void placeOfAFolder()
    {
        const QList<BrowserPlace> places{{"Home", "/home/u/"}, {"/", "/"}, {"usb", "/media/u/usb/"}};
        QCOMPARE(PlaceOf(places, "/home/u/pics/"), 0);
        QCOMPARE(PlaceOf(places, "/etc"), 1);
        QCOMPARE(PlaceOf(places, "/media/u/usb/x/"), 2);
        QCOMPARE(PlaceOf(places, "/home/user2/"), 1);
    }

    // Further places may vary by machine; only home first and root second are fixed.
    void placesBeginWithHomeAndTheRoot()
    {
        const QList<BrowserPlace> places = BrowserPlaces();
        QVERIFY(places.size() >= 2);
        QCOMPARE(places[0].path, QDir::homePath() + "/");
        QCOMPARE(places[1].path, "/");
    }

private:
    std::unique_ptr<TestFolders> folders;
};

QTEST_MAIN(TestBrowserRules)
#include "tst_browser_rules.moc"
