// The image commands through the real main window: its actions, the Images
// panel's buttons and pop-up items, the picture browser and Image Properties
// answered through the dialog runner, and what reaches the project's files.
#include "AreaPanel.h"
#include "DialogRunner.h"
#include "DialogSteps.h"
#include "FixtureProjects.h"
#include "FontInfo.h"
#include "Folders.h"
#include "ImageCanvas.h"
#include "ImagesPanel.h"
#include "IniFile.h"
#include "KivoNumericEdit.h"
#include "PWfindimage.h"
#include "PWgetimgprop.h"
#include "PWmain.h"
#include "PaintProgram.h"
#include "PictureFixtures.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace pw;
using test::TestFolders;

namespace {

// Images Btn (ID 0, blue, button Ok), OkBtn (ID 1, yellow, button Ok) and
// Logo (ID 3, green, no area) on a 480 x 272 screen. Window Main shows Btn
// three times in a row, then OkBtn, whose action adds image Btn; window
// Second shows Logo at 10,10.
void WriteImagesProject(const QString &folder)
{
    // mkpath creates the folder and any parents, and does nothing if they already exist.
    QDir().mkpath(folder);
    // The 480 x 272 screen is the limit bigPictureIsFittedToTheScreen fits to.
    test::WriteTextFile(folder + "project.ini", "[Screen]\nWidth=480\nHeight=272\n");
    test::WriteImage(folder, test::FixtureImage("Btn", 0, {20, 10}, {{"Ok", 0, 0, 0, 20, 10}}));
    test::FixtureImage okBtn("OkBtn", 1, {30, 10}, {{"Ok", 0, 0, 0, 30, 10}});
    okBtn.color = Qt::yellow;
    test::WriteImage(folder, okBtn);
    test::FixtureImage logo("Logo", 3, {40, 20});
    logo.color = Qt::green;
    test::WriteImage(folder, logo);
    // Each instance lists its name, image, image ID, instance ID, x, y, width and height. Btn's
    // three instances take instance IDs 0 to 2 down the left edge, and OkBtn takes ID 3 at x 100.
    test::WriteWindow(folder, test::FixtureWindow("Main", 0,
                                                  {{"Btn", "Btn", 0, 0, 0, 0, 20, 10},
                                                   {"Btn_1", "Btn", 0, 1, 0, 20, 20, 10},
                                                   {"Btn_2", "Btn", 0, 2, 0, 40, 20, 10},
                                                   {"OkBtn", "OkBtn", 1, 3, 100, 0, 30, 10}},
                                                  test::ActionText("Btn/Ok", 0) + test::ActionText("Btn_1/Ok", 0)
                                                      + test::ActionText("Btn_2/Ok", 0)
                                                      + test::ActionText("OkBtn/Ok", 4, "image=Btn\n")));
    // Logo's instance in Second is ID 4, at 10,10, size 40 x 20.
    test::WriteWindow(folder, test::FixtureWindow("Second", 1, {{"Logo", "Logo", 3, 4, 10, 10, 40, 20}}));
}

// The browser and Image Properties answered in turn.
class DialogScript : public test::DialogSteps {
public:
    // The browser picks file in the folder it opened in (recorded).
    void browse(const QString &file)
    {
        // Each call queues one step, and the steps answer the dialogs in the order they appear.
        // The folder the browser shows is recorded before anything is picked.
        steps.enqueue([this, file](QDialog &d) {
            auto &browser = static_cast<TFfindimage &>(d);
            browserFolders.append(browser.Folder());
            // Keeps the part after the last slash, for example ".../pictures/Photo.png" gives
            // "Photo.png", which is matched with the items' tooltips. If no item matches, no row
            // is made current; if several match, the last one wins.
            const QString name = file.mid(file.lastIndexOf(u'/') + 1);
            for (int row = 0; row < browser.ImageEnMView1->count(); ++row)
                if (browser.ImageEnMView1->item(row)->toolTip() == name)
                    browser.ImageEnMView1->setCurrentRow(row);
            // BitBtn1 accepts the browser, and its result goes back to the command.
            browser.BitBtn1->click();
            return browser.result();
        });
    }
    // Image Properties: what it proposed is recorded; edit changes it, then
    // Import is pressed.
    void properties(std::function<void(TFPWgetimgprop &)> edit = {})
    {
        // Title and size are recorded before edit runs, so tests see what the dialog proposed, not
        // what was entered.
        steps.enqueue([this, edit](QDialog &d) {
            auto &dialog = static_cast<TFPWgetimgprop &>(d);
            proposedTitles.append(dialog.stitle->text());
            proposedSizes.append(QSize(int(dialog.swidth->value()), int(dialog.sheight->value())));
            if (edit)
                edit(dialog);
            dialog.BitBtn1->click();
            return dialog.result();
        });
    }
    // Types text as the title, then presses Import.
    void title(const QString &text)
    {
        properties([text](TFPWgetimgprop &dialog) { dialog.stitle->setText(text); });
    }
    void close()
    {
        // Rejects whatever dialog comes next, ending the command.
        steps.enqueue([](QDialog &d) {
            d.reject();
            return d.result();
        });
    }

