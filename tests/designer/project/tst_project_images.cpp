/*
 * Exercises ImageList and the free area-reader functions against image projects written into a
 * temporary folder. Each test writes .img description files and bitmaps with the fixture helpers,
 * calls LoadImages, and then checks ordering, opening, saving, renaming and deleting of areas, and
 * the lookups. Most tests follow one order: write the files, call LoadImages, call OpenImage to
 * make an image current, call SaveAreas or DeleteArea, then read the files back through IniFile.
 * Every test starts on a fresh proj/ folder, which init creates and cleanup removes. The
 * QTemporaryDir around it lives as long as the test object.
 */
#include "FixtureProjects.h"
#include "ImageList.h"
#include "IniFile.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace pw;
using namespace pw::test;

namespace {

// Collects the caption of each thumbnail in list order, so a test can compare the load order as
// one joined string such as "b,a,c".
QStringList Titles(const ImageList &list)
{
    QStringList titles;
    for (const ListEntry &e : list.Thumbnails())
        titles.append(e.caption);
    return titles;
}

// Section names of an ini file in file order, comma-joined, so one comparison checks both which
// sections exist and their order after a save, rename or delete.
QString Sections(const QString &path)
{
    return IniFile(path).readSections().join(u',');
}

} // namespace

class TestProjectImages : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function. proj/ is created with a trailing slash so that file names
    // can be appended to m_folder directly. The outside/ sibling that some tests make is not under
    // m_folder, so cleanup leaves it; the temporary directory removes it when it is destroyed.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.path() + QStringLiteral("/proj/");
        QDir().mkpath(m_folder);
    }
    void cleanup()
    {
        QDir(m_folder).removeRecursively();
    }

    void loadOrdersByIndex_data()
    {
        // Files are listed by name, so the names fix the order they are met in.
        QTest::addColumn<QList<int>>("indexes");   // per file a.img, b.img, ...; -1: no Index key
        QTest::addColumn<QString>("expected");
        // a=5, b=2, c=9, so ascending index gives b,a,c.
        QTest::newRow("5,2,9 ascend") << QList<int>{5, 2, 9} << "b,a,c";
        // 0 sorts first and 1023 is still in range, so it sorts last: d(0), b(7), a(30), c(1023).
        QTest::newRow("gaps") << QList<int>{30, 7, 1023, 0} << "d,b,a,c";
        // c has no Index and is met after a and b, yet it is expected at the front.
        QTest::newRow("no ID after IDs goes first") << QList<int>{4, 1, -1} << "c,b,a";
        QTest::newRow("no ID before any ID appended") << QList<int>{-1, 3, 8} << "a,b,c";
        // c has the lowest ID and comes first; a and b share 3 and stay in the order they were
        // found.
        QTest::newRow("duplicate IDs keep find order") << QList<int>{3, 3, 1} << "c,a,b";
        // 5000 and -7 both fall outside 0..1023, so b and c count as having no Index. They land
        // before a, with c ahead of b, as in the row with a missing ID met after IDs.
        QTest::newRow("out of range is no ID") << QList<int>{2, 5000, -7} << "c,b,a";
    }
    void loadOrdersByIndex()
    {
        QFETCH(QList<int>, indexes);
        QFETCH(QString, expected);
        // Each file is named by its position (0 gives "a", 1 gives "b"). A -1 leaves the fixture's
        // index unset, so no Index key is written.
        for (int i = 0; i < indexes.size(); ++i) {
            FixtureImage image{QString(QChar(u'a' + i))};
            if (indexes[i] != -1)
                image.index = indexes[i];
            WriteImage(m_folder, image);
        }
        ImageList list;
        list.LoadImages(m_folder);
        QCOMPARE(Titles(list).join(u','), expected);
        // UsedImageIds must hold exactly the in-range IDs: 0 and 1023 are recorded, while 5000, -7
        // and the -1 marker are not.
        for (int id : indexes)
            QCOMPARE(list.UsedImageIds.contains(id), id >= 0 && id <= 1023);
    }

    void loadIgnoresOtherFilesAndSortsWithoutCase()
    {
        WriteImage(m_folder, {QStringLiteral("beta")});
        WriteImage(m_folder, {QStringLiteral("Alpha")});
        // A plain text file and a directory whose name ends in .img must both be skipped by the
        // load.
        WriteTextFile(m_folder + QStringLiteral("notes.txt"), QStringLiteral("x"));
        QDir().mkpath(m_folder + QStringLiteral("folder.img"));
        ImageList list;
        list.LoadImages(m_folder);
        QCOMPARE(Titles(list), (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta")}));
        // ImageFiles entries name the picture, here the default .bmp, rather than the .img
        // description file.
        QCOMPARE(list.ImageFiles.first(), m_folder + QStringLiteral("Alpha.bmp"));
    }

    void extChoosesPictureInsideFolder_data()
    {
        // In every row the picture stays pic.<ext> inside the project folder. A plain extension is
        // taken with or without one leading dot. An empty value, one containing path separators or
        // one containing a blank falls back to bmp.
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("picture");
        QTest::newRow("plain") << "png" << "pic.png";
        QTest::newRow("leading dot") << ".jpg" << "pic.jpg";
        QTest::newRow("missing key") << "" << "pic.bmp";
        QTest::newRow("climbs out") << "/../../outside/evil" << "pic.bmp";
        QTest::newRow("path separator") << "bmp/../x" << "pic.bmp";
        QTest::newRow("blank") << "b p" << "pic.bmp";
    }
    void extChoosesPictureInsideFolder()
    {
        QFETCH(QString, ext);
        QFETCH(QString, picture);
        // ext is set after construction. The "missing key" row passes an empty string, which that
        // row treats as an image with no Ext key.
        FixtureImage image{QStringLiteral("pic"), 0};
        image.ext = ext;
        WriteImage(m_folder, image);
        ImageList list;
        list.LoadImages(m_folder);
        QCOMPARE(list.ImageFiles, QStringList{m_folder + picture});
    }

    // A crafted image file whose Ext points out of the project, with IDs out
    // of range: loading, opening, saving and deleting areas touch only the
    // project's own files.
    void craftedImageTouchesNothingOutside()
    {
        const QString outside = m_dir.path() + QStringLiteral("/outside/");
        QDir().mkpath(outside);
        // A decoy outside the project with Index=1, so a lookup that left the folder would find ID
        // 1.
        WriteTextFile(outside + QStringLiteral("evil.img"), QStringLiteral("[Image]\nIndex=1\n"));
        WriteBitmap(outside + QStringLiteral("evil.bmp"), {4, 4}, Qt::red);
        // Index 99999 is above 1023, and the Ext climbs out of the folder towards the decoy
        // picture.
        WriteTextFile(m_folder + QStringLiteral("pic.img"),
                      QStringLiteral("[Image]\nIndex=99999\nExt=/../../outside/evil\n[areas]\ncount=1\n[Ok]\nx=1\n"));
        WriteBitmap(m_folder + QStringLiteral("pic.bmp"), {4, 4}, Qt::blue);
        // Taken before any ImageList call; equality at the end shows that nothing in outside/ was
        // created, changed or removed.
        const auto before = Snapshot(outside);

        ImageList list;
        list.LoadImages(m_folder);
        // The out-of-range Index is dropped, so no ID is recorded, and neither the menus nor
        // FindImageById see the image.
        QVERIFY(list.UsedImageIds.isEmpty());
        auto opened = list.OpenImage(0);
        QVERIFY(opened);
        // The Ext that climbs out falls back to bmp inside the project folder.
        QCOMPARE(opened->picturePath, m_folder + QStringLiteral("pic.bmp"));
        QList<AreaInfo> rows = opened->areas;
        // Saving the unchanged rows and deleting Ok write only to the project's own image. The
        // empty window lists mean no .win file is touched.
        list.SaveAreas(rows, {});
        list.DeleteArea(QStringLiteral("Ok"), 0, {});
        QVERIFY(list.BuildImageMenus().isEmpty());
        QVERIFY(list.FindImageById(1).isEmpty());
        // After the save, ReadImageIndex still gives -1 for the picture, the same value as for a
        // missing index.
        QCOMPARE(ReadImageIndex(list.ImageFiles[0]), -1);
        QCOMPARE(Snapshot(outside), before);
    }

    // A file that links out of the project folder is not the project's: a
    // save through the link would rewrite someone else's file.
    void imagesLinkingOutOfTheFolderAreLeftOut()
    {
        const QString outside = m_dir.path() + QStringLiteral("/outside/");
        QDir().mkpath(outside);
        QDir().mkpath(m_folder + QStringLiteral("store"));
        // Two complete images are placed outside the project; Kept goes into a store/ subfolder
        // inside it.
        WriteImage(outside, FixtureImage(QStringLiteral("Evil"), 1, {4, 4}, {{QStringLiteral("Ok")}}));
        WriteImage(outside, FixtureImage(QStringLiteral("Borrowed"), 2, {4, 4}, {{QStringLiteral("Ok")}}));
        WriteImage(m_folder + QStringLiteral("store/"), FixtureImage(QStringLiteral("Kept"), 3, {4, 4}, {{QStringLiteral("Ok")}}));
        // Evil.img links out; Borrowed.img is the project's but its picture links out.
        QVERIFY(QFile::link(outside + QStringLiteral("Evil.img"), m_folder + QStringLiteral("Evil.img")));
        WriteBitmap(m_folder + QStringLiteral("Evil.bmp"), {4, 4}, Qt::red);
        // Borrowed.img is a real copy inside the project, but its picture is a link to the outside
        // copy.
        QFile::copy(outside + QStringLiteral("Borrowed.img"), m_folder + QStringLiteral("Borrowed.img"));
        QVERIFY(QFile::link(outside + QStringLiteral("Borrowed.bmp"), m_folder + QStringLiteral("Borrowed.bmp")));
        // A link that stays inside the project folder is fine.
        QVERIFY(QFile::link(m_folder + QStringLiteral("store/Kept.img"), m_folder + QStringLiteral("Kept.img")));
        QVERIFY(QFile::link(m_folder + QStringLiteral("store/Kept.bmp"), m_folder + QStringLiteral("Kept.bmp")));
        // A link to nowhere would create a file wherever it points.
        QVERIFY(QFile::link(outside + QStringLiteral("Gone.img"), m_folder + QStringLiteral("Gone.img")));
        const auto before = Snapshot(outside);

        ImageList list;
        list.LoadImages(m_folder);
        // Only Kept survives, because both of its links resolve inside the folder. Gone.img points
        // at a file that does not exist and appears in neither list.
        QCOMPARE(list.ImageFiles, QStringList{m_folder + QStringLiteral("Kept.bmp")});
        // LeftOut names the offending path: the .img for Evil, but the .bmp for Borrowed, whose
        // description file is a plain copy in the project.
        QCOMPARE(list.LeftOut, (QStringList{m_folder + QStringLiteral("Evil.img"), m_folder + QStringLiteral("Borrowed.bmp")}));
        auto opened = list.OpenImage(0);
        QVERIFY(opened);
        QList<AreaInfo> rows = opened->areas;
        // The save goes through the Kept.img link into store/, so the new y of 2 is read back from
        // the store path.
        rows[0].rect = QRect(1, 2, 3, 4);
        list.SaveAreas(rows, {});
        QCOMPARE(ReadAreaY(m_folder + QStringLiteral("store/Kept.bmp"), QStringLiteral("Ok")), 2);
        QCOMPARE(Snapshot(outside), before);
    }

    // Positions and sizes far beyond any screen are held to the range in
    // which the editor's arithmetic on them cannot overflow.
    void coordinatesAreHeldToTheRange_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("read");
        // Values are held to -32767..32767. The lower bound is -32767, not -32768, so int min
        // reads as -32767. 0x7FFFFFFF gives 32767, the same as a decimal value above the limit.
        QTest::newRow("ordinary") << "100" << 100;
        QTest::newRow("negative") << "-12" << -12;
        QTest::newRow("at the limit") << "32767" << 32767;
        QTest::newRow("above") << "40000" << 32767;
        QTest::newRow("below") << "-40000" << -32767;
        QTest::newRow("int max") << "2147483647" << 32767;
        QTest::newRow("int min") << "-2147483648" << -32767;
        QTest::newRow("hexadecimal") << "0x7FFFFFFF" << 32767;
    }
    void coordinatesAreHeldToTheRange()
    {
        QFETCH(QString, stored);
        QFETCH(int, read);
        // The same stored text is used for the image width and height and for all four area
        // coordinates, so one row checks every reader.
        WriteTextFile(m_folder + QStringLiteral("pic.img"),
                      QStringLiteral("[Image]\nWidth=%1\nHeight=%1\nIndex=0\n[areas]\ncount=1\n[Ok]\nx=%1\ny=%1\nw=%1\nh=%1\n")
                          .arg(stored));
        WriteBitmap(m_folder + QStringLiteral("pic.bmp"), {4, 4}, Qt::red);
        ImageList list;
        list.LoadImages(m_folder);
        QCOMPARE(list.ReadImageWidth(0), read);
        QCOMPARE(list.ReadImageHeight(0), read);
        const auto opened = list.OpenImage(0);
        QVERIFY(opened);
        // OpenImage applies the same bound, so the editor receives rects built only from held
        // values.
        QCOMPARE(opened->areas[0].rect, QRect(read, read, read, read));
        const QString pic = m_folder + QStringLiteral("pic.bmp");
        // The free readers take the picture path, not the .img path, and bound their results the
        // same way.
        for (auto reader : {ReadAreaX, ReadAreaY, ReadAreaW, ReadAreaH})
            QCOMPARE(reader(pic, QStringLiteral("Ok")), read);
    }

    void openImageAreaCount_data()
    {
        // count decides how many of the A, B and C sections appear, but not as a plain limit. A
        // count of 1 still shows all three, while 0, a negative value or no [areas] section shows
        // none.
        QTest::addColumn<int>("count");   // -1: no count key
        QTest::addColumn<int>("shown");
        QTest::newRow("count agrees") << 3 << 3;
        QTest::newRow("count 0 hides sections") << 0 << 0;
        QTest::newRow("count 1 shows all three") << 1 << 3;
        QTest::newRow("count missing") << -1 << 0;
        QTest::newRow("negative count") << -5 << 0;
    }
    void openImageAreaCount()
    {
        QFETCH(int, count);
        QFETCH(int, shown);
        QString text = QStringLiteral("[Image]\nIndex=0\n");
        // The -1 marker leaves out the whole [areas] section, not just the count key.
        if (count != -1)
            text += QStringLiteral("[areas]\ncount=%1\n").arg(count);
        text += QStringLiteral("[A]\nx=1\n[B]\nx=2\n[C]\nx=3\n");
        WriteTextFile(m_folder + QStringLiteral("pic.img"), text);
        WriteBitmap(m_folder + QStringLiteral("pic.bmp"), {8, 8}, Qt::blue);
        ImageList list;
        list.LoadImages(m_folder);
        const auto opened = list.OpenImage(0);
        QVERIFY(opened);
        QCOMPARE(opened->areas.size(), shown);
    }

    void openImageGivesEditorDefaults()
    {
        // A dotted title and an area section with no keys, to show the defaults OpenImage fills
        // in.
        WriteTextFile(m_folder + QStringLiteral("My.Logo.img"),
                      QStringLiteral("[Image]\nIndex=0\n[areas]\ncount=1\n[Bare]\n"));
        WriteBitmap(m_folder + QStringLiteral("My.Logo.bmp"), {8, 8}, Qt::blue);
        ImageList list;
        list.LoadImages(m_folder);
        const auto opened = list.OpenImage(0);
        QVERIFY(opened);
        QCOMPARE(opened->picture.size(), QSize(8, 8));
        QVERIFY(opened->problem.isEmpty());
        QCOMPARE(opened->areas.size(), 1);
        const AreaInfo &a = opened->areas[0];
        QCOMPARE(a.name, QStringLiteral("Bare"));
        // An empty area gets type 0, black text on white (0xFFFFFF), the "Default (8x8)" font and
        // a 1x1 rect at (1,1).
        QCOMPARE(a.type, 0);
        QCOMPARE(a.fgColor, 0);
        QCOMPARE(a.bgColor, 0xFFFFFF);
        QCOMPARE(a.font, QStringLiteral("Default (8x8)"));
        QCOMPARE(a.rect, QRect(1, 1, 1, 1));
        // The title keeps its inner dot; only the file extension is taken off.
        QCOMPARE(list.GetImageName(0, false), QStringLiteral("My.Logo"));
        // The dot is dropped and the name is upper-cased after the IMG_ prefix, so My.Logo becomes
        // IMG_MYLOGO.
        QCOMPARE(opened->enumText, QStringLiteral("enum: IMG_MYLOGO"));
    }

    void openImageWithMissingPictureReportsIt()
    {
        FixtureImage gone(QStringLiteral("gone"), 0, {8, 8}, {{QStringLiteral("Ok")}});
        gone.withBitmap = false;
        WriteImage(m_folder, gone);
        ImageList list;
        list.LoadImages(m_folder);
        // A missing bitmap does not make OpenImage fail. It returns a result with a null picture
        // and a problem text naming the path, and the areas are still read.
        const auto opened = list.OpenImage(0);
        QVERIFY(opened);
        QVERIFY(opened->picture.isNull());
        QCOMPARE(opened->problem, QStringLiteral("Unable to load picture ") + m_folder + QStringLiteral("gone.bmp"));
        QCOMPARE(opened->areas.size(), 1);
    }

    void openImageChecksPosition()
    {
        WriteImage(m_folder, {QStringLiteral("a"), 0});
        ImageList list;
        // Position -1 means the current image. Before any load there is none, so the call fails.
        QVERIFY(!list.OpenImage(-1));
        list.LoadImages(m_folder);
        QVERIFY(!list.OpenImage(1));
        QVERIFY(list.OpenImage(0));
        QVERIFY(!list.OpenImage(7));
        // The failed calls at 1 and 7 left CurrentImage at 0, so -1 reopens image 0.
        QCOMPARE(list.CurrentImage, 0);
        QVERIFY(list.OpenImage(-1));
    }

    void saveAreasWritesRowsAndCount()
    {
        // Two areas, A and Old, on a 40x20 image; only A is edited.
        WriteImage(m_folder, {QStringLiteral("pic"), 0, {40, 20}, {{QStringLiteral("A")}, {QStringLiteral("Old")}}});
        ImageList list;
        list.LoadImages(m_folder);
        QList<AreaInfo> rows = list.OpenImage(0)->areas;
        rows[0].rect = QRect(3, 4, 5, 6);
        rows[0].type = 1;
        rows[0].font = QStringLiteral("Arial (8x12)");
        list.SaveAreas(rows, {});
        const QString img = m_folder + QStringLiteral("pic.img");
        IniFile ini(img);
        // count is rewritten to the number of rows, here 2.
        QCOMPARE(ini.readInteger(QStringLiteral("areas"), QStringLiteral("count"), -1), 2);
        QCOMPARE(ini.readInteger(QStringLiteral("A"), QStringLiteral("w"), -1), 5);
        QCOMPARE(ini.readInteger(QStringLiteral("A"), QStringLiteral("type"), -1), 1);
        QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("Font")), QStringLiteral("Arial (8x12)"));
        // OpenImage(-1) reads the current image again from disk, so this comparison shows every
        // edited field round-trips.
        QCOMPARE(list.OpenImage(-1)->areas, rows);
    }

    // Renaming area Ok to Yes keeps its place among the areas and renames
    // "<instance>/Ok" in every window showing the image, with its label.
    void renameAreaKeepsOrderInImageAndWindows()
    {
        // Btn has three areas so that the renamed one sits in the middle and must stay there.
        WriteImage(m_folder, {QStringLiteral("Btn"), 0, {40, 20},
                              {{QStringLiteral("First")}, {QStringLiteral("Ok")}, {QStringLiteral("Last")}}});
        WriteImage(m_folder, {QStringLiteral("Other"), 1, {40, 20}, {{QStringLiteral("Ok")}}});
        // Btn_1 is a second instance of the Btn image, and its action names the area in lower case
        // as "ok". It is still renamed, so area names match without case. Other/Ok belongs to
        // another image and must stay.
        const QString actions = ActionText(QStringLiteral("Btn/First"), 0) + ActionText(QStringLiteral("Btn/Ok"), 1, QStringLiteral("window=Main\n"))
            + ActionText(QStringLiteral("Btn/Last"), 0) + ActionText(QStringLiteral("Other/Ok"), 0)
            + ActionText(QStringLiteral("Btn_1/ok"), 2, QStringLiteral("window=Two\n"));
        WriteWindow(m_folder, {QStringLiteral("W1"), 0, {{QStringLiteral("Btn"), QStringLiteral("Btn"), 0, 0},
                                {QStringLiteral("Other"), QStringLiteral("Other"), 1, 1},
                                {QStringLiteral("Btn_1"), QStringLiteral("Btn"), 0, 2}}, actions});
        WriteWindow(m_folder, {QStringLiteral("W2"), 1, {{QStringLiteral("Key"), QString(), 0, 3}},   // old file: title from the name
                               ActionText(QStringLiteral("Key/Ok"), 0)});
        // W2's instance shows image "Key", not Btn: untouched.
        const QStringList windows{m_folder + QStringLiteral("W1.win"), m_folder + QStringLiteral("W2.win")};
        // W2's whole text is kept to check afterwards that the file is not rewritten at all.
        const QString w2Before = ReadTextFile(windows[1]);

        ImageList list;
        list.LoadImages(m_folder);
        QList<AreaInfo> rows = list.OpenImage(0)->areas;
        // SaveAreas learns of the rename through these two fields, set before the call: the area's
        // old name and the row position of the renamed area.
        list.OldAreaName = QStringLiteral("Ok");
        list.RenamedArea = 1;
        rows[1].name = QStringLiteral("Yes");
        list.SaveAreas(rows, windows);

        QCOMPARE(Sections(m_folder + QStringLiteral("Btn.img")), QStringLiteral("Image,areas,First,Yes,Last"));
        // Renamed sections keep their place in file order, and their extra keys (window=Main,
        // window=Two) move with them.
        QCOMPARE(Sections(windows[0]),
                 QStringLiteral("Window,images,Include Files,Btn/First,Btn/Yes,Btn/Last,Other/Ok,Btn_1/Yes"));
        const IniFile w1(windows[0]);
        // The action's name key follows the new area name as well as its section header.
        QCOMPARE(w1.readString(QStringLiteral("Btn/Yes"), QStringLiteral("name")), QStringLiteral("Yes"));
        QCOMPARE(w1.readString(QStringLiteral("Btn/Yes"), QStringLiteral("window")), QStringLiteral("Main"));
        QCOMPARE(w1.readString(QStringLiteral("Btn_1/Yes"), QStringLiteral("window")), QStringLiteral("Two"));
        QCOMPARE(w1.readString(QStringLiteral("Other/Ok"), QStringLiteral("name")), QStringLiteral("Ok"));
        QCOMPARE(ReadTextFile(windows[1]), w2Before);
    }

    void renameRefusedKeepsOldName_data()
    {
        // Refused names: an empty one; one that differs only in case from another area (LAST vs
        // Last); a reserved section name in another case (image vs Image); and one containing ']',
        // which would end an ini section header.
        QTest::addColumn<QString>("wanted");
        QTest::newRow("empty") << "";
        QTest::newRow("another area") << "LAST";
        QTest::newRow("reserved section") << "image";
        QTest::newRow("breaks the syntax") << "a]b";
    }
    void renameRefusedKeepsOldName()
    {
        QFETCH(QString, wanted);
        WriteImage(m_folder, {QStringLiteral("Btn"), 0, {40, 20},
                              {{QStringLiteral("Ok"), 0, 1, 2, 3, 4}, {QStringLiteral("Last"), 0, 5, 6, 7, 8}}});
        WriteWindow(m_folder, {QStringLiteral("W"), 0, {{QStringLiteral("Btn"), QStringLiteral("Btn"), 0, 0}}, ActionText(QStringLiteral("Btn/Ok"), 0) + ActionText(QStringLiteral("Btn/Last"), 0)});
        const QString win = m_folder + QStringLiteral("W.win");
        const QString winBefore = ReadTextFile(win);
        ImageList list;
        list.LoadImages(m_folder);
        QList<AreaInfo> rows = list.OpenImage(0)->areas;
        list.OldAreaName = QStringLiteral("Ok");
        list.RenamedArea = 0;
        rows[0].name = wanted;
        list.SaveAreas(rows, {win});
        // A refused rename writes the old name back into the caller's rows.
        QCOMPARE(rows[0].name, QStringLiteral("Ok"));
        QCOMPARE(Sections(m_folder + QStringLiteral("Btn.img")), QStringLiteral("Image,areas,Ok,Last"));
        const IniFile img(m_folder + QStringLiteral("Btn.img"));
        // The other area's data stay as written (x=5), and the window file is left untouched.
        QCOMPARE(img.readInteger(QStringLiteral("Last"), QStringLiteral("x"), -1), 5);
        QCOMPARE(ReadTextFile(win), winBefore);
    }

    void deleteAreaErasesItsSectionsEverywhere()
    {
        WriteImage(m_folder, {QStringLiteral("Btn"), 0, {40, 20}, {{QStringLiteral("Ok")}, {QStringLiteral("Cancel")}}});
        // Btn_1 is a second instance of Btn whose action spells the area "OK". Old has an empty
        // image title.
        WriteWindow(m_folder, {QStringLiteral("W"), 0, {{QStringLiteral("Btn"), QStringLiteral("Btn"), 0, 0},
                                {QStringLiteral("Btn_1"), QStringLiteral("Btn"), 0, 1},
                                {QStringLiteral("Old"), QString(), 0, 2}}, ActionText(QStringLiteral("Btn/Ok"), 0) + ActionText(QStringLiteral("Btn/Cancel"), 0)
                                   + ActionText(QStringLiteral("Btn_1/OK"), 0) + ActionText(QStringLiteral("Old/Ok"), 0)});
        ImageList list;
        list.LoadImages(m_folder);
        list.OpenImage(0);
        list.DeleteArea(QStringLiteral("Ok"), 1, {m_folder + QStringLiteral("W.win")});
        // The image loses the Ok section and its count drops from 2 to 1. In W.win, both Btn/Ok
        // and Btn_1/OK go, matched without case, while Old/Ok stays.
        QCOMPARE(Sections(m_folder + QStringLiteral("Btn.img")), QStringLiteral("Image,areas,Cancel"));
        QCOMPARE(ReadAreaCount(m_folder + QStringLiteral("Btn.img")), 1);
        // An instance without file<n> is not matched through its name.
        QCOMPARE(Sections(m_folder + QStringLiteral("W.win")),
                 QStringLiteral("Window,images,Include Files,Btn/Cancel,Old/Ok"));
    }

    void buildImageMenusListsImagesWithIds()
    {
        WriteImage(m_folder, {QStringLiteral("Big Btn-2"), 3});
        WriteImage(m_folder, {QStringLiteral("Logo"), 0});
        WriteImage(m_folder, {QStringLiteral("Plain")});
        ImageList list;
        list.LoadImages(m_folder);
        const auto items = list.BuildImageMenus();
        // Plain has no Index and is left out, so only two items remain.
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].caption, QStringLiteral("0 - Logo"));
        // The identifier is the ID, then EnumSafeName of the title, then '_' and a counter: 1 for
        // the first item, 2 for the second. "Big Btn-2" with ID 3 becomes 3BigBtn2_2.
        QCOMPARE(items[0].identifier, QStringLiteral("0Logo_1"));
        QCOMPARE(items[1].id, 3);
        QCOMPARE(items[1].caption, QStringLiteral("3 - Big Btn-2"));
        QCOMPARE(items[1].identifier, QStringLiteral("3BigBtn2_2"));
    }

    void findersCompareTitlesExactly()
    {
        WriteImage(m_folder, {QStringLiteral("OkBtn"), 1});
        WriteImage(m_folder, {QStringLiteral("Btn"), 4});
        WriteImage(m_folder, {QStringLiteral("btn.v2"), 7});
        ImageList list;
        list.LoadImages(m_folder);
        // Positions follow load order by Index (OkBtn 0, Btn 1, btn.v2 2). Titles compare
        // case-sensitively, so "btn" finds nothing.
        QCOMPARE(list.FindImage(QStringLiteral("Btn")), 1);
        QCOMPARE(list.FindImage(QStringLiteral("btn")), -1);
        QCOMPARE(list.FindImage(QStringLiteral("btn.v2")), 2);
        QCOMPARE(list.FindImageFile(QStringLiteral("Btn")), m_folder + QStringLiteral("Btn.bmp"));
        QCOMPARE(list.FindImageFile(QString()), QString());
        QCOMPARE(list.FindImageById(4), m_folder + QStringLiteral("Btn.bmp"));
        // ID 2 is not used, and -1 is never an ID.
        QCOMPARE(list.FindImageById(2), QString());
        QCOMPARE(list.FindImageById(-1), QString());
        // Out-of-range positions give an empty name and a width of 1. Image 0, OkBtn, reads the
        // fixture's width of 40.
        QCOMPARE(list.GetImageName(5, true), QString());
        QCOMPARE(list.ReadImageWidth(9), 1);
        QCOMPARE(list.ReadImageWidth(0), 40);
    }

    void areaReaders()
    {
        // Only the .img is written. The readers take the picture path and use the description
        // beside it, with no bitmap needed.
        WriteTextFile(m_folder + QStringLiteral("pic.img"),
                      QStringLiteral("[Image]\nIndex=0\n[areas]\ncount=2\n[Ok]\ntype=1\nFGcolor=255\nFont=Arial (8x12)\nx=7\n[Two]\n"));
        const QString pic = m_folder + QStringLiteral("pic.bmp");
        QCOMPARE(ReadAreaCount(pic), 2);
        // ReadAreaType counts from 1: position 1 is Ok (type 1), position 2 is Two with no type
        // key, and 0 and 3 lie outside; each of the last three gives -1. GetAreaName below counts
        // from 0, so its position 1 is Two.
        QCOMPARE(ReadAreaType(pic, 1), 1);
        QCOMPARE(ReadAreaType(pic, 2), -1);
        QCOMPARE(ReadAreaType(pic, 3), -1);
        QCOMPARE(ReadAreaType(pic, 0), -1);
        QCOMPARE(GetAreaName(pic, 1), QStringLiteral("Two"));
        QCOMPARE(GetAreaName(pic, 2), QString());
        QCOMPARE(GetAreaName(pic, -1), QString());
        // AreaPosition matches without case (two gives 1) and does not count the Image section as
        // an area.
        QCOMPARE(AreaPosition(pic, QStringLiteral("two")), 1);
        QCOMPARE(AreaPosition(pic, QStringLiteral("Image")), -1);
        // The last argument picks the colour: 1 reads FGcolor (255 here), and 0 reads the
        // background, which is missing and defaults to white.
        QCOMPARE(ReadAreaColor(pic, QStringLiteral("Ok"), 1), 255);
        QCOMPARE(ReadAreaColor(pic, QStringLiteral("Ok"), 0), 0xFFFFFF);
        QCOMPARE(ReadAreaX(pic, QStringLiteral("Ok")), 7);
        // A missing w reads as 0 here, unlike the 1 that OpenImage gives a bare area.
        QCOMPARE(ReadAreaW(pic, QStringLiteral("Ok")), 0);
        const QStringList fonts{QStringLiteral("Courier (6x8)"), QStringLiteral("Arial (8x12)")};
        // The result is the font's one-based place in the given list: Arial (8x12) is second, so
        // 2. It is 0 with no list, with no Font key, or with a font not in the list.
        QCOMPARE(ReadAreaFontNumber(pic, QStringLiteral("Ok"), &fonts), 2);
        QCOMPARE(ReadAreaFontNumber(pic, QStringLiteral("Ok"), nullptr), 0);
        QCOMPARE(ReadAreaFontNumber(pic, QStringLiteral("Two"), &fonts), 0);
        const QStringList other{QStringLiteral("Courier (6x8)")};
        QCOMPARE(ReadAreaFontNumber(pic, QStringLiteral("Ok"), &other), 0);
        QCOMPARE(ReadImageIndex(QString()), -1);
    }

    void enumSafeName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("safe");
        // Only ASCII letters, digits and underscore survive. Blanks, dashes, dots, slashes and
        // accented letters are dropped, and the result may be empty.
        QTest::newRow("blank and dash") << "Big Btn-2" << "BigBtn2";
        QTest::newRow("underscore kept") << "a_b" << "a_b";
        QTest::newRow("accents dropped") << QStringLiteral("Caf\u00e9 \u00dc") << "Caf";
        QTest::newRow("nothing left") << "-./" << "";
    }
    void enumSafeName()
    {
        QFETCH(QString, text);
        QFETCH(QString, safe);
        QCOMPARE(EnumSafeName(text), safe);
    }

private:
    // Created once per test object and removed with it; each test's files live under m_folder
    // inside it.
    QTemporaryDir m_dir;
    QString m_folder;
};

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestProjectImages)
#include "tst_project_images.moc"
