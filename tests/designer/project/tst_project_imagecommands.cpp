// The image commands on a project's files: import, replace, remove, rename
// and copy, without a window.
#include "Error.h"
#include "FixtureProjects.h"
#include "Folders.h"
#include "ImageCommands.h"
#include "ImageList.h"
#include "IniFile.h"
#include "PictureFixtures.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QQueue>
#include <QtTest>

#include <memory>

using namespace pw;
using namespace pw::test;

namespace {

// Tests ImageCommands without a window by working on a temporary project folder, with a separate
// picture library folder beside it. Each test writes fixture images and windows, calls load() to
// fill the ImageList and the list of .win files, then builds a new ImageCommands through
// commands() and checks the returned values, the list, the bytes on disk and what the dialogs were
// asked. The Image Properties dialog is played by PropertiesAnswers through the asker callback it
// hands out. Messages and input boxes go through ScriptedDialogs, which records them and answers
// from a queue. load() must run after the fixture files are written and before commands() is used.
// Screen is the size passed to every ImageCommands, and the default dialog answer caps each side
// to it.
const QSize Screen(480, 272);

// Stands in for Image Properties: records what it was shown and answers from
// a queue; with nothing queued it takes the proposal as the dialog shows it
// (the size limited to the screen).
class PropertiesAnswers {
public:
    // The properties are copied as they were offered, before any answer edits them, along with
    // whether the title could be edited.
    struct Shown {
        ImageProperties properties;
        bool titleEditable;
    };
    // Holds one entry per call, in call order, so its size is the number of times the dialog
    // opened.
    QList<Shown> shown;
    // Answers are used first in, first out, one per call; once the queue is empty the default
    // answer applies.
    QQueue<std::function<bool(ImageProperties &)>> answers;

    // The lambda captures this, so it stays usable only while this object lives; the test keeps it
    // as the member dialog and resets it in init.
    ImagePropertiesAsker asker()
    {
        return [this](ImageProperties &p, bool titleEditable) {
            // This is recorded before answering, so shown holds the proposal and never the answer.
            shown.append({p, titleEditable});
            // A queued answer replaces the default completely, so its sizes are not capped to the
            // screen; its return value decides between accept and cancel.
            if (!answers.isEmpty())
                return answers.dequeue()(p);
            // Each side is capped on its own, with keepAspect left as proposed; for example, a
            // 640x480 proposal becomes 480x272 here.
            p.width = std::min(p.width, Screen.width());
            p.height = std::min(p.height, Screen.height());
            return true;
        };
    }
    // Changes only the title, so the proposed sizes pass through uncapped.
    void answerTitle(const QString &title)
    {
        answers.enqueue([title](ImageProperties &p) {
            p.title = title;
            return true;
        });
    }
    // Sets both sides and the aspect flag exactly as given; a side of 0 is passed on unchanged.
    void answerSize(int width, int height, bool keep)
    {
        answers.enqueue([=](ImageProperties &p) {
            p.width = width;
            p.height = height;
            p.keepAspect = keep;
            return true;
        });
    }
    // Returning false acts like closing the dialog.
    void cancel()
    {
        answers.enqueue([](ImageProperties &) { return false; });
    }
};

// Keeps the list order, so comparing the result checks both which images are listed and where they
// sit.
QStringList titles(const ImageList &list)
{
    QStringList result;
    for (const QString &entry : list.ImageFiles)
        result.append(TitleOf(entry));
    return result;
}

QByteArray fileBytes(const QString &path)
{
    return TestFolders::readFile(path);
}

// The default of -99 makes a missing key fail a comparison instead of passing as 0.
int imageKey(const QString &imgPath, const QString &key)
{
    return IniFile(imgPath).readInteger("Image", key, -99);
}

} // namespace