    // Filled in the order the steps ran, one entry per browser or properties dialog shown.
    QStringList browserFolders;
    QStringList proposedTitles;
    QList<QSize> proposedSizes;
};

// The section names in file order; tests compare them as ordered lists.
QStringList Sections(const QString &path)
{
    return IniFile(path).readSections();
}

// Loads the whole bitmap on every call.
QColor PixelOf(const QString &bitmap, const QPoint &at)
{
    return QImage(bitmap).pixelColor(at);
}

QStringList Captions(const QListWidget *list)
{
    QStringList captions;
    for (int i = 0; i < list->count(); ++i)
        captions.append(list->item(i)->text());
    return captions;
}

// What the list draws in the upper middle of row's thumbnail, where every
// picture of these projects shows.
QColor ShownThumbnailColor(QListWidget *list, int row)
{
    // Grabs the viewport as painted, so the checks test what is drawn, not the item's icon.
    const QImage shown = list->viewport()->grab().toImage();
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    // Samples the cell's horizontal centre at a quarter of the icon height below the cell top.
    // With a 64 pixel icon, that is 16 pixels down.
    return shown.pixelColor(cell.center().x(), cell.top() + list->iconSize().height() / 4);
}

// A selected row's thumbnail is tinted with the highlight.
bool NearColor(const QColor &shown, const QColor &expected)
{
    // Each channel may differ by less than 80. For example, blue drawn as (40, 60, 230) still
    // counts as blue.
    return qAbs(shown.red() - expected.red()) < 80 && qAbs(shown.green() - expected.green()) < 80
        && qAbs(shown.blue() - expected.blue()) < 80;
}

} // namespace

// Every test works on a fresh copy of the images project, opened with window Main, through the
// real main window.
class TestImageCommands : public QObject {
    Q_OBJECT

private slots:
    // FontList is cleared because it outlives a single window. The recent image folder points at
    // pictures, so the browser opens there unless a command says otherwise.
    void init()
    {
        folders = std::make_unique<TestFolders>();
        answers = std::make_unique<test::ScriptedDialogs>();
        FontList().clear();
        folder = folders->makeFolder("Project");
        pictures = folders->makeFolder("pictures");
        WriteImagesProject(folder);
        WriteSettingsString("Recent", "ImageDir", pictures);
        w = std::make_unique<TFPWmain>();
        // The folder is queued before OpenProject1 so the command's folder question is answered.
        answers->folderAnswers.enqueue(folder);
        w->action("OpenProject1")->trigger();
        QCOMPARE(w->UiState(), 4);   // window Main open
        // Cleared so a test sees only the questions its own commands raise.
        answers->asked.clear();
        // Kept as a shortcut to the main window's Images panel; the window owns it.
        panel = w->imagesPanel;
    }
    void cleanup()
    {
        setDialogRunner({});
        setProgramStarter({});
        w.reset();
        answers.reset();
        folders.reset();
    }

    void eachFormatThroughTheImportCommand_data()
    {
        QTest::addColumn<QString>("suffix");
        // One row per picture format the import must read.
        for (const char *suffix : {"png", "jpg", "bmp", "gif", "tif", "webp", "jp2", "j2k"})
            QTest::newRow(suffix) << QString::fromLatin1(suffix);
    }
    // IDs 0, 1 and 3 are in use: the picture gets ID 2 and the third place.
    void eachFormatThroughTheImportCommand()
    {
        // The picture is first written in the row's format under the pictures folder.
        QFETCH(QString, suffix);
        const QString source = pictures + "Photo." + suffix;
        QVERIFY(test::WritePicture(source, test::TwoColourPicture({64, 32}), suffix));
        DialogScript script;
        script.browse(source);
        script.properties();

        w->action("ImportImage1")->trigger();

        // Exactly two dialogs: the browser, then Image Properties.
        QCOMPARE(script.shown, (QStringList{"pw::TFfindimage", "pw::TFPWgetimgprop"}));
        QCOMPARE(script.browserFolders, QStringList{pictures});
        QCOMPARE(script.proposedTitles, QStringList{"Photo"});
        QVERIFY2(answers->messages.isEmpty(), qPrintable(answers->messages.join('\n')));
        // Whatever the source format, the project stores a 24-bit BMP and records bmp as its
        // extension.
        QVERIFY(test::IsBmp24(TestFolders::readFile(folder + "Photo.bmp")));
        const IniFile img(folder + "Photo.img");
        QCOMPARE(img.readInteger("Image", "Index", -1), 2);
        QCOMPARE(img.readString("Image", "Ext"), QString("bmp"));
        QCOMPARE(QSize(img.readInteger("Image", "Width", 0), img.readInteger("Image", "Height", 0)), QSize(64, 32));
        const QImage saved(folder + "Photo.bmp");
        QCOMPARE(saved.size(), QSize(64, 32));
        // JPEG is lossy: near enough.
        QVERIFY(saved.pixelColor(2, 2).red() > 240 && saved.pixelColor(2, 2).blue() < 16);
        // The picture's other colour sits at the bottom right.
        QVERIFY(saved.pixelColor(60, 30).blue() > 240 && saved.pixelColor(60, 30).red() < 16);

        // The list is in ID order: Btn 0, OkBtn 1, Photo 2, Logo 3.
        QCOMPARE(Captions(w->IList), (QStringList{"Btn", "OkBtn", "Photo", "Logo"}));
        QVERIFY(!w->IList->item(2)->icon().isNull());
        QCOMPARE(ProjectImages.CurrentImage, 2);
        // The imported image is left open for editing. Its status enum is IMG_ followed by the
        // title in capitals.
        QCOMPARE(w->UiState(), 2);
        QCOMPARE(w->statusText(2), QString("Edit Mode: Image"));
        QCOMPARE(w->statusText(3), QString("enum: IMG_PHOTO"));
        QCOMPARE(w->ImageBoxV->picture().size(), QSize(64, 32));
        QVERIFY(w->action("Download1")->isEnabled());
        // Importing from the pictures folder keeps it as the remembered folder.
        QCOMPARE(ReadSettingsString("Recent", "ImageDir"), pictures);
    }

