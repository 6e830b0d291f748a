// Editing the open window through the real main window: placing instances
// from the Images list, selecting and moving them (canvas and Window Images
// panel), deleting them, the window's own properties, the Action Properties
// panel, and what reaches the window file and its preview.
#include "ActionEditor.h"
#include "ActionPanel.h"
#include "ColorSelector.h"
#include "GeometrySpinBox.h"
#include "ImageCanvas.h"
#include "IniFile.h"
#include "MouseDrags.h"
#include "PWmain.h"
#include "PanelInput.h"
#include "ProjectLists.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"
#include "WindowFixtures.h"
#include "WindowImagesPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

using namespace pw;
using test::Drag;
using test::TestFolders;

namespace {

QStringList Sections(const QString &path)
{
    return IniFile(path).readSections();
}

QStringList Instances(const QString &path)
{
    const IniFile win(path);
    QStringList names;
    for (int n = 1; n <= win.readInteger("images", "count", 0); ++n)
        names.append(win.readString("images", QString("name%1").arg(n)));
    return names;
}

} // namespace

class TestWindowPanels : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        folders = std::make_unique<TestFolders>();
        answers = std::make_unique<test::ScriptedDialogs>();
        folder = folders->makeFolder("Windows");
        test::WriteWindowsProject(folder);
        w = std::make_unique<TFPWmain>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        answers->folderAnswers.enqueue(folder);
        w->action("OpenProject1")->trigger();
        answers->asked.clear();
        canvas = w->ImageBoxV;
        w->winimages->raise();
        panel = w->winimagespanel;
        actions = w->actionpanel;
    }
    void cleanup()
    {
        w.reset();
        answers.reset();
        folders.reset();
    }

    // Knob placed three times gives Knob, Knob_1 and Knob_2; after Knob is
    // deleted, two more are Knob and Knob_3.
    void placingNamesInstances()
    {
        openWindow("Fourth");
        for (int i = 0; i < 3; ++i)
            placeImage("Knob");
        QCOMPARE(rows(), (QStringList{"Knob", "Knob_1", "Knob_2"}));
        QCOMPARE(Instances(folder + "Fourth.win"), rows());
        // The new instance is selected; its actions are listed.
        QCOMPARE(w->UiState(), 5);
        QCOMPARE(panel->ipname->text(), QString("Knob_2"));
        QCOMPARE(w->winimglist->currentItem(), w->winimglist->topLevelItem(2));
        QCOMPARE(w->arealist->topLevelItemCount(), 6);
        QCOMPARE(w->arealist->topLevelItem(5)->text(0), QString("Knob_2/Text"));
        QCOMPARE(w->statusText(4), QString());
        QCOMPARE(IniFile(folder + "Fourth.win").readInteger("Knob_1/Press", "kind", -1), 0);
        QCOMPARE(IniFile(folder + "Fourth.win").readInteger("images", "id3", -1), 8);
        QVERIFY(!w->Edits.WindowChanged);

        clickInstanceRow(0);
        answers->confirmAnswers.enqueue(true);
        w->action("DeleteImage1")->trigger();
        QCOMPARE(answers->asked, QStringList{"Delete Knob from Window? "});
        QCOMPARE(rows(), (QStringList{"Knob_1", "Knob_2"}));
        placeImage("Knob");
        placeImage("Knob");
        QCOMPARE(rows(), (QStringList{"Knob_1", "Knob_2", "Knob", "Knob_3"}));
        QCOMPARE(Instances(folder + "Fourth.win"), rows());
    }

    // Deleting instance 2 of 4 moves 3 and 4 down, erases the sections of
    // that name only and frees its ID.
    void deletingTheSecondOfFourInstances()
    {
        QCOMPARE(w->statusText(3), QString("Main"));
        clickInstanceRow(1);
        answers->confirmAnswers.enqueue(false);
        panel->Delete3->trigger();
        QCOMPARE(rows().size(), 4);
        answers->confirmAnswers.enqueue(true);
        panel->Delete3->trigger();
        QCOMPARE(answers->asked, (QStringList{"Delete Knob from Window? ", "Delete Knob from Window? "}));

        const QString path = folder + "Main.win";
        const IniFile win(path);
        QCOMPARE(Instances(path), (QStringList{"Logo", "Knob_1", "Knob_2"}));
        QCOMPARE(win.readInteger("images", "x2", -1), 10);
        QCOMPARE(win.readInteger("images", "y2", -1), 100);
        QCOMPARE(win.readInteger("images", "id3", -1), 3);
        QVERIFY(!win.valueExists("images", "name4"));
        QVERIFY(!win.valueExists("images", "height4"));
        QCOMPARE(Sections(path).mid(3),
                 (QStringList{"Logo/Ok", "Knob_1/Press", "Knob_1/Text", "Knob_2/Press", "Knob_2/Text"}));
        QVERIFY(!ProjectWindows.UsedInstanceIds.contains(0));

        // The editor shows the window as written; its preview has no Knob at 10,10.
        QCOMPARE(rows(), (QStringList{"Logo", "Knob_1", "Knob_2"}));
        QCOMPARE(w->arealist->topLevelItemCount(), 5);
        QCOMPARE(w->UiState(), 4);
        QCOMPARE(canvas->boxes().box(canvas->boxes().findTag(2u << 16)).rect, QRect(10, 100, 40, 20));
        const QImage preview(folder + "Main_preview.bmp");
        QCOMPARE(preview.pixelColor(20, 20), QColor(Qt::black));
        QCOMPARE(preview.pixelColor(20, 110), QColor(Qt::blue));
    }

    // The only instance deleted takes its action sections and its ID along.
    void deletingTheOnlyInstance()
    {
        openWindow("Settings");
        clickInstanceRow(0);
        answers->confirmAnswers.enqueue(true);
        w->action("DeleteImage1")->trigger();
        const QString path = folder + "Settings.win";
        QCOMPARE(Sections(path), (QStringList{"Window", "Include Files"}));
        QVERIFY(!ProjectWindows.UsedInstanceIds.contains(4));
        QCOMPARE(rows(), QStringList());
        QCOMPARE(w->arealist->topLevelItemCount(), 0);
        QCOMPARE(canvas->boxes().count(), 0);
        QCOMPARE(QImage(folder + "Settings_preview.bmp").pixelColor(5, 5), QColor(Qt::black));
    }

    // A 320 x 240 window with one instance: black with the picture at its
    // place; a drag writes file and preview at once.
    void previewFollowsPlacingAndDragging()
    {
        openWindow("Fourth");
        placeImage("Logo");
        QImage preview(folder + "Fourth_preview.bmp");
        QCOMPARE(preview.size(), QSize(320, 240));
        QCOMPARE(preview.pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(preview.pixelColor(59, 29), QColor(Qt::green));
        QCOMPARE(preview.pixelColor(60, 30), QColor(Qt::black));

        Drag(canvas, {30, 15}, {40, 25});
        const IniFile win(folder + "Fourth.win");
        QCOMPARE(win.readInteger("images", "x1", -1), 10);
        QCOMPARE(win.readInteger("images", "y1", -1), 10);
        preview = QImage(folder + "Fourth_preview.bmp");
        QCOMPARE(preview.pixelColor(5, 5), QColor(Qt::black));
        QCOMPARE(preview.pixelColor(10, 10), QColor(Qt::green));
        QCOMPARE(preview.pixelColor(69, 39), QColor(Qt::green));
        QCOMPARE(panel->ipx->value(), 10);
        QVERIFY(!w->Edits.InstanceMoved);
        QVERIFY(!w->Edits.WindowChanged);
        // The area box followed the instance.
        QCOMPARE(canvas->boxes().box(1).rect.topLeft(), QPoint(14, 14));
    }

    // Snapping on, step 8: a drag rounds only what it moved.
    void dragSnapsWhatItMoved()
    {
        w->action("Horizontal1")->trigger();
        w->action("Vertical1")->trigger();
        w->action("SelectImages1")->trigger();
        Drag(canvas, {20, 20}, {31, 20});   // Knob from 10,10 to 21,10
        const IniFile win(folder + "Main.win");
        QCOMPARE(win.readInteger("images", "x2", -1), 24);
        QCOMPARE(win.readInteger("images", "y2", -1), 10);
        QCOMPARE(panel->ipx->value(), 24);
        QVERIFY(!panel->ipx->isMarked());
    }

    // Positions applied in the panel and an include file added reach the
    // file at the next commit, the include list rewritten in order.
    void savingMovedInstancesAndTheIncludeList()
    {
        IniFile(folder + "Main.win").update([](IniDocument &doc) {
            doc.setValue("Include Files", "count", "1");
            doc.setValue("Include Files", "file1", "old.h");
        });
        w->action("CloseWindow1")->trigger();
        openWindow("Main");
        const QString other = folders->makeFolder("src");
        TestFolders::writeFile(other + "keys.h", "#define KEYS 1\n");

        clickInstanceRow(0);
        typeInto(panel->ipx, "120");
        QTest::mouseClick(panel->ApplyBtn2, Qt::LeftButton);
        clickInstanceRow(3);   // writes what is pending, as any instance selection does
        QCOMPARE(IniFile(folder + "Main.win").readInteger("images", "x1", -1), 120);
        typeInto(panel->ipy, "30");
        QTest::mouseClick(panel->ApplyBtn2, Qt::LeftButton);
        answers->fileAnswers.enqueue(other + "keys.h");
        QTest::mouseClick(panel->AddIncludeBtn, Qt::LeftButton);
        QCOMPARE(panel->WindowIncludeList->count(), 2);
        QVERIFY(panel->DeleteIncludeBtn->isEnabled());
        QCOMPARE(IniFile(folder + "Main.win").readInteger("images", "y4", -1), 10);
        QCOMPARE(IniFile(folder + "Main.win").readInteger("Include Files", "count", -1), 1);

        clickActionRow(0);   // the commit
        const IniFile win(folder + "Main.win");
        QCOMPARE(win.readInteger("images", "x1", -1), 120);
        QCOMPARE(win.readInteger("images", "y4", -1), 30);
        QCOMPARE(win.readInteger("images", "x4", -1), 200);
        QCOMPARE(win.readInteger("Include Files", "count", -1), 2);
        QCOMPARE(win.readString("Include Files", "file1"), QString("old.h"));
        QCOMPARE(win.readString("Include Files", "file2"), QString("keys.h"));
        QCOMPARE(TestFolders::readFile(folder + "keys.h"), QByteArray("#define KEYS 1\n"));
    }

    void selectingAnInstanceLoadsItsProperties()
    {
        // An instance without an ID (the project's load would give it one).
        IniFile(folder + "Main.win").deleteKey("images", "id3");
        w->action("CloseWindow1")->trigger();
        openWindow("Main");
        QVERIFY(!panel->ipx->isEnabled());
        clickInstanceRow(2);
        QCOMPARE(w->UiState(), 5);
        QCOMPARE(panel->ipname->text(), QString("Knob_1"));
        QCOMPARE(panel->ipid->text(), QString("-1"));
        QCOMPARE(panel->ipenum->text(), QString("IMG_ID_MAIN_KNOB_1"));
        QCOMPARE(panel->ipx->value(), 10);
        QCOMPARE(panel->ipy->value(), 100);
        QVERIFY(panel->ipx->isEnabled());
        QVERIFY(!panel->ApplyBtn2->isEnabled());
        QCOMPARE(w->statusText(4), QString("Edit Image: Knob_1"));
        QCOMPARE(canvas->boxes().selection(), QList<int>{canvas->boxes().findTag(3u << 16)});
        QVERIFY(w->action("DeleteImage1")->isEnabled());

        // A click on a box picks its row.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, {220, 15});
        QCOMPARE(panel->ipname->text(), QString("Knob_2"));
        // No Select leaves the instance selection.
        w->action("ShowAreas1")->trigger();
        QCOMPARE(w->UiState(), 4);
        QVERIFY(w->winimglist->selectedItems().isEmpty());
    }

    // X typed and not applied: the same row again keeps it; another row puts
    // the instance back first. Apply moves the areas along and saves the
    // preview; the window file waits for the commit.
    void unappliedAndAppliedPositions()
    {
        w->action("Vertical1")->trigger();   // snap Y, step 8
        clickInstanceRow(2);
        typeInto(panel->ipx, "40");
        QVERIFY(panel->ipx->isMarked());
        QVERIFY(panel->ApplyBtn2->isEnabled());
        QTest::keyClick(panel->ipx, Qt::Key_Tab);
        QCOMPARE(canvas->boxes().box(canvas->boxes().findTag(3u << 16)).rect.left(), 40);
        clickInstanceRow(2);
        QCOMPARE(panel->ipx->value(), 40);
        QVERIFY(panel->ipx->isMarked());
        clickInstanceRow(1);
        QCOMPARE(canvas->boxes().box(canvas->boxes().findTag(3u << 16)).rect.left(), 10);
        QCOMPARE(panel->ipname->text(), QString("Knob"));
        QVERIFY(!panel->ApplyBtn2->isEnabled());

        const QByteArray before = TestFolders::readFile(folder + "Main.win");
        typeInto(panel->ipy, "13");
        QTest::keyClick(panel->ipy, Qt::Key_Tab);
        QCOMPARE(panel->ipy->value(), 16);
        QVERIFY(panel->ipy->isMarked());
        const int knob = canvas->boxes().findTag(2u << 16);
        QCOMPARE(canvas->boxes().box(knob).rect.topLeft(), QPoint(10, 16));
        QCOMPARE(canvas->boxes().box(knob + 1).rect.topLeft(), QPoint(12, 12));   // Knob/Press stays
        QTest::mouseClick(panel->ApplyBtn2, Qt::LeftButton);
        QVERIFY(!panel->ipy->isMarked());
        QCOMPARE(canvas->boxes().box(knob + 1).rect.topLeft(), QPoint(12, 18));
        QCOMPARE(QImage(folder + "Main_preview.bmp").pixelColor(12, 12), QColor(Qt::black));
        QCOMPARE(QImage(folder + "Main_preview.bmp").pixelColor(12, 18), QColor(Qt::blue));
        QCOMPARE(TestFolders::readFile(folder + "Main.win"), before);
        QVERIFY(w->Edits.WindowChanged);
        w->action("ShowAreas1")->trigger();
        clickActionRow(0);
        QCOMPARE(IniFile(folder + "Main.win").readInteger("images", "y2", -1), 16);
    }

    void arrowsStepByTheSnapStep()
    {
        w->action("Horizontal1")->trigger();
        clickInstanceRow(1);
        QCOMPARE(panel->ipx->singleStep(), 8);
        QCOMPARE(panel->ipy->singleStep(), 1);
        typeInto(panel->ipx, "13");
        QTest::keyClick(panel->ipx, Qt::Key_Up);
        QCOMPARE(panel->ipx->value(), 24);
        QVERIFY(panel->ipx->isMarked());
        QCOMPARE(canvas->boxes().box(canvas->boxes().findTag(2u << 16)).rect.left(), 24);
        QVERIFY(!w->Edits.WindowChanged);
    }

    // The clear setting and colour are written at once; the function name
    // at the next commit.
    void windowProperties()
    {
        QVERIFY(!panel->WindowClearColor->isVisibleTo(panel));
        QCOMPARE(panel->WindowEnum->text(), QString("WINDOW_MAIN"));
        QTest::mouseClick(panel->WindowClearCheckBox, Qt::LeftButton);
        QVERIFY(IniFile(folder + "Main.win").readBool("Window", "Clear First", false));
        QVERIFY(panel->WindowClearColor->isVisibleTo(panel));
        const int red = 1 + int(PaletteColors().indexOf(0x0000FF));
        emit panel->WindowClearColor->activated(red);
        QCOMPARE(IniFile(folder + "Main.win").readInteger("Window", "Clear Color", -1), 0x0000FF);
        QTest::mouseClick(panel->WindowClearCheckBox, Qt::LeftButton);
        QCOMPARE(IniFile(folder + "Main.win").readString("Window", "Clear First"), QString("0"));
        QCOMPARE(IniFile(folder + "Main.win").readInteger("Window", "Clear Color", -1), 0x0000FF);
        QVERIFY(!panel->WindowClearColor->isVisibleTo(panel));
        QVERIFY(!w->Edits.WindowChanged);

        typeInto(panel->WindowFunction, "drawMain");
        QVERIFY(w->Edits.WindowChanged);
        QCOMPARE(IniFile(folder + "Main.win").readString("Window", "Display"), QString());
        clickInstanceRow(0);
        QCOMPARE(IniFile(folder + "Main.win").readString("Window", "Display"), QString("drawMain"));
    }

    // "Clear Window First" and its colour show on the canvas at once, and
    // the preview is drawn over the same colour; unchecked, both are black.
    void clearColourShowsOnTheCanvasAndThePreview()
    {
        const QPoint bare(300, 200);   // no instance there
        const auto shown = [&] {
            return QList<QColor>{canvas->picture().pixelColor(bare),
                                 QImage(folder + "Main_preview.bmp").pixelColor(bare)};
        };
        const QList<QColor> black{Qt::black, Qt::black}, red{Qt::red, Qt::red};
        QCOMPARE(shown(), black);
        QTest::mouseClick(panel->WindowClearCheckBox, Qt::LeftButton);
        QCOMPARE(shown(), black);   // the clear colour is still black
        emit panel->WindowClearColor->activated(1 + int(PaletteColors().indexOf(0x0000FF)));
        QCOMPARE(shown(), red);
        QCOMPARE(canvas->picture().size(), QSize(320, 240));
        // The instances stay over it: on the canvas as boxes, in the preview drawn.
        QCOMPARE(canvas->boxes().count(), 4 + 3 * 2 + 1);
        QCOMPARE(QImage(folder + "Main_preview.bmp").pixelColor(12, 12), QColor(Qt::blue));
        QTest::mouseClick(panel->WindowClearCheckBox, Qt::LeftButton);
        QCOMPARE(shown(), black);
        QTest::mouseClick(panel->WindowClearCheckBox, Qt::LeftButton);
        QCOMPARE(shown(), red);

        // A window opened later shows and renders the same.
        w->WList->setCurrentRow(1);
        w->WListDblClick();
        w->WList->setCurrentRow(0);
        w->WListDblClick();
        QCOMPARE(shown(), red);
    }

    void includeFiles()
    {
        QVERIFY(!panel->DeleteIncludeBtn->isEnabled());
        // A file of the project folder itself is listed as it is.
        TestFolders::writeFile(folder + "own.h", "own\n");
        answers->fileAnswers.enqueue(folder + "own.h");
        QTest::mouseClick(panel->AddIncludeBtn, Qt::LeftButton);
        QVERIFY(answers->messages.isEmpty());
        QCOMPARE(answers->asked, QStringList{"Save As"});
        QCOMPARE(panel->WindowIncludeList->count(), 1);
        QCOMPARE(panel->WindowIncludeList->item(0)->text(), QString("own.h"));
        QCOMPARE(TestFolders::readFile(folder + "own.h"), QByteArray("own\n"));
        QVERIFY(w->Edits.WindowChanged);
        QVERIFY(panel->DeleteIncludeBtn->isEnabled());
        panel->WindowIncludeList->setCurrentRow(0);
        QTest::mouseClick(panel->DeleteIncludeBtn, Qt::LeftButton);

        const QString other = folders->makeFolder("src");
        TestFolders::writeFile(other + "keys.h", "new\n");
        TestFolders::writeFile(folder + "keys.h", "kept\n");
        answers->fileAnswers.enqueue(other + "keys.h");
        answers->confirmAnswers.enqueue(false);
        QTest::mouseClick(panel->AddIncludeBtn, Qt::LeftButton);
        QCOMPARE(answers->asked.last(), QString("File 'keys.h' already in project directory, replace? "));
        QCOMPARE(panel->WindowIncludeList->count(), 1);
        QCOMPARE(TestFolders::readFile(folder + "keys.h"), QByteArray("kept\n"));
        QVERIFY(panel->DeleteIncludeBtn->isEnabled());

        panel->WindowIncludeList->setCurrentRow(0);
        QTest::mouseClick(panel->DeleteIncludeBtn, Qt::LeftButton);
        QCOMPARE(panel->WindowIncludeList->count(), 0);
        QVERIFY(!panel->DeleteIncludeBtn->isEnabled());
        QVERIFY(QFileInfo::exists(folder + "keys.h"));
    }

    void addImageToWindowShowsAHint()
    {
        w->Windows->raise();
        w->action("AddImage1")->trigger();
        QVERIFY(w->images->isVisible());
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString("Double-Click on an image to add"));
    }

    // An image taking the editor (without a commit) clears the panel and
    // hides it; the window file is never written from the image's canvas.
    // The window's pending panel edits are written before its panel is
    // cleared; nothing of the image reaches the window file afterwards.
    void imageEditModeClearsThePanel()
    {
        typeInto(panel->WindowFunction, "drawMain");
        w->action("ImageEditMode")->trigger();
        QCOMPARE(IniFile(folder + "Main.win").readString("Window", "Display"), QString("drawMain"));
        QVERIFY(!w->Edits.WindowChanged);
        const QByteArray before = TestFolders::readFile(folder + "Main.win");
        QVERIFY(!w->winimages->isVisibleTo(w.get()));
        QCOMPARE(w->winimglist->topLevelItemCount(), 0);
        QVERIFY(!panel->WindowFunction->isEnabled());
        QCOMPARE(panel->WindowFunction->text(), QString());
        w->action("AddArea1")->trigger();   // a commit
        QCOMPARE(TestFolders::readFile(folder + "Main.win"), before);

        w->action("WindowEditMode")->trigger();
        QVERIFY(w->winimages->isVisibleTo(w.get()));
        QCOMPARE(rows().size(), 4);
    }

    // Opening an image by a double click in the Images list outside the
    // window states clears the window panel.
    void doubleClickOutsideAWindowOpensTheImage()
    {
        w->action("CloseWindow1")->trigger();
        placeImage("Logo");
        QCOMPARE(w->UiState(), 2);
        QCOMPARE(w->statusText(3), QString("enum: IMG_LOGO"));
        QVERIFY(!w->winimages->isVisibleTo(w.get()));
        QCOMPARE(Instances(folder + "Main.win").size(), 4);
    }

    void actionPanelShowsTheControlsOfTheKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("position");
        QTest::addColumn<bool>("character");
        QTest::addColumn<int>("height");
        QTest::newRow("None") << 0 << "" << "" << false << false << 128;
        QTest::newRow("New Window") << 1 << "actwin" << "Window:" << false << false << 153;
        QTest::newRow("Remove Window") << 3 << "" << "" << false << false << 153;
        QTest::newRow("Add Image") << 4 << "actimage" << "Image:" << true << false << 211;
        QTest::newRow("Remove Image") << 5 << "actimage" << "Image:" << false << false << 153;
        QTest::newRow("Append Character") << 6 << "actarea" << "Area:" << false << true << 181;
        QTest::newRow("Clear Area") << 8 << "actarea" << "Area:" << false << false << 153;
    }
    void actionPanelShowsTheControlsOfTheKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, target);
        QFETCH(QString, label);
        QFETCH(bool, position);
        QFETCH(bool, character);
        QFETCH(int, height);
        clickActionRow(1);   // Knob/Press, kind 0
        QVERIFY(actions->isVisible());
        chooseKind(kind);
        for (QComboBox *list : {actions->actwin, actions->actimage, actions->actarea}) {
            QCOMPARE(list->isVisible(), list->objectName() == target);
            QCOMPARE(list->isEnabled(), list->objectName() == target);
        }
        QCOMPARE(actions->actAreaWinLbl->isVisible(), !label.isEmpty());
        if (!label.isEmpty())
            QCOMPARE(actions->actAreaWinLbl->text(), label);
        QCOMPARE(actions->actPositionBox->isVisible(), position);
        QCOMPARE(actions->actchar->isVisible(), character);
        QCOMPARE(actions->actCharLbl->isVisible(), character);
        QVERIFY(actions->actuser->isVisible());
        QCOMPARE(actions->height(), height);
        QCOMPARE(w->Edits.ActionChanged, kind != 0);
    }

    // A row shows its action; the edits reach the file at the next
    // SelectArea, only the keys of the chosen kind.
    void actionIsCommittedThroughSelectArea()
    {
        clickActionRow(0);   // Logo/Ok: New Window, Settings
        QCOMPARE(w->UiState(), 6);
        QCOMPARE(w->statusText(4), QString("Edit Action: Logo/Ok"));
        QCOMPARE(actions->actname->text(), QString("Ok"));
        QCOMPARE(actions->actkind->currentText(), QString("New Window"));
        QCOMPARE(actions->actwin->currentText(), QString("Settings"));
        QCOMPARE(actions->actwin->count(), 5);
        QCOMPARE(actions->actimage->itemText(2), QString("Logo"));
        QCOMPARE(actions->actarea->count(), 8);
        QCOMPARE(actions->height(), 153);

        chooseKind(ActionAddImage);
        chooseItem(actions->actimage, "Knob");
        w->action("Horizontal1")->trigger();   // snap X, step 8
        typeInto(actions->actx, "13");
        QTest::keyClick(actions->actx, Qt::Key_Tab);
        QCOMPARE(actions->actx->value(), 16);
        QVERIFY(actions->actx->isMarked());
        QTest::mouseClick(actions->ApplyBtn3, Qt::LeftButton);
        QVERIFY(!actions->actx->isMarked());
        typeInto(actions->actuser, "beep");
        QCOMPARE(IniFile(folder + "Main.win").readInteger("Logo/Ok", "kind", -1), 1);

        clickActionRow(4);   // Knob_1/Text: Clear Area of Knob/Text
        const IniFile win(folder + "Main.win");
        QCOMPARE(win.readInteger("Logo/Ok", "kind", -1), 4);
        QCOMPARE(win.readString("Logo/Ok", "image"), QString("Knob"));
        QCOMPARE(win.readInteger("Logo/Ok", "x", -1), 16);
        QCOMPARE(win.readInteger("Logo/Ok", "y", -1), 0);
        QCOMPARE(win.readString("Logo/Ok", "user"), QString("beep"));
        QCOMPARE(win.readString("Logo/Ok", "window"), QString("Settings"));
        QCOMPARE(actions->actkind->currentText(), QString("Clear Area"));
        QCOMPARE(actions->actarea->currentText(), QString("Knob/Text"));

        chooseKind(ActionAppendCharacter);
        chooseItem(actions->actchar, "a");
        w->action("CloseWindow1")->trigger();
        QCOMPARE(IniFile(folder + "Main.win").readInteger("Knob_1/Text", "char", -1), 97);
        QCOMPARE(IniFile(folder + "Main.win").readString("Knob_1/Text", "area"), QString("Knob/Text"));
    }

    // Cancel restores X and Y only; a typed X that was never applied is lost
    // when another row is selected with nothing else changed.
    void cancelAndUnappliedX()
    {
        IniFile(folder + "Main.win").update([](IniDocument &doc) {
            doc.setValue("Knob/Press", "kind", "4");
            doc.setValue("Knob/Press", "x", "7");
        });
        w->action("CloseWindow1")->trigger();
        openWindow("Main");
        clickActionRow(1);
        typeInto(actions->actx, "40");
        QVERIFY(actions->CancelBtn3->isEnabled());
        QTest::mouseClick(actions->CancelBtn3, Qt::LeftButton);
        QCOMPARE(actions->actx->value(), 7);
        QVERIFY(!actions->CancelBtn3->isEnabled());
        QVERIFY(!w->Edits.ActionChanged);

        typeInto(actions->actx, "40");
        clickActionRow(2);
        QCOMPARE(IniFile(folder + "Main.win").readInteger("Knob/Press", "x", -1), 7);
    }

    void unknownKindIsKept()
    {
        IniFile(folder + "Main.win").writeInteger("Knob/Press", "kind", 12);
        w->action("CloseWindow1")->trigger();
        openWindow("Main");
        clickActionRow(1);
        QCOMPARE(actions->actkind->currentIndex(), -1);
        QCOMPARE(actions->height(), 128);
        typeInto(actions->actuser, "later");
        clickActionRow(2);
        QCOMPARE(IniFile(folder + "Main.win").readInteger("Knob/Press", "kind", -1), 12);
        QCOMPARE(IniFile(folder + "Main.win").readString("Knob/Press", "user"), QString("later"));
    }

    // A window of three instances, one selected, with an action row shown:
    // PW_SCREENSHOT_WINDOW names the file it is saved to.
    void screenshot()
    {
        if (!qEnvironmentVariableIsSet("PW_SCREENSHOT_WINDOW"))
            QSKIP("PW_SCREENSHOT_WINDOW not set");
        openWindow("Third");
        placeImage("Knob");
        placeImage("Knob");
        QTest::mouseClick(canvas, Qt::LeftButton, {}, {5, 5});   // none selected
        w->action("SelectAreas1")->trigger();
        clickActionRow(0);   // Logo/Ok: New Window, Main
        w->action("SelectImages1")->trigger();
        Drag(canvas, {10, 5}, {130, 85});   // the first Knob to 120,80
        Drag(canvas, {10, 5}, {190, 45});   // the second to 180,40
        clickInstanceRow(1);
        // Both right-hand panels at once: the instances above the actions.
        w->removeDockWidget(w->areaslider);
        w->addDockWidget(Qt::RightDockWidgetArea, w->areaslider, Qt::Vertical);
        w->winimages->show();
        w->areaslider->show();
        w->resize(1018, 900);
        w->MainMenuPager->setCurrentIndex(3);   // the Window page
        QCoreApplication::processEvents();
        QVERIFY(w->grab().save(qEnvironmentVariable("PW_SCREENSHOT_WINDOW")));
    }

