// Drawing and editing an image's areas through the real main window: the
// canvas (mouse events on the widget), the Areas list and the Area
// Properties panel, and what reaches the image and window files.
#include "ActionEditor.h"
#include "ActionPanel.h"
#include "AreaEditor.h"
#include "AreaPanel.h"
#include "ColorSelector.h"
#include "DialogRunner.h"
#include "FixtureProjects.h"
#include "GeometrySpinBox.h"
#include "ImageCanvas.h"
#include "ImageFile.h"
#include "IniFile.h"
#include "MouseDrags.h"
#include "PWmain.h"
#include "PanelInput.h"
#include "RibbonButton.h"
#include "ProjectFonts.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace pw;
using test::Drag;
using test::Hover;
using test::TestFolders;

namespace {

// Image Panel (ID 0, 80 x 48: button Ok 0,0 16 x 8 and text box Label 16,8
// 24 x 16) and Blank (ID 1, 64 x 64, no areas); window Main shows Panel
// twice and Blank once, window Second shows Panel and Blank. Snapping on in
// both directions with step 8; one project font.
void WriteAreasProject(const QString &folder)
{
    QDir().mkpath(folder);
    test::WriteTextFile(folder + "project.ini",
                        "[Screen]\nWidth=320\nHeight=240\n[SnapToGrid]\nPixels=8\nHorizontal=1\nVertical=1\n"
                        "[Font]\nCount=1\nName1=Liberation Sans\nSize1=12\nBold1=0\nItalic1=0\n");
    test::WriteImage(folder, test::FixtureImage("Panel", 0, {80, 48}, {{"Ok", 0, 0, 0, 16, 8}, {"Label", 1, 16, 8, 24, 16}}));
    test::FixtureImage blank("Blank", 1, {64, 64});
    blank.color = Qt::white;
    test::WriteImage(folder, blank);
    test::WriteWindow(folder, test::FixtureWindow("Main", 0,
                                                  {{"Panel", "Panel", 0, 0, 0, 0, 80, 48},
                                                   {"Panel_1", "Panel", 0, 1, 0, 100, 80, 48},
                                                   {"Blank", "Blank", 1, 2, 100, 0, 64, 64}},
                                                  test::ActionText("Panel/Ok", 1, "window=Second\n")
                                                      + test::ActionText("Panel/Label", 0)
                                                      + test::ActionText("Panel_1/Ok", 0)
                                                      + test::ActionText("Panel_1/Label", 0)));
    test::WriteWindow(folder, test::FixtureWindow("Second", 1,
                                                  {{"Panel", "Panel", 0, 3, 0, 0, 80, 48},
                                                   {"Blank", "Blank", 1, 4, 100, 0, 64, 64}},
                                                  test::ActionText("Panel/Ok", 0) + test::ActionText("Panel/Label", 0)));
}

QStringList Sections(const QString &path)
{
    return IniFile(path).readSections();
}

} // namespace