    // A title whose image file exists is proposed with the new ID; the next
    // free ID goes to the end of the list.
    void takenTitleIsProposedWithTheNewId()
    {
        // Logo.png carries the title of the existing image Logo.
        QVERIFY(test::TwoColourPicture({8, 8}).save(pictures + "Icon.png"));
        QVERIFY(test::TwoColourPicture({8, 8}).save(pictures + "Logo.png"));
        DialogScript script;
        script.browse(pictures + "Icon.png");
        script.properties();
        script.browse(pictures + "Logo.png");
        script.properties();

        w->action("ImportImage1")->trigger();   // takes ID 2
        // IDs 0 to 3 are now taken, so this import gets 4.
        w->action("ImportImage1")->trigger();

        // Logo's file exists, so the second proposal is the title with the new ID after a space.
        QCOMPARE(script.proposedTitles, (QStringList{"Icon", "Logo 4"}));
        QCOMPARE(IniFile(folder + "Logo 4.img").readInteger("Image", "Index", -1), 4);
        QCOMPARE(Captions(w->IList), (QStringList{"Btn", "OkBtn", "Icon", "Logo", "Logo 4"}));
        QCOMPARE(ProjectImages.CurrentImage, 4);
        // The space in "Logo 4" becomes an underscore in the enum name.
        QCOMPARE(w->statusText(3), QString("enum: IMG_LOGO_4"));
        // The original is untouched.
        QCOMPARE(PixelOf(folder + "Logo.bmp", {1, 1}), QColor(Qt::green));
    }

    // A picture bigger than the screen is proposed at the screen size, but stored with its aspect
    // kept.
    void bigPictureIsFittedToTheScreen()
    {
        QVERIFY(test::TwoColourPicture({640, 480}).save(pictures + "Photo.png"));
        DialogScript script;
        script.browse(pictures + "Photo.png");
        script.properties();
        w->action("ImportImage1")->trigger();

        QCOMPARE(script.proposedSizes, QList<QSize>{QSize(480, 272)});
        // 640 x 480 scaled by 272/480 gives 362.67 x 272, stored as 363 x 272.
        QCOMPARE(QImage(folder + "Photo.bmp").size(), QSize(363, 272));
        const IniFile img(folder + "Photo.img");
        QCOMPARE(QSize(img.readInteger("Image", "Width", 0), img.readInteger("Image", "Height", 0)), QSize(363, 272));
        QCOMPARE(w->ImageBoxV->picture().size(), QSize(363, 272));
    }

    // The Images panel's Add button and the library import: the browser
    // starts in the library, and a library image brings its areas and the
    // font its text box names.
    void libraryImageBringsItsAreas()
    {
        // The library image has ID 7 and an area Caption whose Font key names a font description.
        const QString library = GetLibraryFolder();
        test::FixtureImage label("Label", 7, {50, 20}, {{"Caption", 1, 2, 2, 40, 12}});
        test::WriteImage(library, label);
        TFontInfo font;
        font.Name = "Liberation Sans";
        font.SetSizeIndex(0);
        IniFile(library + "Label.img").writeString("Caption", "Font", font.Description());
        DialogScript script;
        script.browse(library + "Label.bmp");
        script.properties();

        // The Images panel is shown before its Add button is pressed.
        w->images->show();
        panel->ImportBtn->click();

        // The browser starts in the library, not in the remembered pictures folder.
        QCOMPARE(script.browserFolders, QStringList{library});
        QCOMPARE(Captions(w->IList), (QStringList{"Btn", "OkBtn", "Label", "Logo"}));
        const IniFile img(folder + "Label.img");
        // The library's ID 7 is not kept; the first free ID, 2, is used.
        QCOMPARE(img.readInteger("Image", "Index", -1), 2);
        QCOMPARE(img.readInteger("Caption", "w", 0), 40);
        QCOMPARE(w->arealist->topLevelItemCount(), 1);
        QCOMPARE(w->arealist->topLevelItem(0)->text(0), QString("Caption"));
        // FontList was emptied in init, so the one font comes from Caption's Font key.
        QCOMPARE(FontList().count(), 1);
        QVERIFY(w->action("MMDeleteFont")->isEnabled());
        // The library's folder is not remembered as the pictures' one.
        QCOMPARE(ReadSettingsString("Recent", "ImageDir"), pictures);
    }