class TestImageCommands : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from a fresh folder tree, with project and library as subfolders, an empty
    // list and an empty dialog script, so nothing carries over between tests.
    void init()
    {
        folders = std::make_unique<TestFolders>();
        answers = std::make_unique<ScriptedDialogs>();
        project = folders->makeFolder("proj");
        library = folders->makeFolder("pictures");
        list = ImageList();
        dialog = PropertiesAnswers();
    }
    // Both objects are made again by init, so dropping them here leaves nothing behind for the
    // next test.
    void cleanup()
    {
        answers.reset();
        folders.reset();
    }

    // ---- import ---------------------------------------------------------

    void importProposesTheTitleWithTheNewIdWhenItIsTaken()
    {
        // IDs 0 to 3 and the title Logo are already taken, so the proposed title is the source's
        // base name plus the first free ID: "Logo 4".
        for (const auto &[title, id] : {std::pair{"A", 0}, {"B", 1}, {"C", 2}, {"Logo", 3}})
            WriteImage(project, FixtureImage(title, id));
        load();
        // A 20x10 picture fits inside Screen, so the proposal shows its own size.
        const QString source = picture("Logo.png", {20, 10});

        // A falsy result means nothing was added. The picture is stored as a .bmp named after the
        // title, and its .img records the ID as Index and bmp as Ext.
        const auto added = commands().ImportImage(source, dialog.asker());
        QVERIFY(added);
        QCOMPARE(dialog.shown.size(), 1);
        QCOMPARE(dialog.shown[0].properties.title, "Logo 4");
        QVERIFY(dialog.shown[0].titleEditable);
        QCOMPARE(dialog.shown[0].properties.width, 20);
        QCOMPARE(dialog.shown[0].properties.height, 10);
        QCOMPARE(added->title, "Logo 4");
        QCOMPARE(added->id, 4);
        QCOMPARE(added->picturePath, project + "Logo 4.bmp");
        QCOMPARE(imageKey(added->imageFile, "Index"), 4);
        QCOMPARE(IniFile(added->imageFile).readString("Image", "Ext"), "bmp");
    }

    void importTakesTheFirstFreeIdAndItsPlace()
    {
        // IDs 0, 1 and 3 are used, so the first free ID is 2 and the new image takes list position
        // 2, in front of d.
        WriteImage(project, FixtureImage("a", 0));
        WriteImage(project, FixtureImage("b", 1));
        WriteImage(project, FixtureImage("d", 3));
        load();
        list.CurrentImage = 2;   // d is open

        const auto added = commands().ImportImage(picture("New.png", {8, 8}), dialog.asker());
        QCOMPARE(added->id, 2);
        QCOMPARE(added->position, 2);
        QCOMPARE(titles(list), QStringList({"a", "b", "New", "d"}));
        QVERIFY(list.UsedImageIds.contains(2));
        // The insertion happened before the open image, so the current index shifts from 2 to 3 to
        // keep pointing at d.
        QCOMPARE(list.CurrentImage, 3);   // d moved down one place
    }

    void bigPictureIsFittedToTheScreen()
    {
        // The dialog shows the full 640x480. The default answer caps it to 480x272, and the saved
        // picture keeps the 4:3 shape at the screen height: 640*272/480 = 362.67, which gives 363
        // wide.
        load();
        const auto added = commands().ImportImage(picture("Photo.png", {640, 480}), dialog.asker());
        QCOMPARE(dialog.shown[0].properties.width, 640);
        QCOMPARE(QImage(added->picturePath).size(), QSize(363, 272));
        QVERIFY(IsBmp24(fileBytes(added->picturePath)));
        QCOMPARE(imageKey(added->imageFile, "Width"), 363);
        QCOMPARE(imageKey(added->imageFile, "Height"), 272);
    }

    void sizeOfZeroKeepsThePicture_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("width 0") << 0 << 40;
        QTest::newRow("height 0") << 40 << 0;
    }
    // When the answer has a zero side, the picture is stored at its source size of 100x50, and the
    // .img records that size instead of the answer.
    void sizeOfZeroKeepsThePicture()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        load();
        dialog.answerSize(width, height, false);
        const auto added = commands().ImportImage(picture("Small.png", {100, 50}), dialog.asker());
        QCOMPARE(QImage(added->picturePath).size(), QSize(100, 50));
        QCOMPARE(imageKey(added->imageFile, "Width"), 100);
        QCOMPARE(imageKey(added->imageFile, "Height"), 50);
    }

    // A Btn.img beside the library picture brings its sections into the project's .img. Index is
    // replaced by the new ID 0, Ext by bmp, and Width by the imported picture's 40 instead of the
    // 80 written there.
    void libraryImageBringsItsAreas()
    {
        load();
        const QString source = picture("Btn.png", {40, 20});
        WriteTextFile(library + "Btn.img", "[Image]\nWidth=80\nHeight=40\nIndex=7\nExt=png\n[areas]\ncount=1\n"
                                           "[Ok]\ntype=0\nx=4\ny=5\nw=30\nh=10\n");
        const auto added = commands().ImportImage(source, dialog.asker());
        QCOMPARE(imageKey(added->imageFile, "Index"), 0);
        QCOMPARE(IniFile(added->imageFile).readString("Image", "Ext"), "bmp");
        QCOMPARE(imageKey(added->imageFile, "Width"), 40);
        QCOMPARE(IniFile(added->imageFile).readSections(), QStringList({"Image", "areas", "Ok"}));
        QCOMPARE(IniFile(added->imageFile).readInteger("Ok", "x", 0), 4);
    }

    void eachFormatThroughTheImport_data()
    {
        QTest::addColumn<QString>("suffix");
        // Each suffix also picks the format that picture() writes the source in.
        for (const char *suffix : {"png", "jpg", "bmp", "gif", "tif", "webp", "jp2", "j2k"})
            QTest::newRow(suffix) << QString::fromLatin1(suffix);
    }
    // Whatever the source format, the result is a 24-bit BMP named after the title, at the source
    // size.
    void eachFormatThroughTheImport()
    {
        QFETCH(QString, suffix);
        load();
        const auto added = commands().ImportImage(picture("Pic." + suffix, {16, 12}), dialog.asker());
        QVERIFY(added);
        QCOMPARE(added->title, "Pic");
        QVERIFY(IsBmp24(fileBytes(project + "Pic.bmp")));
        const QImage saved(project + "Pic.bmp");
        QCOMPARE(saved.size(), QSize(16, 12));
        // The loose colour bounds let lossy formats move the shade a little; the point must still
        // read as red.
        QVERIFY(qRed(saved.pixel(2, 2)) > 200 && qBlue(saved.pixel(2, 2)) < 60);
    }

    // A large JPEG 2000 picture is decoded no larger than the project keeps
    // it; the sizes still follow from the picture's own size.
    void largeJpeg2000KeepsItsSizesAndColours_data()
    {
        // With the default answer, 1024x512 is fitted to the screen width: 512*480/1024 = 240,
        // which gives 480x240. An answer of 1024x512 with the aspect kept stores the full size.
        QTest::addColumn<bool>("ownSize");
        QTest::addColumn<QSize>("saved");
        QTest::newRow("fitted to the screen") << false << QSize(480, 240);
        QTest::newRow("kept at its own size") << true << QSize(1024, 512);
    }
    void largeJpeg2000KeepsItsSizesAndColours()
    {
        QFETCH(bool, ownSize);
        QFETCH(QSize, saved);
        load();
        if (ownSize)
            dialog.answerSize(1024, 512, true);
        const auto added = commands().ImportImage(picture("Wide.jp2", {1024, 512}), dialog.asker());
        QVERIFY(added);
        // The dialog is offered the picture's own 1024x512 in both rows.
        QCOMPARE(dialog.shown[0].properties.width, 1024);
        QCOMPARE(dialog.shown[0].properties.height, 512);
        const QImage bitmap(added->picturePath);
        QCOMPARE(bitmap.size(), saved);
        QCOMPARE(imageKey(added->imageFile, "Width"), saved.width());
        // Points a quarter and three quarters across the middle row must be exactly red and
        // exactly blue.
        QCOMPARE(bitmap.pixel(saved.width() / 4, saved.height() / 2), qRgb(255, 0, 0));
        QCOMPARE(bitmap.pixel(saved.width() * 3 / 4, saved.height() / 2), qRgb(0, 0, 255));
    }

    // Transparent parts come in as they show over black, the colour a new
    // window is cleared to, whatever colour the file keeps under them.
    void transparentPictureComesInOverBlack_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("png") << "png";
        QTest::newRow("webp") << "webp";
    }
    void transparentPictureComesInOverBlack()
    {
        QFETCH(QString, suffix);
        load();
        // The left half is green with alpha 0, and the right half is blue with alpha 128. Over
        // black they must come out as pure black and as (0, 0, 128).
        QImage image(20, 10, QImage::Format_ARGB32);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                image.setPixel(x, y, x < 10 ? qRgba(0, 255, 0, 0) : qRgba(0, 0, 255, 128));
        const QString source = library + "Glass." + suffix;
        // Quality 100 keeps the webp row from changing the colours under test.
        QVERIFY(image.save(source, suffix.toLatin1().constData(), 100));
        const auto added = commands().ImportImage(source, dialog.asker());
        QVERIFY(added);
        const QImage bitmap(added->picturePath);
        QCOMPARE(bitmap.pixel(3, 5), qRgb(0, 0, 0));
        QCOMPARE(bitmap.pixel(16, 5), qRgb(0, 0, 128));
    }

    // Title clashes are found without regard to letter case: with a listed image, with a lone .img
    // file, and with a window's preview name. The message repeats the title as typed and names the
    // window as it is stored. Titles with a folder part, "..", a leading blank or a line break are
    // refused as invalid.
    void refusedTitleShowsTheDialogAgain_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("picture exists") << "Logo" << "An image titled Logo is already in the project.";
        QTest::newRow("other letter case") << "LOGO" << "An image titled LOGO is already in the project.";
        QTest::newRow("image file without picture") << "Stray" << "An image titled Stray is already in the project.";
        QTest::newRow("image file in another case") << "STRAY" << "An image titled STRAY is already in the project.";
        QTest::newRow("a window's preview")
            << "Second_preview" << "An image titled Second_preview collides with the preview of window Second.";
        QTest::newRow("a window's preview in another case")
            << "second_PREVIEW" << "An image titled second_PREVIEW collides with the preview of window Second.";
        QTest::newRow("folder part") << "a/b" << "Invalid image title: a/b";
        QTest::newRow("dot dot") << ".." << "Invalid image title: ..";
        QTest::newRow("leading blank") << " Key" << "Invalid image title:  Key";
        QTest::newRow("line break") << "Key\nX" << "Invalid image title: Key\nX";
    }
    void refusedTitleShowsTheDialogAgain()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        WriteImage(project, FixtureImage("Logo", 0));
        // Stray has an .img file but no picture.
        WriteTextFile(project + "Stray.img", "[Image]\n");
        // Window Second makes "Second_preview" a taken name.
        WriteWindow(project, FixtureWindow("Second", 0));
        list.LoadImages(project);
        list.ImageFiles.removeAll(project + "Stray.bmp");   // listed or not, its file blocks the title
        // The first answer gives the refused title. The second, queued right after it, gives
        // "Fresh" so that the import can finish.
        dialog.answerTitle(typed);
        dialog.answers.enqueue([](ImageProperties &p) {
            p.title = "Fresh";
            return true;
        });

        const auto added = commands().ImportImage(picture("Pic.png", {8, 8}), dialog.asker());
        // The refusal is shown as exactly one message, and the dialog opens a second time.
        QCOMPARE(answers->messages, QStringList{message});
        QCOMPARE(dialog.shown.size(), 2);
        QCOMPARE(dialog.shown[1].properties.title, typed);   // shown again as last entered
        QCOMPARE(added->title, "Fresh");
        QVERIFY(QFile::exists(project + "Fresh.bmp"));
    }

    void closingTheDialogChangesNothing()
    {
        WriteSampleProject(project);
        load();
        const QString source = picture("Pic.png", {8, 8});
        // Snapshot takes in the whole tree, library included, so the comparison catches any file
        // written anywhere.
        const auto before = Snapshot(folders->root.path());
        const QStringList listed = list.ImageFiles;
        dialog.cancel();
        QVERIFY(!commands().ImportImage(source, dialog.asker()));
        QCOMPARE(Snapshot(folders->root.path()), before);
        QCOMPARE(list.ImageFiles, listed);
    }

    // The picture is decoded before the dialog opens, so a broken file throws without any dialog
    // and without any change on disk. The message starts with the path and then gives the
    // decoder's reason after the colon.
    void brokenPictureIsRefusedWithNothingChanged()
    {
        WriteSampleProject(project);
        load();
        TestFolders::writeFile(library + "Bad.png", BrokenPictureBytes("png"));
        const auto before = Snapshot(folders->root.path());
        try {
            commands().ImportImage(library + "Bad.png", dialog.asker());
            QFAIL("no error");
        } catch (const Error &e) {
            QVERIFY(e.message().startsWith("Unable to load picture " + library + "Bad.png: "));
        }
        QVERIFY(dialog.shown.isEmpty());
        QCOMPARE(Snapshot(folders->root.path()), before);
    }

    void noFreeIdRefusesTheImport()
    {
        WriteSampleProject(project);
        load();
        // Every ID below TIdSet::Capacity is marked used, so no free ID is left.
        for (int id = 0; id < TIdSet::Capacity; ++id)
            list.UsedImageIds.add(id);
        const QString source = picture("Pic.png", {8, 8});
        const auto before = Snapshot(folders->root.path());
        // Both the dialog path and the no-dialog path throw before asking anything or writing
        // anything.
        QVERIFY_THROWS_EXCEPTION(Error, commands().ImportImage(source, dialog.asker()));
        QVERIFY_THROWS_EXCEPTION(Error, commands().AddImage(source));
        QVERIFY(dialog.shown.isEmpty());
        QCOMPARE(Snapshot(folders->root.path()), before);
    }

    // AddImage takes the source's base name as the title. If that is taken, it appends the new ID,
    // here 2, and counts upward past each name that a stray .img or .bmp already holds. In the
    // last row "Logo 2" and "Logo 3" are blocked, so the result is "Logo 4".
    void addingWithoutTheDialogFindsAFreeTitle_data()
    {
        QTest::addColumn<QStringList>("strayFiles");
        QTest::addColumn<QString>("expected");
        QTest::newRow("title free") << QStringList() << "Knob";
        QTest::newRow("title taken: with the ID") << QStringList{"Logo.img"} << "Logo 2";
        QTest::newRow("with the ID taken too: next free") << QStringList{"Logo.img", "Logo 2.img", "Logo 3.bmp"} << "Logo 4";
    }
    void addingWithoutTheDialogFindsAFreeTitle()
    {
        QFETCH(QStringList, strayFiles);
        QFETCH(QString, expected);
        // IDs 0 and 1 are used, so every row expects ID 2.
        WriteImage(project, FixtureImage("Logo 1", 0));
        WriteImage(project, FixtureImage("Other", 1));
        for (const QString &f : strayFiles)
            WriteTextFile(project + f, "[Image]\n");
        list.LoadImages(project);
        list.ImageFiles = {project + "Logo 1.bmp", project + "Other.bmp"};   // only these two are listed

        // Only the first row expects the title Knob; every other row imports a Logo picture so
        // that its title clashes.
        const QString base = expected == "Knob" ? "Knob" : "Logo";
        const ImportedImage added = commands().AddImage(picture(base + ".png", {900, 100}));
        QCOMPARE(added.title, expected);
        QCOMPARE(added.id, 2);
        QVERIFY(dialog.shown.isEmpty());
        // At 900x100 the picture is wider than Screen, yet AddImage stores it unfitted.
        QCOMPARE(QImage(project + expected + ".bmp").size(), QSize(900, 100));   // its own size, as asked
    }

    // ---- replace --------------------------------------------------------

    void replaceGivesANewPictureAndKeepsTheRest()
    {
        FixtureImage btn("Btn", 5, {40, 20}, {{"Ok", 0, 1, 2, 10, 5}});
        btn.color = Qt::green;
        WriteImage(project, btn);
        load();
        const QString img = project + "Btn.img";
        const QStringList sectionsBefore = IniFile(img).readSections();

        // The dialog shows the existing title and does not let it be edited. With the default
        // answer, 640x480 is fitted to 363x272, just as an import would fit it.
        QVERIFY(commands().ReplaceImage(project + "Btn.bmp", picture("Big.png", {640, 480}), dialog.asker()));
        QCOMPARE(dialog.shown[0].properties.title, "Btn");
        QVERIFY(!dialog.shown[0].titleEditable);
        const QImage saved(project + "Btn.bmp");
        QCOMPARE(saved.size(), QSize(363, 272));
        QCOMPARE(saved.pixel(5, 5), qRgb(255, 0, 0));
        QVERIFY(IsBmp24(fileBytes(project + "Btn.bmp")));
        QCOMPARE(imageKey(img, "Width"), 363);
        QCOMPARE(imageKey(img, "Height"), 272);
        // ID, sections and area values in the .img stay as they were.
        QCOMPARE(imageKey(img, "Index"), 5);
        QCOMPARE(IniFile(img).readSections(), sectionsBefore);
        QCOMPARE(IniFile(img).readInteger("Ok", "w", 0), 10);
    }

    void replaceThatEndsEarlyKeepsTheOldPicture()
    {
        WriteSampleProject(project);
        load();
        TestFolders::writeFile(library + "Bad.gif", BrokenPictureBytes("gif"));
        const QString good = picture("Good.png", {8, 8});
        const auto before = Snapshot(folders->root.path());

        // A cancelled replace returns falsy, and a broken source throws; the one snapshot check
        // covers both calls.
        dialog.cancel();
        QVERIFY(!commands().ReplaceImage(project + "Logo.bmp", good, dialog.asker()));
        QVERIFY_THROWS_EXCEPTION(Error, commands().ReplaceImage(project + "Logo.bmp", library + "Bad.gif", dialog.asker()));
        QCOMPARE(Snapshot(folders->root.path()), before);
    }

    // ---- remove ---------------------------------------------------------

    void imageUsesListEveryInstanceHighestFirst()
    {
        // The uses come in window position order. Instances are numbered from 1 by the entry in
        // the window's images section: Main holds Btn as entries 2, 3 and 4, listed from the
        // highest down. Other matches entry 1 by name, since that entry has no file key.
        writeButtonProject();
        load();
        const QList<WindowImageUse> uses = commands().ImageUses("Btn");
        QCOMPARE(uses.size(), 2);
        QCOMPARE(uses[0].windowPosition, 0);
        QCOMPARE(uses[0].windowFile, project + "Main.win");
        QCOMPARE(uses[0].instances, QList<int>({4, 3, 2}));
        QCOMPARE(uses[1].windowPosition, 1);
        QCOMPARE(uses[1].instances, QList<int>({1}));   // named Btn, no file key
        QVERIFY(commands().ImageUses("Nothing").isEmpty());
    }

    void removeCopiesToTheTrashThenDeletes()
    {
        writeButtonProject();
        load();
        // OkBtn is at position 1 and sits below the removed Btn, so afterwards it moves up to 0.
        list.CurrentImage = 1;   // OkBtn open
        const QByteArray picture = fileBytes(project + "Btn.bmp");
        QList<WindowImageUse> handed;
        // The callback runs once for each window that uses the image, only after the image's files
        // have already left the project folder.
        const int removed = commands().RemoveProjectImage(0, [&](const WindowImageUse &use) {
            QVERIFY(!QFile::exists(project + "Btn.img"));   // the image is gone first
            handed.append(use);
        });
        // The result is the position that was removed.
        QCOMPARE(removed, 0);
        // The picture reaches the trash byte for byte, together with its .img.
        QCOMPARE(fileBytes(GetTrashFolder() + "Btn.bmp"), picture);
        QVERIFY(QFile::exists(GetTrashFolder() + "Btn.img"));
        QVERIFY(!QFile::exists(project + "Btn.bmp"));
        QVERIFY(!QFile::exists(project + "Btn.img"));
        QCOMPARE(titles(list), QStringList{"OkBtn"});
        QVERIFY(!list.UsedImageIds.contains(0));
        QCOMPARE(list.CurrentImage, 0);
        QCOMPARE(handed.size(), 2);
        QCOMPARE(handed[0].instances, QList<int>({4, 3, 2}));
        QVERIFY(answers->messages.isEmpty());
    }

    void removeOfTheOpenImage()
    {
        writeButtonProject();
        load();
        list.CurrentImage = 1;
        // A position of -1 removes the open image, and an empty callback is accepted. Removing the
        // open image leaves no image open.
        QCOMPARE(commands().RemoveProjectImage(-1, {}), 1);
        QCOMPARE(titles(list), QStringList{"Btn"});
        QCOMPARE(list.CurrentImage, -1);
    }

    void removeStopsWhenTheTrashCopyFails()
    {
        writeButtonProject();
        load();
        // A plain file named Trash in the data folder keeps the trash folder from being made, so
        // the copy fails.
        TestFolders::writeFile(GetDataFolder() + "Trash", "a file where the folder should be");
        const auto before = Snapshot(folders->root.path());
        bool called = false;
        // The failure returns -1 and shows one message, before any callback runs or any file or
        // list entry changes.
        QCOMPARE(commands().RemoveProjectImage(0, [&](const WindowImageUse &) { called = true; }), -1);
        QVERIFY(!called);
        QCOMPARE(answers->messages.size(), 1);
        QVERIFY(answers->messages[0].startsWith("Error: File write, : \""));
        QCOMPARE(Snapshot(folders->root.path()), before);
        QCOMPARE(titles(list), QStringList({"Btn", "OkBtn"}));
    }

    void removeImageFileLeavesTheWindowsAlone()
    {
        writeButtonProject();
        load();
        list.CurrentImage = 0;
        const QByteArray main = fileBytes(project + "Main.win");
        // The path is matched without regard to letter case. Only the files and the list change,
        // and no window file is edited.
        commands().RemoveImageFile(project + "BTN.BMP");
        QCOMPARE(titles(list), QStringList{"OkBtn"});
        QCOMPARE(list.CurrentImage, -1);
        QVERIFY(QFile::exists(GetTrashFolder() + "Btn.img"));
        QVERIFY(!QFile::exists(project + "Btn.img"));
        QCOMPARE(fileBytes(project + "Main.win"), main);

        // A path that matches no listed image changes nothing and throws nothing.
        commands().RemoveImageFile(project + "Unknown.bmp");
        QCOMPARE(titles(list), QStringList{"OkBtn"});
    }

    // The same trash failure as in removeStopsWhenTheTrashCopyFails throws here, and no message is
    // shown.
    void removeImageFileThrowsWhenTheTrashCopyFails()
    {
        writeButtonProject();
        load();
        TestFolders::writeFile(GetDataFolder() + "Trash", "not a folder");
        const auto before = Snapshot(folders->root.path());
        try {
            commands().RemoveImageFile(project + "Btn.bmp");
            QFAIL("no error");
        } catch (const Error &e) {
            QVERIFY(e.message().startsWith("Error: File write, : \""));
        }
        QCOMPARE(Snapshot(folders->root.path()), before);
        QCOMPARE(titles(list), QStringList({"Btn", "OkBtn"}));
        QVERIFY(answers->messages.isEmpty());
    }

    // ---- rename ---------------------------------------------------------

    void renameMovesTheFilesAndFollowsInTheWindows()
    {
        writeButtonProject();
        load();
        // The name comes from the input box, asked once with "Enter new name:".
        answers->inputAnswers.enqueue("Key");
        QCOMPARE(commands().RenameImage(0), QString("Key"));
        QCOMPARE(answers->asked, QStringList{"Enter new name:"});
        QCOMPARE(titles(list), QStringList({"Key", "OkBtn"}));
        QVERIFY(QFile::exists(project + "Key.bmp") && QFile::exists(project + "Key.img"));
        QVERIFY(!QFile::exists(project + "Btn.bmp") && !QFile::exists(project + "Btn.img"));

        // In every window, an entry named after the old title gets the new name, and every file
        // key naming it gets the new title. Btn_1 keeps its own name and gets only the new file
        // key.
        const IniFile main(project + "Main.win");
        QCOMPARE(main.readString("images", "name1"), "OkBtn");
        QCOMPARE(main.readString("images", "file1"), "OkBtn");
        QCOMPARE(main.readString("images", "name2"), "Key");
        QCOMPARE(main.readString("images", "file2"), "Key");
        QCOMPARE(main.readString("images", "name3"), "Btn_1");
        QCOMPARE(main.readString("images", "file3"), "Key");
        QCOMPARE(main.readString("images", "file4"), "Key");
        // Sections named "Btn/..." are renamed in place and the order stays the same. Sections of
        // other instances, such as Btn_1/Ok, keep their names.
        QCOMPARE(main.readSections(), QStringList({"Window", "images", "Include Files", "OkBtn/Ok", "Key/Ok",
                                                   "OkBtn/Label", "Key/Label", "Btn_1/Ok", "Btn_2/Ok"}));
        // Action keys naming the image follow the rename (image=Btn becomes Key), while other keys
        // such as window=Other stay as they were.
        QCOMPARE(main.readString("Key/Ok", "kind"), "1");
        QCOMPARE(main.readString("Key/Ok", "window"), "Other");
        QCOMPARE(main.readString("OkBtn/Label", "image"), "Key");
        QCOMPARE(main.readString("Btn_1/Ok", "image"), "OkBtn");
        const IniFile other(project + "Other.win");
        QCOMPARE(other.readString("images", "name1"), "Key");
        QCOMPARE(other.readString("images", "file1"), "Key");
        QCOMPARE(other.readSections().last(), "Key/Ok");
    }

    void renameCutsTheAnswerAtItsLastDot()
    {
        writeButtonProject();
        load();
        // Everything from the last dot onward is dropped, so "Key.old" becomes "Key".
        answers->inputAnswers.enqueue("Key.old");
        QCOMPARE(commands().RenameImage(0), QString("Key"));
        QVERIFY(QFile::exists(project + "Key.img"));
    }

    // The answer is cut at its last dot before the clash check, as the okbtn row shows. A clash or
    // an invalid title gives one message. An empty answer, the unchanged title (also after the
    // cut) and a cancelled box return without any message.
    void renameRefusals_data()
    {
        QTest::addColumn<QString>("answer");   // null: the input box was cancelled
        QTest::addColumn<QString>("message");  // empty: none
        QTest::newRow("another image's title") << "OkBtn" << "An image titled OkBtn is already in the project.";
        QTest::newRow("in another letter case") << "okbtn.x" << "An image titled okbtn is already in the project.";
        QTest::newRow("a file of the folder") << "Stray" << "An image titled Stray is already in the project.";
        QTest::newRow("a file of the folder in another case") << "STRAY" << "An image titled STRAY is already in the project.";
        QTest::newRow("a window's preview") << "Main_preview" << "An image titled Main_preview collides with the preview of window Main.";
        QTest::newRow("folder part") << "Key/A" << "Invalid image title: Key/A";
        QTest::newRow("folder part, cut at its dot") << "../Key2" << "Invalid image title: ../Key2";
        QTest::newRow("only an extension") << ".bmp" << "Invalid image title: .bmp";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("the same") << "Btn" << "";
        QTest::newRow("the same before the dot") << "Btn.png" << "";
        QTest::newRow("cancelled") << QString() << "";
    }
    void renameRefusals()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        writeButtonProject();
        // Stray.bmp is a file in the folder, and its name blocks the title whether or not the list
        // shows it.
        TestFolders::writeFile(project + "Stray.bmp", "BM");
        load();
        const auto before = Snapshot(folders->root.path());
        answers->inputAnswers.enqueue(answer);
        // Every refusal returns falsy and leaves the tree and the list as they were.
        QVERIFY(!commands().RenameImage(0));
        QCOMPARE(answers->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Snapshot(folders->root.path()), before);
        QCOMPARE(titles(list), QStringList({"Btn", "OkBtn"}));
    }

    void renameWhoseMoveFailsLeavesEverything()
    {
        writeButtonProject();
        load();
        // Without Btn.img the move cannot complete. The message names both titles, and Btn.bmp
        // must not be left moved either.
        QFile::remove(project + "Btn.img");   // gone behind the list's back
        const auto before = Snapshot(folders->root.path());
        answers->inputAnswers.enqueue("Key");
        QVERIFY(!commands().RenameImage(0));
        QCOMPARE(answers->messages, QStringList{"Unable to rename Btn to Key."});
        QCOMPARE(Snapshot(folders->root.path()), before);
        QCOMPARE(titles(list), QStringList({"Btn", "OkBtn"}));
    }

    // Other.win cannot be written after Main.win was: Main.win gets its old
    // bytes back and the image its old title and files.
    void renameThatAWindowRefusesPutsEverythingBack()
    {
        writeButtonProject();
        load();
        // Other.win is made read-only, so its write fails after Main.win has been rewritten.
        QVERIFY(QFile::setPermissions(project + "Other.win", QFile::ReadOwner | QFile::ReadGroup));
        const auto before = Snapshot(folders->root.path());
        answers->inputAnswers.enqueue("Key");
        try {
            commands().RenameImage(0);
            QFAIL("the rename went through");
        } catch (const Error &e) {
            // The failure comes as an Error naming the window file, and no message is shown.
            QCOMPARE(e.message(), "Unable to write to " + project + "Other.win");
        }
        // Write permission comes back before the tree is compared.
        QFile::setPermissions(project + "Other.win", QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(Snapshot(folders->root.path()), before);
        QCOMPARE(titles(list), QStringList({"Btn", "OkBtn"}));
        QCOMPARE(IniFile(project + "Main.win").readString("images", "name2"), "Btn");
    }

    // Main holds Btn by name only, and also an entry already named Key that shows Knob.
    void renameKeepsInstanceNamesWhereTheNewNameIsTaken()
    {
        WriteImage(project, FixtureImage("Btn", 0));
        WriteImage(project, FixtureImage("Knob", 1));
        WriteWindow(project, FixtureWindow("Main", 0, {{"Btn", "", 0, 0}, {"Key", "Knob", 1, 1}},
                                           ActionText("Btn/Ok", 0)));
        load();
        answers->inputAnswers.enqueue("Key");
        QCOMPARE(commands().RenameImage(0), QString("Key"));
        const IniFile main(project + "Main.win");
        // The new title is already an instance name, so entry 1 keeps the name Btn and its
        // "Btn/Ok" section, but gains a file key with the new title.
        QCOMPARE(main.readString("images", "name1"), "Btn");
        QCOMPARE(main.readString("images", "file1"), "Key");
        QCOMPARE(main.readString("images", "name2"), "Key");
        QVERIFY(main.sectionExists("Btn/Ok"));
    }

    // ---- library --------------------------------------------------------

    void copyToAFolderReplacesFilesThere()
    {
        // ImageCommands is not built here: CopyImageToFolder is called as a static member and
        // needs no list.
        WriteSampleProject(project);
        const QString target = folders->makeFolder("lib");
        // An existing Logo.img in the target is overwritten by the project's copy.
        TestFolders::writeFile(target + "Logo.img", "old");
        QVERIFY(ImageCommands::CopyImageToFolder(folders->path("lib"), project + "Logo.bmp"));
        QCOMPARE(fileBytes(target + "Logo.bmp"), fileBytes(project + "Logo.bmp"));
        QCOMPARE(fileBytes(target + "Logo.img"), fileBytes(project + "Logo.img"));

        // A missing source returns false; by the end of the test the messages number two.
        QVERIFY(!ImageCommands::CopyImageToFolder(target, project + "Missing.bmp"));
        QCOMPARE(answers->messages.size(), 2);
    }

private:
    // A new ImageCommands is built on each call over the test's list, window files, project folder
    // and Screen. Changes made by a command are checked through the list and the files afterwards.
    ImageCommands commands()
    {
        return ImageCommands(list, windowFiles, project, Screen);
    }
    // Reads the images and the .win files present at that moment, so it must follow the fixture
    // writes of the test.
    void load()
    {
        list.LoadImages(project);
        windowFiles = ListProjectFiles(project, ".win");
    }
    // The format is chosen from the text after the name's last dot, and the file is written into
    // the library, not the project.
    QString picture(const QString &name, const QSize &size)
    {
        const QString path = library + name;
        WritePicture(path, TwoColourPicture(size), name.mid(name.lastIndexOf('.') + 1));
        return path;
    }
    // Images Btn (ID 0, areas Ok and Label) and OkBtn (ID 1); window Main
    // holding OkBtn, then Btn three times in a row (Btn, Btn_1, Btn_2), with
    // actions that name Btn as a target; window Other holding Btn by name only.
    void writeButtonProject()
    {
        WriteImage(project, FixtureImage("Btn", 0, {40, 20}, {{"Ok"}, {"Label", 1}}));
        WriteImage(project, FixtureImage("OkBtn", 1, {40, 20}, {{"Ok"}, {"Label", 1}}));
        WriteWindow(project, FixtureWindow("Main", 0,
                                           {{"OkBtn", "OkBtn", 1, 0}, {"Btn", "Btn", 0, 1}, {"Btn_1", "Btn", 0, 2},
                                            {"Btn_2", "Btn", 0, 3}},
                                           ActionText("OkBtn/Ok", 0) + ActionText("Btn/Ok", 1, "window=Other\n")
                                               + ActionText("OkBtn/Label", 4, "image=Btn\n")
                                               + ActionText("Btn/Label", 0) + ActionText("Btn_1/Ok", 5, "image=OkBtn\n")
                                               + ActionText("Btn_2/Ok", 0)));
        WriteWindow(project, FixtureWindow("Other", 1, {{"Btn", "", 0, 4}}, ActionText("Btn/Ok", 0)));
    }

    // The folder tree is owned here and renewed by init; project and library are paths inside it.
    std::unique_ptr<TestFolders> folders;
    // Records the messages and input questions of the commands and supplies the input answers from
    // inputAnswers.
    std::unique_ptr<ScriptedDialogs> answers;
    PropertiesAnswers dialog;
    QString project;
    QString library;
    ImageList list;
    QStringList windowFiles;
};

QTEST_GUILESS_MAIN(TestImageCommands)
#include "tst_project_imagecommands.moc"