class TestAreas : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        folders = std::make_unique<TestFolders>();
        answers = std::make_unique<test::ScriptedDialogs>();
        FontList().clear();
        folder = folders->makeFolder("Areas");
        WriteAreasProject(folder);
        w = std::make_unique<TFPWmain>();
        answers->folderAnswers.enqueue(folder);
        w->action("OpenProject1")->trigger();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        panel = w->areapanel;
        canvas = w->ImageBoxV;
    }
    void cleanup()
    {
        setDialogRunner({});
        w.reset();
        answers.reset();
        folders.reset();
    }

    // The Part's example: both snaps on, step 8, a box drawn at 3,5 18 x 26
    // becomes Area 1 at 0,8 16 x 24, selected; its actions reach every
    // window showing the image at once, the area itself at the commit.
    void drawingABoxMakesANewArea()
    {
        openImage("Blank");
        w->action("AddArea1")->trigger();
        QVERIFY(canvas->putBoxMode());
        QCOMPARE(w->UiState(), 3);
        Drag(canvas, {3, 5}, {20, 30});

        QVERIFY(!canvas->putBoxMode());
        QCOMPARE(w->Areas.Names, QStringList{"Area 1"});
        QCOMPARE(w->arealist->topLevelItem(0)->text(0), QString("Area 1"));
        QCOMPARE(canvas->boxes().box(0).rect, QRect(0, 8, 16, 24));
        QCOMPARE(canvas->boxes().selection(), QList<int>{0});
        QCOMPARE(w->arealist->currentItem(), w->arealist->topLevelItem(0));
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->apname->text(), QString("Area 1"));
        QCOMPARE(fields(), (QList<int>{0, 8, 16, 24}));
        QCOMPARE(w->statusText(4), QString("Edit Area: Area 1"));
        QCOMPARE(w->Areas.AreaFonts, QStringList{"Default (8x8)"});

        for (const QString window : {"Main", "Second"}) {
            const IniFile win(folder + window + ".win");
            QVERIFY2(Sections(folder + window + ".win").contains("Blank/Area 1"), qPrintable(window));
            QCOMPARE(win.readString("Blank/Area 1", "name"), QString("Area 1"));
            QCOMPARE(win.readInteger("Blank/Area 1", "kind", -1), 0);
        }
        QVERIFY(!Sections(folder + "Blank.img").contains("Area 1"));

        w->action("AddArea1")->trigger();   // commits before the next drawing
        const IniFile img(folder + "Blank.img");
        QCOMPARE(img.readInteger("areas", "count", 0), 1);
        QCOMPARE(QRect(img.readInteger("Area 1", "x", -1), img.readInteger("Area 1", "y", -1),
                       img.readInteger("Area 1", "w", -1), img.readInteger("Area 1", "h", -1)),
                 QRect(0, 8, 16, 24));
        QCOMPARE(img.readInteger("Area 1", "BGcolor", -1), 0xFFFFFF);
        QCOMPARE(img.readInteger("Area 1", "FGcolor", -1), 0);
        Drag(canvas, {40, 40}, {50, 45});
        QCOMPARE(w->Areas.Names, (QStringList{"Area 1", "Area 2"}));
        QCOMPARE(canvas->boxes().box(1).rect, QRect(40, 40, 8, 8));
        QVERIFY(answers->messages.isEmpty());
    }

    void drawnAreaKeepsItsRectangleWithoutSnapping()
    {
        openImage("Blank");
        w->action("Horizontal1")->trigger();
        w->action("Vertical1")->trigger();
        w->action("AddArea1")->trigger();
        Drag(canvas, {3, 5}, {20, 30});
        QCOMPARE(canvas->boxes().box(0).rect, QRect(3, 5, 18, 26));
    }

    // After Area 1 of three was deleted the next new area is Area 1 again,
    // never a second Area 2 or Area 3.
    void newAreaTakesTheLowestFreeName()
    {
        openImage("Blank");
        for (int i = 0; i < 3; ++i) {
            w->action("AddArea1")->trigger();
            Drag(canvas, {i * 16, 0}, {i * 16 + 8, 8});
        }
        QCOMPARE(w->Areas.Names, (QStringList{"Area 1", "Area 2", "Area 3"}));
        clickRow(0);
        answers->confirmAnswers.enqueue(true);
        w->action("DeleteArea1")->trigger();
        QCOMPARE(w->Areas.Names, (QStringList{"Area 2", "Area 3"}));
        w->action("AddArea1")->trigger();
        Drag(canvas, {0, 32}, {8, 40});
        QCOMPARE(w->Areas.Names, (QStringList{"Area 2", "Area 3", "Area 1"}));
    }

    // An image with two areas of other names gets Area 3, in the list, the
    // panel and the windows' actions.
    void newAreaIsNamedAfterTheCount()
    {
        openImage("Panel");
        w->action("AddArea1")->trigger();
        Drag(canvas, {40, 24}, {47, 31});
        QCOMPARE(w->Areas.Names, (QStringList{"Ok", "Label", "Area 3"}));
        QCOMPARE(w->arealist->topLevelItem(2)->text(0), QString("Area 3"));
        QCOMPARE(panel->apname->text(), QString("Area 3"));
        QVERIFY(Sections(folder + "Main.win").contains("Panel_1/Area 3"));
    }

    void selectingARowLoadsThePanel()
    {
        openImage("Panel");
        QVERIFY(!panel->isVisible());
        clickRow(1);
        QCOMPARE(w->UiState(), 3);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->apname->text(), QString("Label"));
        QCOMPARE(panel->apenum->text(), QString("PANEL_AREA_LABEL"));
        QCOMPARE(panel->aptype->currentText(), QString("Text Box"));
        QCOMPARE(fields(), (QList<int>{16, 8, 24, 16}));
        for (GeometrySpinBox *field : geometry())
            QVERIFY(!field->isMarked());
        QVERIFY(!panel->ApplyBtn->isEnabled());
        QVERIFY(!panel->CancelBtn->isEnabled());
        QCOMPARE(w->statusText(4), QString("Edit Area: Label"));
        QCOMPARE(canvas->boxes().selection(), QList<int>{1});
        QVERIFY(w->action("DeleteArea1")->isEnabled());

        // A click on a box picks its row.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, {5, 4});
        QCOMPARE(w->arealist->currentItem(), w->arealist->topLevelItem(0));
        QCOMPARE(panel->apname->text(), QString("Ok"));
    }

    // Dragging the box body moves it, a grip resizes it; the release rounds
    // only what the drag changed and shows the box in black fields.
    void movingAndResizingABoxSnapsOnRelease()
    {
        openImage("Panel");
        clickRow(1);   // Label at 16,8 24 x 16
        Drag(canvas, {30, 15}, {33, 20});
        QCOMPARE(canvas->boxes().box(1).rect, QRect(16, 16, 24, 16));
        QCOMPARE(fields(), (QList<int>{16, 16, 24, 16}));
        QVERIFY(!panel->apy->isMarked());
        QVERIFY(w->Edits.AreaMoved);
        QVERIFY(w->Edits.AreasChanged);

        Drag(canvas, {39, 31}, {44, 31});   // the bottom-right grip
        QCOMPARE(canvas->boxes().box(1).rect, QRect(16, 16, 32, 16));
        QCOMPARE(panel->apw->value(), 32);
        QVERIFY(!panel->ApplyBtn->isEnabled());

        clickRow(0);   // the commit
        const IniFile img(folder + "Panel.img");
        QCOMPARE(img.readInteger("Label", "x", -1), 16);
        QCOMPARE(img.readInteger("Label", "y", -1), 16);
        QCOMPARE(img.readInteger("Label", "w", -1), 32);
        QCOMPARE(img.readInteger("Label", "h", -1), 16);
    }

    // Typed values wait for Apply: the same row again changes nothing,
    // another row drops them; Apply rounds the applied field.
    void applyAndCancelWithAnotherRowClicked()
    {
        openImage("Panel");
        clickRow(0);
        typeInto(panel->apx, "40");
        QVERIFY(panel->apx->isMarked());
        QVERIFY(panel->ApplyBtn->isEnabled());
        QVERIFY(panel->CancelBtn->isEnabled());
        clickRow(0);
        QCOMPARE(panel->apx->value(), 40);
        QVERIFY(panel->apx->isMarked());
        QVERIFY(panel->ApplyBtn->isEnabled());
        clickRow(1);
        QCOMPARE(canvas->boxes().box(0).rect, QRect(0, 0, 16, 8));
        QVERIFY(!panel->ApplyBtn->isEnabled());
        QCOMPARE(panel->apname->text(), QString("Label"));

        // The type changes with X typed: the box goes to X, X stays red.
        clickRow(0);
        typeInto(panel->apx, "40");
        chooseType(AreaOther);
        QCOMPARE(canvas->boxes().box(0).rect.left(), 40);
        QVERIFY(panel->apx->isMarked());
        QTest::mouseClick(panel->CancelBtn, Qt::LeftButton);
        QCOMPARE(canvas->boxes().box(0).rect, QRect(0, 0, 16, 8));
        QCOMPARE(panel->apx->value(), 0);
        QVERIFY(!panel->apx->isMarked());

        typeInto(panel->apy, "12");
        QTest::mouseClick(panel->ApplyBtn, Qt::LeftButton);
        QCOMPARE(panel->apy->value(), 16);
        QCOMPARE(canvas->boxes().box(0).rect, QRect(0, 16, 16, 8));
        QVERIFY(!panel->apy->isMarked());
        QVERIFY(!panel->ApplyBtn->isEnabled());
        clickRow(1);
        QCOMPARE(IniFile(folder + "Panel.img").readInteger("Ok", "y", -1), 16);
        QCOMPARE(IniFile(folder + "Panel.img").readInteger("Ok", "type", -1), 2);
    }

    // A value typed and not applied stays out of the box when a command
    // hides the panel: the focus leaving then is no edit of the user's.
    void hidingThePanelDropsUnappliedValues()
    {
        openImage("Panel");
        clickRow(0);
        typeInto(panel->apx, "40");
        QVERIFY(panel->apx->hasFocus());
        w->action("AddArea1")->trigger();
        QVERIFY(!panel->isVisible());
        QCOMPARE(canvas->boxes().box(0).rect, QRect(0, 0, 16, 8));
    }

    // Switching to the window editor writes the image's pending area edits,
    // the rename included.
    void windowEditModeWritesPendingAreaEdits()
    {
        openImage("Panel");
        clickRow(0);
        typeInto(panel->apname, "Start");
        w->action("WindowEditMode")->trigger();
        QCOMPARE(w->UiState(), 4);
        QVERIFY(Sections(folder + "Panel.img").contains("Start"));
        QVERIFY(!Sections(folder + "Panel.img").contains("Ok"));
        QVERIFY(Sections(folder + "Main.win").contains("Panel/Start"));
    }

    // An area type the Type list does not offer stays as stored.
    void unknownTypeStaysAsStored()
    {
        IniFile(folder + "Panel.img").writeInteger("Ok", "type", 5);
        openImage("Panel");
        clickRow(0);
        QCOMPARE(panel->aptype->currentIndex(), -1);
        typeInto(panel->apname, "Start");
        clickRow(1);
        QCOMPARE(IniFile(folder + "Panel.img").readInteger("Start", "type", -1), 5);
    }

    // The arrows step by the snap step on a snapping axis and by 1 on the
    // other, round an off-grid value, and move the box at once.
    void arrowsStepByTheSnapStep()
    {
        openImage("Panel");
        w->action("Vertical1")->trigger();   // vertical snapping off
        clickRow(1);
        QCOMPARE(panel->apx->singleStep(), 8);
        QCOMPARE(panel->apw->singleStep(), 8);
        QCOMPARE(panel->apy->singleStep(), 1);
        typeInto(panel->apx, "13");
        QTest::keyClick(panel->apx, Qt::Key_Up);
        QCOMPARE(panel->apx->value(), 24);
        QVERIFY(panel->apx->isMarked());
        QCOMPARE(canvas->boxes().box(1).rect.left(), 24);
        QTest::keyClick(panel->apy, Qt::Key_Up);
        QCOMPARE(panel->apy->value(), 9);
        QCOMPARE(canvas->boxes().box(1).rect, QRect(24, 9, 24, 16));
        QVERIFY(!w->Edits.AreasChanged);   // Apply marks them
    }

    void textBoxShowsColoursAndFont()
    {
        openImage("Panel");
        clickRow(0);
        QCOMPARE(panel->height(), AreaPanel::PlainHeight);
        QVERIFY(!panel->FGcolor->isVisible());
        QVERIFY(!panel->FontType->isVisible());
        chooseType(AreaTextBox);
        QCOMPARE(panel->height(), 283);
        for (QWidget *control : std::initializer_list<QWidget *>{panel->FGcolorLbl, panel->FGcolor, panel->BGcolorLbl,
                                                                 panel->BGcolor, panel->FontTypeLbl, panel->FontType})
            QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
        QCOMPARE(panel->FontType->count(), 2);
        QCOMPARE(panel->FontType->itemText(0), QString("Default (8x8)"));
        QCOMPARE(panel->FontType->itemText(1), FontList().at(0).Description());
        QCOMPARE(w->arealist->topLevelItem(0)->text(1), QString("Text Box"));

        panel->FontType->setFocus();
        QTest::keyClick(panel->FontType, Qt::Key_Down);
        QCOMPARE(w->Areas.AreaFonts[0], FontList().at(0).Description());
        const int green = 1 + int(PaletteColors().indexOf(0x00FF00));
        emit panel->FGcolor->activated(green);
        QCOMPARE(w->Areas.AreaFGColors[0], 0x00FF00);
        emit panel->BGcolor->activated(0);   // Automatic: white for a background
        QCOMPARE(w->Areas.AreaBGColors[0], 0xFFFFFF);
        setDialogRunner([](QDialog &d) {
            static_cast<QColorDialog &>(d).setCurrentColor(QColor(0x12, 0x34, 0x56));
            return int(QDialog::Accepted);
        });
        emit panel->BGcolor->activated(panel->BGcolor->moreColorsIndex());
        QCOMPARE(w->Areas.AreaBGColors[0], 0x563412);

        chooseType(AreaOther);
        QCOMPARE(panel->height(), 191);
        QVERIFY(!panel->AdvPanel3->isVisible());
        clickRow(1);
        const IniFile img(folder + "Panel.img");
        QCOMPARE(img.readInteger("Ok", "type", -1), 2);
        QCOMPARE(img.readInteger("Ok", "FGcolor", -1), 0x00FF00);
        QCOMPARE(img.readInteger("Ok", "BGcolor", -1), 0x563412);
        QCOMPARE(img.readString("Ok", "Font"), FontList().at(0).Description());
    }

    // A new name keeps the area's section in its place and follows into the
    // action sections of every window that shows the image.
    void renameKeepsThePlaceAndRenamesTheActions()
    {
        openImage("Panel");
        clickRow(0);
        typeInto(panel->apname, "Start");
        QCOMPARE(w->arealist->topLevelItem(0)->text(0), QString("Start"));
        QCOMPARE(panel->apenum->text(), QString("PANEL_AREA_START"));
        clickRow(1);
        QCOMPARE(Sections(folder + "Panel.img"), (QStringList{"Image", "areas", "Start", "Label"}));
        QCOMPARE(Sections(folder + "Main.win").mid(3),
                 (QStringList{"Panel/Start", "Panel/Label", "Panel_1/Start", "Panel_1/Label"}));
        QCOMPARE(IniFile(folder + "Main.win").readString("Panel/Start", "window"), QString("Second"));
        QCOMPARE(IniFile(folder + "Main.win").readString("Panel_1/Start", "name"), QString("Start"));
        QCOMPARE(Sections(folder + "Second.win").mid(3), (QStringList{"Panel/Start", "Panel/Label"}));
        QVERIFY(answers->messages.isEmpty());
    }

    // The rename record outlives a click on the canvas that comes before
    // the commit.
    void renameSurvivesACanvasClick()
    {
        openImage("Panel");
        clickRow(0);
        typeInto(panel->apname, "Start");
        QTest::mouseClick(canvas, Qt::LeftButton, {}, {70, 40});
        w->action("AddArea1")->trigger();
        QCOMPARE(Sections(folder + "Main.win").mid(3, 1), QStringList{"Panel/Start"});
    }

    // No Select clears the row selection; what was drawn and renamed is
    // still written at the next commit, matching the windows' actions.
    void noSelectKeepsPendingEdits()
    {
        openImage("Panel");
        clickRow(0);
        typeInto(panel->apname, "Start");
        w->action("AddArea1")->trigger();
        Drag(canvas, {40, 24}, {47, 31});
        QCOMPARE(w->Areas.Names.last(), QString("Area 3"));
        w->action("ShowAreas1")->trigger();
        QCOMPARE(w->UiState(), 2);
        QCOMPARE(w->arealist->selectedItems().size(), 0);
        QVERIFY(!panel->isVisible());
        QVERIFY(w->Edits.AreasChanged);

        openImage("Blank");   // the commit
        const IniFile img(folder + "Panel.img");
        QCOMPARE(img.readInteger("areas", "count", 0), 3);
        QCOMPARE(Sections(folder + "Panel.img"), (QStringList{"Image", "areas", "Start", "Label", "Area 3"}));
        QCOMPARE(img.readInteger("Area 3", "x", -1), 40);
        QVERIFY(Sections(folder + "Second.win").contains("Panel/Area 3"));
    }

    void refusedNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("another area") << "label";
        QTest::newRow("Image") << "Image";
        QTest::newRow("areas") << "AREAS";
        QTest::newRow("opening bracket") << "a[b";
        QTest::newRow("closing bracket") << "b]";
        QTest::newRow("line break") << "a\nb";
    }
    // Refused with a message when the user is done with the field, and the
    // old name put back in the field and the list.
    void refusedNames()
    {
        QFETCH(QString, typed);
        openImage("Panel");
        clickRow(0);
        panel->apname->setFocus();
        panel->apname->selectAll();
        panel->apname->insert(typed);   // as the keyboard or a paste would
        QCOMPARE(w->arealist->topLevelItem(0)->text(0), typed);
        QTest::keyClick(panel->apname, Qt::Key_Return);
        QCOMPARE(answers->messages.size(), 1);
        QCOMPARE(panel->apname->text(), QString("Ok"));
        QCOMPARE(w->arealist->topLevelItem(0)->text(0), QString("Ok"));
        QCOMPARE(w->Areas.Names[0], QString("Ok"));
        clickRow(1);
        QCOMPARE(Sections(folder + "Panel.img"), (QStringList{"Image", "areas", "Ok", "Label"}));
        QCOMPARE(answers->messages.size(), 1);
    }

    // A command that commits without the field being left refuses it too.
    void refusedNameAtTheCommit()
    {
        openImage("Panel");
        clickRow(0);
        typeInto(panel->apname, "Image");
        w->action("AddArea1")->trigger();
        QCOMPARE(answers->messages.size(), 1);
        QCOMPARE(w->Areas.Names[0], QString("Ok"));
        QCOMPARE(Sections(folder + "Panel.img"), (QStringList{"Image", "areas", "Ok", "Label"}));
        QCOMPARE(Sections(folder + "Main.win").mid(3, 1), QStringList{"Panel/Ok"});
    }

    void deleteAreaAsksFirst()
    {
        openImage("Panel");
        clickRow(1);
        answers->confirmAnswers.enqueue(false);
        w->action("DeleteArea1")->trigger();
        QCOMPARE(answers->asked.last(), QString("Delete Label? "));
        QCOMPARE(w->Areas.count(), 2);
        QVERIFY(Sections(folder + "Panel.img").contains("Label"));

        answers->confirmAnswers.enqueue(true);
        w->action("DeleteArea1")->trigger();
        QCOMPARE(w->Areas.Names, QStringList{"Ok"});
        QCOMPARE(w->UiState(), 2);
        QCOMPARE(canvas->boxes().count(), 1);
        QCOMPARE(Sections(folder + "Panel.img"), (QStringList{"Image", "areas", "Ok"}));
        QCOMPARE(IniFile(folder + "Panel.img").readInteger("areas", "count", 0), 1);
        QCOMPARE(Sections(folder + "Main.win").mid(3), (QStringList{"Panel/Ok", "Panel_1/Ok"}));
        QCOMPARE(Sections(folder + "Second.win").mid(3), QStringList{"Panel/Ok"});
    }

    void pointerReadout()
    {
        openImage("Panel");
        Hover(canvas, {12, 7});
        QCOMPARE(w->statusText(0), QString("(12,7)"));
        Hover(canvas, {90, 7});
        QCOMPARE(w->statusText(0), QString());
        // No Select: the press is over empty canvas as far as the boxes go.
        QTest::mousePress(canvas, Qt::LeftButton, {}, {10, 10});
        QTest::mouseMove(canvas, {3, 40});
        QCOMPARE(w->statusText(0), QString("(10,10) 8 x 31"));
        QTest::mouseMove(canvas, {95, 40});
        QCOMPARE(w->statusText(0), QString("(10,10) 70 x 31"));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, {95, 40});
        QWheelEvent wheel(QPointF(5, 5), canvas->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &wheel);
        QCOMPARE(w->statusText(0), QString());
        QCOMPARE(canvas->zoom(), 108);
    }

    // Outside the select states the canvas takes the focus when the pointer
    // comes in; in them it leaves the focus where it is.
    void pointerEnteringTakesTheFocus()
    {
        openImage("Panel");
        w->arealist->setFocus();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), canvas->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(canvas, &enter);
        QVERIFY(canvas->hasFocus());
        clickRow(0);
        QVERIFY(w->arealist->hasFocus());
        QApplication::sendEvent(canvas, &enter);
        QVERIFY(!canvas->hasFocus());
    }

    // In the window states a box picks an action row (Select Areas) or an
    // image instance, which moves, snaps to the grid and is written at once.
    void windowBoxesPickTheirRows()
    {
        QCOMPARE(w->UiState(), 4);   // window Main is open
        w->action("SelectAreas1")->trigger();
        QCOMPARE(w->UiState(), 6);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, {21, 13});
        QCOMPARE(w->arealist->currentItem()->text(0), QString("Panel/Label"));
        QCOMPARE(w->actionEditor().ActionRow, 1);
        QVERIFY(w->actionpanel->isVisible());
        QVERIFY(!panel->isVisible());
        QCOMPARE(w->UiState(), 6);

        w->action("SelectImages1")->trigger();
        QCOMPARE(w->UiState(), 5);
        const int blank = canvas->boxes().findTag(3u << 16);
        Drag(canvas, {120, 20}, {130, 30});
        QCOMPARE(canvas->boxes().box(blank).rect, QRect(112, 8, 64, 64));
        QCOMPARE(w->winimglist->currentItem(), w->winimglist->topLevelItem(2));
        QVERIFY(!w->Edits.InstanceMoved);
        QCOMPARE(IniFile(folder + "Main.win").readInteger("images", "x3", -1), 112);
        w->action("ShowAreas1")->trigger();
        QCOMPARE(w->UiState(), 4);
    }

    // Rounding up in the corner of a 64 x 64 picture comes back one step.
    void boxDrawnInTheCornerStaysOnThePicture()
    {
        openImage("Blank");
        w->action("AddArea1")->trigger();
        Drag(canvas, {60, 60}, {70, 70});
        QCOMPARE(canvas->boxes().box(0).rect, QRect(56, 56, 8, 8));
        QCOMPARE(fields(), (QList<int>{56, 56, 8, 8}));
    }

    // The left and top grips round the edge they move and keep the right
    // and bottom edges where they were.
    void nearEdgeResizeKeepsTheFarEdge()
    {
        openImage("Panel");
        clickRow(1);   // Label at 16,8 24 x 16: left grip at 16,15, top grip at 27,8
        Drag(canvas, {16, 15}, {4, 15});
        QCOMPARE(canvas->boxes().box(1).rect, QRect(8, 8, 32, 16));
        Drag(canvas, {23, 8}, {23, 12});
        QCOMPARE(canvas->boxes().box(1).rect, QRect(8, 16, 32, 8));
        QCOMPARE(fields(), (QList<int>{8, 16, 32, 8}));
    }

    // A selected 16 x 8 box moves when dragged from its middle.
    void smallBoxMovesFromItsMiddle()
    {
        openImage("Panel");
        clickRow(0);   // Ok at 0,0 16 x 8
        Hover(canvas, {8, 4});
        QCOMPARE(canvas->cursor().shape(), Qt::SizeAllCursor);
        Drag(canvas, {8, 4}, {16, 12});
        QCOMPARE(canvas->boxes().box(0).rect, QRect(8, 8, 16, 8));
        Hover(canvas, {8, 8});   // its top-left grip still answers
        QCOMPARE(canvas->cursor().shape(), Qt::SizeFDiagCursor);
    }

    // After Add Area a click on a box draws nothing, and a row click or No
    // Select ends the drawing: no area and no action section appear.
    void noStrayAreas()
    {
        openImage("Panel");
        w->action("AddArea1")->trigger();
        QVERIFY(!w->action("DeleteArea1")->isEnabled());
        QTest::mouseClick(canvas, Qt::LeftButton, {}, {5, 4});   // on Ok
        QCOMPARE(canvas->boxes().count(), 2);
        QVERIFY(canvas->putBoxMode());
        clickRow(0);
        QVERIFY(!canvas->putBoxMode());
        QCOMPARE(panel->apname->text(), QString("Ok"));
        Drag(canvas, {48, 24}, {63, 39});
        QCOMPARE(w->Areas.count(), 2);

        w->action("AddArea1")->trigger();
        w->action("ShowAreas1")->trigger();
        QVERIFY(!canvas->putBoxMode());
        Drag(canvas, {48, 24}, {63, 39});
        QCOMPARE(w->Areas.count(), 2);
        QCOMPARE(canvas->boxes().count(), 2);
        QVERIFY(!Sections(folder + "Main.win").contains("Panel/Area 3"));
        QVERIFY(answers->messages.isEmpty());
    }

    // A click on empty canvas drops the row, the panel and status panel 4
    // with the box; deleting an area or changing the edit mode leaves no
    // name behind there.
    void whatLooksSelectedIsSelected()
    {
        openImage("Panel");
        clickRow(1);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, {70, 40});
        QVERIFY(canvas->boxes().selection().isEmpty());
        QVERIFY(w->arealist->selectedItems().isEmpty());
        QVERIFY(!panel->isVisible());
        QCOMPARE(w->statusText(4), QString());
        QVERIFY(!w->action("DeleteArea1")->isEnabled());

        clickRow(1);
        answers->confirmAnswers.enqueue(true);
        w->action("DeleteArea1")->trigger();
        QCOMPARE(w->Areas.Names, QStringList{"Ok"});
        QCOMPARE(w->statusText(4), QString());

        clickRow(0);
        QCOMPARE(w->statusText(4), QString("Edit Area: Ok"));
        w->action("WindowEditMode")->trigger();
        QCOMPARE(w->UiState(), 4);
        QCOMPARE(w->statusText(4), QString());
    }

    void deletedInstanceIsNotNamed()
    {
        QCOMPARE(w->UiState(), 4);   // window Main is open
        test::ClickRow(w->winimglist, 1);
        QCOMPARE(w->statusText(4), QString("Edit Image: Panel_1"));
        answers->confirmAnswers.enqueue(true);
        w->action("DeleteImage1")->trigger();
        QCOMPARE(w->winimglist->topLevelItemCount(), 2);
        QCOMPARE(w->statusText(4), QString());
    }

    // In the window's Select Areas a click on empty canvas drops the action
    // row and its panel.
    void emptyClickDropsTheActionRow()
    {
        w->action("SelectAreas1")->trigger();
        QTest::mouseClick(canvas, Qt::LeftButton, {}, {21, 13});
        QCOMPARE(w->statusText(4), QString("Edit Action: Panel/Label"));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, {300, 200});
        QVERIFY(w->arealist->selectedItems().isEmpty());
        QVERIFY(!w->actionpanel->isVisible());
        QCOMPARE(w->actionEditor().ActionRow, -1);
        QCOMPARE(w->statusText(4), QString());
        QCOMPARE(w->UiState(), 6);
    }

    // An "Automatic" chosen for one area is not shown for the next.
    void coloursShowTheLoadedArea()
    {
        openImage("Panel");
        clickRow(1);   // Label, black on white
        emit panel->FGcolor->activated(0);
        emit panel->BGcolor->activated(0);
        QCOMPARE(panel->FGcolor->currentText(), QString("Automatic"));
        QCOMPARE(panel->BGcolor->currentText(), QString("Automatic"));
        clickRow(0);   // Ok, black on white too
        QCOMPARE(panel->FGcolor->currentText(), QString("#000000"));
        QCOMPARE(panel->BGcolor->currentText(), QString("#FFFFFF"));
        emit panel->BGcolor->activated(0);
        w->action("AddArea1")->trigger();
        Drag(canvas, {48, 24}, {63, 39});
        QCOMPARE(w->Areas.AreaBGColors.last(), 0xFFFFFF);
        QCOMPARE(panel->BGcolor->currentText(), QString("#FFFFFF"));
        QCOMPARE(panel->FGcolor->currentText(), QString("#000000"));
    }

    // The ribbon's selection buttons show the chosen mode also after a
    // click on the one already chosen.
    void chosenSelectionButtonStaysChosen()
    {
        openImage("Panel");
        auto *showAreas = w->findChild<RibbonButton *>("ShowAreas1Btn");
        auto *selectAreas = w->findChild<RibbonButton *>("SelectAreas1Btn");
        QVERIFY(showAreas && selectAreas);
        QVERIFY(showAreas->isChecked());
        showAreas->click();
        QVERIFY(showAreas->isChecked());
        QVERIFY(w->action("ShowAreas1")->isChecked());
        selectAreas->click();
        QCOMPARE(w->UiState(), 3);
        QVERIFY(selectAreas->isChecked());
        QVERIFY(!showAreas->isChecked());
        selectAreas->click();
        QVERIFY(selectAreas->isChecked());
        QCOMPARE(w->UiState(), 3);
    }

    void closingWritesPendingEdits()
    {
        openImage("Panel");
        clickRow(0);
        typeInto(panel->apname, "Start");
        w->close();
        QCOMPARE(Sections(folder + "Panel.img"), (QStringList{"Image", "areas", "Start", "Label"}));
    }

    // An image with three areas, one selected, with the Text Box panel
    // open; PW_SCREENSHOT_AREAS names the file it is saved to.
    void screenshot()
    {
        if (!qEnvironmentVariableIsSet("PW_SCREENSHOT_AREAS"))
            QSKIP("PW_SCREENSHOT_AREAS not set");
        openImage("Panel");
        w->action("AddArea1")->trigger();
        Drag(canvas, {48, 24}, {71, 39});
        clickRow(1);
        canvas->setZoom(300);
        w->images->raise();
        w->MainMenuPager->setCurrentIndex(1);   // the Image page with Add and Delete
        QCoreApplication::processEvents();      // lays the panels out as the event loop would
        QVERIFY(w->grab().save(qEnvironmentVariable("PW_SCREENSHOT_AREAS")));
    }

private:
    // As a double click in the Images list opens it.
    void openImage(const QString &title)
    {
        if (w->UiState() >= 4)
            w->action("ImageEditMode")->trigger();
        const QList<QListWidgetItem *> found = w->IList->findItems(title, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        w->IList->setCurrentItem(found.first());
        w->IListDblClick();
        QCOMPARE(w->statusText(3), "enum: IMG_" + title.toUpper());
    }
    void clickRow(int row) { test::ClickRow(w->arealist, row); }
    void typeInto(QWidget *field, const QString &text) { test::TypeInto(field, text); }
    void chooseType(int type) { test::ChooseIndex(panel->aptype, type); }
    QList<GeometrySpinBox *> geometry() const { return {panel->apx, panel->apy, panel->apw, panel->aph}; }
    QList<int> fields() const
    {
        return {panel->apx->value(), panel->apy->value(), panel->apw->value(), panel->aph->value()};
    }

    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<test::ScriptedDialogs> answers;
    std::unique_ptr<TFPWmain> w;
    QString folder;
    AreaPanel *panel = nullptr;
    ImageCanvas *canvas = nullptr;
};

QTEST_MAIN(TestAreas)
#include "tst_areas.moc"