    // titles lists the titles typed into Image Properties, each refused with the message at the
    // same place. After them the dialog is closed. "*" means one message whose text is not
    // compared.
    void importRefusals_data()
    {
        QTest::addColumn<bool>("broken");
        QTest::addColumn<bool>("browse");
        QTest::addColumn<QStringList>("titles");   // typed, each refused; then the dialog is closed
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("browser closed") << false << false << QStringList() << QStringList();
        QTest::newRow("properties closed") << false << true << QStringList() << QStringList();
        QTest::newRow("title of another image")
            << false << true << QStringList{"okbtn"} << QStringList{"An image titled okbtn is already in the project."};
        QTest::newRow("title that is no file name, then a taken one")
            << false << true << QStringList{"a/b", "Logo"}
            << QStringList{"Invalid image title: a/b", "An image titled Logo is already in the project."};
        QTest::newRow("broken picture") << true << true << QStringList() << QStringList{"*"};
    }
    void importRefusals()
    {
        QFETCH(bool, broken);
        QFETCH(bool, browse);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, messages);
        const QString source = pictures + "Photo.png";
        // A broken picture is refused before Image Properties opens, with one message.
        if (broken)
            TestFolders::writeFile(source, test::BrokenPictureBytes("png"));
        else
            QVERIFY(test::TwoColourPicture({16, 16}).save(source));
        // The whole folder is recorded so any file written or changed fails the test.
        const auto before = test::Snapshot(folder);
        const QImage shown = w->ImageBoxV->picture();
        DialogScript script;
        if (browse)
            script.browse(source);
        // Each refused title brings Image Properties back, so one step is queued per title, and
        // close() ends the last one.
        for (const QString &title : titles)
            script.title(title);
        script.close();

        w->action("ImportImage1")->trigger();