private:
    void openWindow(const QString &name)
    {
        const QList<QListWidgetItem *> found = w->WList->findItems(name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        w->WList->setCurrentItem(found.first());
        w->WListDblClick();
        QCOMPARE(w->statusText(3), name);
    }
    // As a double click in the Images list does.
    void placeImage(const QString &title)
    {
        const QList<QListWidgetItem *> found = w->IList->findItems(title, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        w->IList->setCurrentItem(found.first());
        emit w->IList->itemDoubleClicked(found.first());
    }
    void clickInstanceRow(int row)
    {
        w->winimages->raise();
        test::ClickRow(w->winimglist, row);
    }
    void clickActionRow(int row)
    {
        w->areaslider->raise();
        test::ClickRow(w->arealist, row);
    }
    void typeInto(QWidget *field, const QString &text) { test::TypeInto(field, text); }
    void chooseKind(int kind) { test::ChooseIndex(actions->actkind, kind); }
    void chooseItem(QComboBox *list, const QString &text)
    {
        const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY(index >= 0);
        test::ChooseIndex(list, index);
    }
    QStringList rows() const
    {
        QStringList names;
        for (int r = 0; r < w->winimglist->topLevelItemCount(); ++r)
            names.append(w->winimglist->topLevelItem(r)->text(0));
        return names;
    }

    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<test::ScriptedDialogs> answers;
    std::unique_ptr<TFPWmain> w;
    QString folder;
    ImageCanvas *canvas = nullptr;
    WindowImagesPanel *panel = nullptr;
    ActionPanel *actions = nullptr;
};

QTEST_MAIN(TestWindowPanels)
#include "tst_windowpanels.moc"