        QCOMPARE(test::Snapshot(folder), before);
        QCOMPARE(answers->messages.size(), messages.size());
        if (!messages.isEmpty() && messages.first() != "*")
            QCOMPARE(answers->messages, messages);
        // One proposal was recorded per title typed.
        QCOMPARE(script.proposedTitles.size(), titles.size());
        QCOMPARE(Captions(w->IList), (QStringList{"Btn", "OkBtn", "Logo"}));
        // The refusals took no ID: 2 is still the first free one.
        QCOMPARE(ProjectImages.UsedImageIds.firstFree(), 2);
        QCOMPARE(w->ImageBoxV->picture(), shown);
    }

    void fullProjectSaysSoBeforeTheBrowserOpens_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Import Image") << "ImportImage1";
        QTest::newRow("Import Image from Library") << "Loadfromlibrary1";
    }
    // Opens a project already holding 1024 images, then checks that both import commands refuse
    // before any dialog opens.
    void fullProjectSaysSoBeforeTheBrowserOpens()
    {
        QFETCH(QString, command);
        // Writes one .img for every ID from 0 to 1023 except 0, 1 and 3, which the project already
        // has, then opens the folder again so the project counts 1024.
        for (int id = 0; id < 1024; ++id)
            if (id != 0 && id != 1 && id != 3)
                TestFolders::writeFile(folder + QString("P%1.img").arg(id), QString("[Image]\r\nIndex=%1\r\n").arg(id).toLatin1());
        answers->folderAnswers.enqueue(folder);
        w->action("OpenProject1")->trigger();
        QCOMPARE(ProjectImages.Count(), 1024);
        const auto before = test::Snapshot(folder);
        QVERIFY(test::TwoColourPicture({16, 16}).save(pictures + "Photo.png"));
        DialogScript script;
        script.browse(pictures + "Photo.png");
        script.properties();

        w->action(command)->trigger();

        // The limit is checked before the browser, so no scripted step runs.
        QCOMPARE(script.shown, QStringList());
        QCOMPARE(answers->messages,
                 QStringList{"The project holds 1024 images, the most it can: no image can be added."});
        QCOMPARE(test::Snapshot(folder), before);
    }

    // Btn is shown three times in a row in Main: all three instances go with
    // their action sections and instance IDs, and Main's preview is drawn
    // again; OkBtn after them stays.
    void deletingAnImageUsedThreeTimesInARow()
    {
        // Btn is selected and opened with Edit, so the command works on the open image.
        selectImage("Btn");
        panel->EditBtn->click();
        QCOMPARE(w->UiState(), 2);
        QCOMPARE(w->statusText(3), QString("enum: IMG_BTN"));
        // Kept to prove the Trash copy matches the deleted bitmap byte for byte.
        const QByteArray picture = TestFolders::readFile(folder + "Btn.bmp");
        answers->confirmAnswers.enqueue(true);

        w->action("RemoveImage1")->trigger();

        // The question names every action whose image key names Btn; here only OkBtn/Ok in Main
        // does.
        QCOMPARE(answers->asked, QStringList{"Delete Btn? These actions name it and will have no image to add or "
                                             "remove: Main: OkBtn/Ok."});
        QVERIFY(!QFile::exists(folder + "Btn.bmp"));
        QVERIFY(!QFile::exists(folder + "Btn.img"));
        QCOMPARE(TestFolders::readFile(GetTrashFolder() + "Btn.bmp"), picture);
        QVERIFY(QFile::exists(GetTrashFolder() + "Btn.img"));

        const IniFile main(folder + "Main.win");
        // Of four instances one is left: OkBtn moves to name1 and keeps x 100, and nothing remains
        // under name2.
        QCOMPARE(main.readInteger("images", "count", -1), 1);
        QCOMPARE(main.readString("images", "name1"), QString("OkBtn"));
        QCOMPARE(main.readInteger("images", "x1", -1), 100);
        QCOMPARE(main.readString("images", "name2"), QString());
        // The action sections of Btn's three instances are removed; OkBtn/Ok stays.
        QCOMPARE(Sections(folder + "Main.win"), (QStringList{"Window", "images", "Include Files", "OkBtn/Ok"}));
        // The instance IDs of the removed instances are freed; OkBtn's ID 3 is still in use.
        for (int id : {0, 1, 2})
            QVERIFY(!ProjectWindows.UsedInstanceIds.contains(id));
        QVERIFY(ProjectWindows.UsedInstanceIds.contains(3));
        const QString preview = folder + "Main_preview.bmp";
        QVERIFY(test::IsBmp24(TestFolders::readFile(preview)));
        // 5,25 lay inside Btn_1 and is now background; 110,5 lies inside OkBtn.
        QCOMPARE(PixelOf(preview, {5, 25}), QColor(Qt::black));
        QCOMPARE(PixelOf(preview, {110, 5}), QColor(Qt::yellow));
        // Second does not show Btn.
        QCOMPARE(PixelOf(folder + "Second_preview.bmp", {15, 15}), QColor(Qt::black));

        // The open window was one of them: what the editor holds of it is read again.
        QCOMPARE(ProjectWindows.ActionSections, QStringList{"OkBtn/Ok"});
        QCOMPARE(Captions(w->IList), (QStringList{"OkBtn", "Logo"}));
        // The open image becomes the first row left, OkBtn, and the editor stays in the image
        // state.
        QCOMPARE(ProjectImages.CurrentImage, 0);
        QCOMPARE(w->UiState(), 2);
        QCOMPARE(w->statusText(3), QString("enum: IMG_OKBTN"));
        QVERIFY(!ProjectImages.UsedImageIds.contains(0));
        QVERIFY(answers->messages.isEmpty());
    }

    // Delete from the Images panel deletes the selected image; with none
    // selected it does nothing.
    void deleteFromThePanelTakesTheSelectedImage()
    {
        // With nothing selected, neither the Delete button nor the pop-up item asks anything, and
        // the window state stays 4.
        w->IList->clearSelection();
        panel->DeleteBtn->click();
        panel->Delete1->trigger();
        QVERIFY(answers->asked.isEmpty());
        QCOMPARE(w->UiState(), 4);

        selectImage("Logo");
        // A No answer keeps the files.
        answers->confirmAnswers.enqueue(false);
        panel->Delete1->trigger();
        QCOMPARE(answers->asked, QStringList{"Delete Logo? "});
        QVERIFY(QFile::exists(folder + "Logo.bmp"));
        QCOMPARE(w->UiState(), 2);   // opened before the question
        QCOMPARE(w->statusText(3), QString("enum: IMG_LOGO"));

        // Yes through the button removes Logo and its one instance in Second.
        answers->confirmAnswers.enqueue(true);
        panel->DeleteBtn->click();
        QVERIFY(!QFile::exists(folder + "Logo.bmp"));
        QCOMPARE(IniFile(folder + "Second.win").readInteger("images", "count", 0), 0);
        QCOMPARE(Captions(w->IList), (QStringList{"Btn", "OkBtn"}));
    }

    void deletingTheLastImageDisablesTheImageCommands()
    {
        // A project with one image and no window.
        const QString single = folders->makeFolder("Single");
        test::WriteTextFile(single + "project.ini", "[Screen]\nWidth=480\nHeight=272\n");
        test::WriteImage(single, test::FixtureImage("Only", 0, {20, 10}));
        answers->folderAnswers.enqueue(single);
        w->action("OpenProject1")->trigger();
        answers->asked.clear();
        // The list's double-click handler is called directly and opens Only.
        w->IListDblClick();
        QCOMPARE(w->UiState(), 2);
        answers->confirmAnswers.enqueue(true);

        w->action("RemoveImage1")->trigger();

        QCOMPARE(w->IList->count(), 0);
        QVERIFY(!QFile::exists(single + "Only.bmp"));
        // The window was never shown, so visibility is checked relative to it rather than on
        // screen.
        QVERIFY(!w->images->isVisibleTo(w.get()));
        QVERIFY(!w->areaslider->isVisibleTo(w.get()));
        // Every command that needs an image is disabled once none is left.
        for (const char *name : {"EditImage1", "RemoveImage1", "AddArea1", "DeleteArea1", "Download1"})
            QVERIFY2(!w->action(name)->isEnabled(), name);
        QCOMPARE(w->statusText(2), QString("Edit Mode: None"));
        QCOMPARE(w->statusText(3), QString());
        QVERIFY(w->ImageBoxV->picture().isNull());
        QCOMPARE(w->arealist->topLevelItemCount(), 0);
        // With nothing open the commands on the open image do nothing.
        answers->confirmAnswers.enqueue(true);
        w->action("ReplaceImage1")->trigger();
        QVERIFY(answers->asked.size() == 1);
    }

    void deleteStopsWhenTheTrashCopyFails()
    {
        // A plain file named Trash takes the Trash folder's place, so copying there fails.
        QDir(GetTrashFolder()).removeRecursively();
        TestFolders::writeFile(GetDataFolder() + "Trash", "a file where the folder should be");
        selectImage("Btn");
        const auto before = test::Snapshot(folder);
        answers->confirmAnswers.enqueue(true);

        panel->Delete1->trigger();

        // The failed Trash copy stops the delete: nothing in the project changes and Btn stays
        // open.
        QCOMPARE(test::Snapshot(folder), before);
        QCOMPARE(answers->messages.size(), 1);
        QVERIFY2(answers->messages.first().startsWith("Error: File write, : \""), qPrintable(answers->messages.first()));
        QCOMPARE(Captions(w->IList), (QStringList{"Btn", "OkBtn", "Logo"}));
        QCOMPARE(w->statusText(3), QString("enum: IMG_BTN"));
    }

    // Logo is replaced from the panel's Replace button: the new picture, the
    // image file's size, and the preview of Second, which shows it.
    void replaceRedrawsThePreviewsOfTheWindowsShowingIt()
    {
        // An 80 x 40 two-colour picture, scaled down in Image Properties to Logo's 40 x 20.
        QVERIFY(test::TwoColourPicture({80, 40}).save(pictures + "New.png"));
        selectImage("Logo");
        answers->confirmAnswers.enqueue(true);
        DialogScript script;
        script.browse(pictures + "New.png");
        script.properties([](TFPWgetimgprop &dialog) {
            dialog.swidth->setValue(40);
            dialog.sheight->setValue(20);
        });
        // Main does not show Logo, so its preview must keep the same bytes.
        const QByteArray mainPreview = TestFolders::readFile(folder + "Main_preview.bmp");

        panel->ReplaceBtn->click();

        QCOMPARE(answers->asked, QStringList{"Replace Logo? "});
        QCOMPARE(script.proposedTitles, QStringList{"Logo"});
        QVERIFY(test::IsBmp24(TestFolders::readFile(folder + "Logo.bmp")));
        QCOMPARE(QImage(folder + "Logo.bmp").size(), QSize(40, 20));
        // The picture's red corner is now at the top left of Logo.bmp.
        QCOMPARE(PixelOf(folder + "Logo.bmp", {2, 2}), QColor(Qt::red));
        const IniFile img(folder + "Logo.img");
        QCOMPARE(img.readInteger("Image", "Index", -1), 3);
        QCOMPARE(img.readInteger("Image", "Width", 0), 40);
        const QString preview = folder + "Second_preview.bmp";
        QVERIFY(test::IsBmp24(TestFolders::readFile(preview)));
        // Logo sits at 10,10 in Second, 40 x 20. 12,12 is its red corner, 45,25 its blue one, and
        // 5,5 lies outside it.
        QCOMPARE(PixelOf(preview, {12, 12}), QColor(Qt::red));
        QCOMPARE(PixelOf(preview, {45, 25}), QColor(Qt::blue));
        QCOMPARE(PixelOf(preview, {5, 5}), QColor(Qt::black));
        QCOMPARE(TestFolders::readFile(folder + "Main_preview.bmp"), mainPreview);
        QCOMPARE(w->UiState(), 2);
        QCOMPARE(w->statusText(3), QString("enum: IMG_LOGO"));
        QCOMPARE(w->ImageBoxV->picture().pixelColor(2, 2), QColor(Qt::red));
        QCOMPARE(ReadSettingsString("Recent", "ImageDir"), pictures);
    }

    // The rows in view show their pictures once the window is on screen:
    // the Windows tab after the open, the Images tab when it is raised.
    void openShowsTheThumbnailsOfTheRowsInView()
    {
        // The window must be on screen; only then are the rows in view drawn.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(w->WList->isVisible());
        QVERIFY2(NearColor(ShownThumbnailColor(w->WList, 0), Qt::black),
                 qPrintable(ShownThumbnailColor(w->WList, 0).name()));
        // Raises the Images dock so its list becomes visible.
        w->images->raise();
        QVERIFY(w->IList->isVisible());
        // Btn, OkBtn and Logo are blue, yellow and green.
        const QList<QColor> colors{Qt::blue, Qt::yellow, Qt::green};
        for (int row = 0; row < colors.size(); ++row)
            QVERIFY2(NearColor(ShownThumbnailColor(w->IList, row), colors[row]),
                     qPrintable(QString("row %1: %2").arg(row).arg(ShownThumbnailColor(w->IList, row).name())));
    }

    // A thumbnail already drawn shows the replaced picture.
    void replacedPictureShowsInItsThumbnail()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->images->raise();
        // Logo's thumbnail is drawn green before the replacement.
        QVERIFY(NearColor(ShownThumbnailColor(w->IList, 2), Qt::green));
        // A plain red picture so the whole thumbnail turns red.
        QImage red(40, 20, QImage::Format_RGB888);
        red.fill(Qt::red);
        QVERIFY(red.save(pictures + "New.png"));
        selectImage("Logo");
        answers->confirmAnswers.enqueue(true);
        DialogScript script;
        script.browse(pictures + "New.png");
        script.properties();

        panel->ReplaceBtn->click();

        QCOMPARE(Captions(w->IList), (QStringList{"Btn", "OkBtn", "Logo"}));
        QVERIFY2(NearColor(ShownThumbnailColor(w->IList, 2), Qt::red),
                 qPrintable(ShownThumbnailColor(w->IList, 2).name()));
        // Replacing Logo must not change another row's thumbnail.
        QVERIFY(NearColor(ShownThumbnailColor(w->IList, 0), Qt::blue));
    }

    // yes answers the Replace question; browse picks a picture before the next dialog is closed.
    void replaceRefusals_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("browse");
        QTest::newRow("No") << false << false;
        QTest::newRow("browser closed") << true << false;
        QTest::newRow("properties closed") << true << true;
    }
    void replaceRefusals()
    {
        QFETCH(bool, yes);
        QFETCH(bool, browse);
        QVERIFY(test::TwoColourPicture({80, 40}).save(pictures + "New.png"));
        selectImage("Logo");
        // Logo is opened first so the editor's picture can be checked at the end.
        panel->EditBtn->click();
        const auto before = test::Snapshot(folder);
        answers->confirmAnswers.enqueue(yes);
        DialogScript script;
        if (browse)
            script.browse(pictures + "New.png");
        script.close();

        w->action("ReplaceImage1")->trigger();

        QCOMPARE(test::Snapshot(folder), before);
        // No shows no dialog, a closed browser shows one, and closed properties show two.
        QCOMPARE(script.shown.size(), yes ? (browse ? 2 : 1) : 0);
        QCOMPARE(w->ImageBoxV->picture().pixelColor(2, 2), QColor(Qt::green));
    }

    // The instance named Btn and its sections become Key; Btn_1, Btn_2 and
    // OkBtn keep their names; every file<n> and action image naming Btn
    // names Key.
    void renameBtnToKeyLeavesOkBtn()
    {
        selectImage("Btn");
        // The answer carries an extension; the title becomes Key without it.
        answers->inputAnswers.enqueue("Key.png");

        panel->Rename1->trigger();

        QCOMPARE(answers->asked, QStringList{"Enter new name:"});
        QCOMPARE(Captions(w->IList), (QStringList{"Key", "OkBtn", "Logo"}));
        QVERIFY(QFile::exists(folder + "Key.bmp"));
        QVERIFY(QFile::exists(folder + "Key.img"));
        QVERIFY(!QFile::exists(folder + "Btn.bmp"));
        const IniFile main(folder + "Main.win");
        QCOMPARE(main.readString("images", "name1"), QString("Key"));
        QCOMPARE(main.readString("images", "name2"), QString("Btn_1"));
        QCOMPARE(main.readString("images", "name4"), QString("OkBtn"));
        // file1 to file3 name the image Btn, so all three become Key. Only the instance named Btn
        // itself is renamed.
        for (int n : {1, 2, 3})
            QCOMPARE(main.readString("images", QString("file%1").arg(n)), QString("Key"));
        QCOMPARE(main.readString("images", "file4"), QString("OkBtn"));
        // Btn/Ok becomes Key/Ok in the same place; the other sections keep their order.
        QCOMPARE(Sections(folder + "Main.win"), (QStringList{"Window", "images", "Include Files", "Key/Ok", "Btn_1/Ok",
                                                             "Btn_2/Ok", "OkBtn/Ok"}));
        QCOMPARE(main.readString("OkBtn/Ok", "image"), QString("Key"));
        // The open window shows the new names.
        QCOMPARE(w->UiState(), 4);
        // Column 1 of the instance list shows the image's title.
        QCOMPARE(w->winimglist->topLevelItem(0)->text(1), QString("Key"));
        QCOMPARE(ProjectWindows.ActionSections.first(), QString("Key/Ok"));
    }

    // The open image renamed: the editor shows it under its new title, with
    // an area rename still pending written under the new file name.
    void renamingTheOpenImageShowsTheNewTitle()
    {
        selectImage("Btn");
        panel->EditBtn->click();
        // Selecting area 0 and typing Go in its name field, without confirming, leaves the area
        // rename pending.
        w->arealistClick(0);
        w->areapanel->apname->selectAll();
        QTest::keyClicks(w->areapanel->apname, "Go");
        answers->inputAnswers.enqueue("Key");

        panel->Rename1->trigger();

        QCOMPARE(w->UiState(), 2);
        QCOMPARE(w->statusText(3), QString("enum: IMG_KEY"));
        QCOMPARE(Sections(folder + "Key.img"), (QStringList{"Image", "areas", "Go"}));
        QCOMPARE(w->arealist->topLevelItem(0)->text(0), QString("Go"));
        // mid(3, 2) skips Window, images and Include Files. Both instances of the image have their
        // action sections renamed to Go.
        QCOMPARE(Sections(folder + "Main.win").mid(3, 2), (QStringList{"Key/Go", "Btn_1/Go"}));
    }

    void renameRefusedLeavesEverything()
    {
        selectImage("Btn");
        const auto before = test::Snapshot(folder);
        // The answer is only consumed by the second trigger, since with nothing selected the
        // command does not ask.
        answers->inputAnswers.enqueue("okbtn");
        w->IList->clearSelection();
        panel->Rename1->trigger();   // nothing selected: not even asked
        QVERIFY(answers->asked.isEmpty());

        selectImage("Btn");
        panel->Rename1->trigger();

        QCOMPARE(test::Snapshot(folder), before);
        // okbtn clashes with OkBtn even though the letter case differs.
        QCOMPARE(answers->messages, QStringList{"An image titled okbtn is already in the project."});
        QCOMPARE(Captions(w->IList), (QStringList{"Btn", "OkBtn", "Logo"}));
    }

    // A refused answer is reported as typed; a file of the folder blocks a
    // title whatever its letter case, listed or not.
    void renameRefusalsNameTheAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder part") << "../Logo2" << "Invalid image title: ../Logo2";
        QTest::newRow("unlisted file in another case") << "STRAY" << "An image titled STRAY is already in the project.";
    }
    void renameRefusalsNameTheAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        // stray.img lies in the folder without being one of the project's listed images.
        TestFolders::writeFile(folder + "stray.img", "[Image]\r\n");
        // The whole root is recorded, so a rename escaping the project folder through ../ would
        // show.
        const auto before = test::Snapshot(folders->root.path());
        selectImage("Logo");
        answers->inputAnswers.enqueue(answer);
        panel->Rename1->trigger();
        QCOMPARE(answers->messages, QStringList{message});
        QCOMPARE(test::Snapshot(folders->root.path()), before);
        QCOMPARE(Captions(w->IList), (QStringList{"Btn", "OkBtn", "Logo"}));
    }

    // Btn_1 shows Btn: Open Selected Image opens Btn.
    void openSelectedImageOpensTheInstancesImage()
    {
        // Instance selection puts the window in state 5.
        w->action("SelectImages1")->trigger();
        QCOMPARE(w->UiState(), 5);
        // Row 1 is the instance Btn_1, whose image is Btn.
        w->winimglist->setCurrentItem(w->winimglist->topLevelItem(1));
        QCOMPARE(w->winimglist->topLevelItem(1)->text(0), QString("Btn_1"));

        w->action("OpenImage1")->trigger();

        QCOMPARE(w->UiState(), 2);
        QCOMPARE(ProjectImages.CurrentImage, 0);
        QCOMPARE(w->statusText(3), QString("enum: IMG_BTN"));
        QCOMPARE(w->statusText(2), QString("Edit Mode: Image"));
        QCOMPARE(w->arealist->topLevelItem(0)->text(0), QString("Ok"));
    }

    void saveToLibraryCopiesTheOpenImage()
    {
        // Logo is opened so Save to Library has an open image to copy.
        selectImage("Logo");
        panel->Edit1->trigger();
        const QString library = folders->makeFolder("lib");
        // An empty answer to the folder question cancels, and the library stays empty.
        answers->folderAnswers.enqueue(QString());
        w->action("Savetolibrary1")->trigger();
        QVERIFY(QDir(library).isEmpty());

        // makeFolder's path ends with a slash; the answer drops it, and the copy must still land
        // inside the library.
        answers->folderAnswers.enqueue(library.chopped(1));
        w->action("Savetolibrary1")->trigger();

        QCOMPARE(answers->asked, (QStringList{"Select Library Folder", "Select Library Folder"}));
        QCOMPARE(TestFolders::readFile(library + "Logo.bmp"), TestFolders::readFile(folder + "Logo.bmp"));
        QCOMPARE(TestFolders::readFile(library + "Logo.img"), TestFolders::readFile(folder + "Logo.img"));
    }

    // Edit opens the selected image also while a window is open.
    void editOpensTheSelectedImageInAWindowState()
    {
        selectImage("OkBtn");
        panel->Edit1->trigger();
        QCOMPARE(w->UiState(), 2);
        QCOMPARE(w->statusText(3), QString("enum: IMG_OKBTN"));
        // Opening the image leaves status field 4 empty and the canvas out of put-box mode.
        QCOMPARE(w->statusText(4), QString());
        QVERIFY(!w->ImageBoxV->putBoxMode());
    }

    void popupMenuOffersTheImageItems()
    {
        QStringList captions;
        for (const QAction *item : panel->ImagesPopupMenu->actions())
            captions.append(item->text());
        QCOMPARE(captions, (QStringList{"Edit", "Delete", "Replace", "Rename"}));
        // With a custom policy the list only reports the request, and the panel shows its pop-up
        // menu itself.
        QCOMPARE(w->IList->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void paintProgramStartsEmptyOrOnTheOpenImage()
    {
        QList<QStringList> started;
        // Launches are recorded instead of run, and each one reports success.
        setProgramStarter([&](const QString &program, const QStringList &arguments) {
            started.append(QStringList{program} + arguments);
            return true;
        });
        // A paint program file is created in the program's folder and made executable for its
        // owner.
        const QString paint = folders->exeFolder + "VelkPaint";
        TestFolders::writeFile(paint, "#!/bin/sh\n");
        QFile::setPermissions(paint, QFile::permissions(paint) | QFileDevice::ExeOwner);

        // With no image open, Create starts the program with no argument. Later EditImage1, with
        // Logo open, passes Logo.bmp.
        panel->CreateBtn->click();
        selectImage("Logo");
        panel->EditBtn->click();
        w->action("EditImage1")->trigger();

        QCOMPARE(started, (QList<QStringList>{{paint}, {paint, folder + "Logo.bmp"}}));
        QVERIFY(answers->messages.isEmpty());
    }

    void leavingTheListHandsTheFocusBack()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->IList->setFocus();
        QVERIFY(w->IList->hasFocus());
        // A Leave event sent straight to the list must take the focus off it.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w->IList, &leave);
        QVERIFY(!w->IList->hasFocus());
    }

private:
    // A failed QVERIFY here returns from this helper only; the calling test goes on.
    void selectImage(const QString &title)
    {
        const QList<QListWidgetItem *> found = w->IList->findItems(title, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        w->IList->setCurrentItem(found.first());
    }

    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<test::ScriptedDialogs> answers;
    std::unique_ptr<TFPWmain> w;
    ImagesPanel *panel = nullptr;
    QString folder;
    QString pictures;
};

// Generates main(), which creates the application and runs every private slot of
// TestImageCommands.
QTEST_MAIN(TestImageCommands)
#include "tst_imagecommands.moc"
