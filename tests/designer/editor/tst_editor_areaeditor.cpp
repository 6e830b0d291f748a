// The Area Properties panel's state and rules without a window: Apply and
// Cancel over the saved geometry, the arrows and leaving a field, the snap
// after a drag, the rename record and the commit of the image's areas.
#include "AreaEditor.h"
#include "BoxModel.h"
#include "FixtureProjects.h"
#include "ImageList.h"
#include "IniFile.h"
#include "ScriptedDialogs.h"
#include "WindowList.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace pw;
using namespace pw::test;

namespace {

// Image Panel (areas Ok 0,0 16 x 8 and Label 16,8 24 x 16, a text box) and
// window Main with two instances of it.
void WritePanelProject(const QString &folder)
{
    // The folder has to exist before the image and window files are written into it.
    QDir().mkpath(folder);
    // Panel is 80 x 40, and each area tuple holds the name, the type (0 for the button Ok, 1 for
    // the text box Label), then x, y, w and h.
    WriteImage(folder, FixtureImage("Panel", 1, {80, 40}, {{"Ok", 0, 0, 0, 16, 8}, {"Label", 1, 16, 8, 24, 16}}));
    // Panel_1 sits directly under Panel at y 40. Only Panel/Ok carries the extra window=Main
    // entry, which the commit test expects to survive the rename.
    WriteWindow(folder, FixtureWindow("Main", 0,
                                      {{"Panel", "Panel", 1, 0, 0, 0, 80, 40}, {"Panel_1", "Panel", 1, 1, 0, 40, 80, 40}},
                                      ActionText("Panel/Ok", 1, "window=Main\n") + ActionText("Panel/Label", 0)
                                          + ActionText("Panel_1/Ok", 0) + ActionText("Panel_1/Label", 0)));
}

// What the main window holds for the open image, with the editor over it.
struct Bench {
    // Rows and boxes are filled in the image's area order, so row i and box i are the same area in
    // every test here, and box 1 is Label's.
    explicit Bench(const QString &folder)
    {
        images.LoadImages(folder);
        windows.LoadWindows(folder);
        const auto opened = images.OpenImage(images.FindImage("Panel"));
        for (const AreaInfo &a : opened->areas) {
            rows.append(a.name, a.type, a.fgColor, a.bgColor, a.font);
            boxes.addBox(a.rect, 0);
        }
        // The editor gets the bench's lists and is declared after them, so it is destroyed before
        // they are.
        editor = std::make_unique<AreaEditor>(edits, rows, boxes, images);
        // The lambda reads the member on each call, so a test may change bench->grid after the
        // editor exists.
        editor->grid = [this] { return grid; };
        // An unknown font shows as index 0 of this list, as the unknown-font test checks.
        editor->fontNames = [] { return QStringList{"Default (8x8)", "Arial (8x13)"}; };
        // Through this list the commit reaches Main.win to rename Panel/Ok and Panel_1/Ok.
        editor->windowFiles = [this] { return windows.WindowFiles; };
        // SaveAreaEdits writes only while this is true, and commitNeedsAnOpenImageOnly turns it
        // off.
        editor->setImageOpen(true);
    }
    // Usable as a row index only because boxes and rows share their order.
    QRect box(int row) const { return boxes.box(row).rect; }
    // The user types value into a field.
    void type(AreaControl field, int value)
    {
        // Setting the value alone marks nothing. SpinEditChanged marks the field and enables
        // Apply, as a keystroke would.
        editor->setValue(field, value);
        editor->SpinEditChanged(field);
    }

    ImageList images;
    WindowList windows;
    PendingEdits edits;
    AreaRows rows;
    BoxModel boxes;
    // Tests turn axes on as they need them. The expected roundings (12 to 16, 21 to 24) match a
    // step of 8, and the arrow test shows Y not snapping when only horizontal is set.
    GridSnap grid;
    std::unique_ptr<AreaEditor> editor;
};

} // namespace

class TestEditorAreaEditor : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a freshly written project and bench, so no edit or written file carries over.
    void init()
    {
        // The trailing slash lets tests build paths as m_folder plus a file name.
        m_folder = m_dir.path() + "/proj/";
        WritePanelProject(m_folder);
        bench = std::make_unique<Bench>(m_folder);
    }
    void cleanup()
    {
        // The bench goes first, then the files it was loaded from.
        bench.reset();
        QDir(m_folder).removeRecursively();
    }

    void loadShowsTheRowUnmarked()
    {
        AreaEditor &e = *bench->editor;
        // Row 1 is Label. Loading copies its geometry into the fields and the Saved values without
        // marking anything.
        e.load(1);
        QCOMPARE(e.name(), QString("Label"));
        // The enum joins the image and area names in capitals, and after a rename to Start it
        // reads PANEL_AREA_START.
        QCOMPARE(e.enumText(), QString("PANEL_AREA_LABEL"));
        QVERIFY(e.isTextBox());
        QCOMPARE(e.value(AreaControl::X), 16);
        QCOMPARE(e.value(AreaControl::H), 16);
        QCOMPARE(e.SavedAreaRow, 1);
        QCOMPARE(e.SavedAreaW, 24);
        QVERIFY(!e.applyEnabled());
        QVERIFY(!e.isMarked(AreaControl::Y));
        QCOMPARE(e.fontItems(), (QStringList{"Default (8x8)", "Arial (8x13)"}));
        QCOMPARE(e.fontIndex(), 0);
    }

    // A drawn box becomes a button named by the next free "Area k", rounded
    // to the grid on the axes that snap, never thinner than 1.
    void drawnBoxBecomesANewArea_data()
    {
        QTest::addColumn<bool>("snaps");
        QTest::addColumn<QRect>("drawn");
        QTest::addColumn<QRect>("area");
        // Each value rounds on its own with step 8: x 3 to 0, y 5 to 8, width 18 to 16 and height
        // 26 to 24. The width is not taken from a rounded right edge, which would give 24.
        QTest::newRow("both axes snap") << true << QRect(3, 5, 18, 26) << QRect(0, 8, 16, 24);
        QTest::newRow("snapping off") << false << QRect(3, 5, 18, 26) << QRect(3, 5, 18, 26);
        // Both 3s round to 0 and are raised to 1, while the corner 16,16 is already on the grid.
        QTest::newRow("thin box keeps a pixel") << true << QRect(16, 16, 3, 3) << QRect(16, 16, 1, 1);
        // The picture is 80 x 40: what rounding pushes past its far edges
        // comes back by one step.
        QTest::newRow("bottom-right corner") << true << QRect(76, 36, 4, 4) << QRect(72, 32, 8, 8);
        // x 68 and y 28 sit at the half and round up to 72 and 32, and the sizes go from 12 to 16.
        // Since 72+16=88 passes 80 and 32+16=48 passes 40, each goes back one step, to 64 and 24.
        QTest::newRow("over the far edges") << true << QRect(68, 28, 12, 12) << QRect(64, 24, 16, 16);
        // 73 and 33 round down to 72 and 32, and the sizes go from 7 up to 8. 72+8 and 32+8 meet
        // the edges exactly, so nothing is pulled back.
        QTest::newRow("last cells stay") << true << QRect(73, 33, 7, 7) << QRect(72, 32, 8, 8);
        // Without snapping, a box touching the far edges is kept as drawn.
        QTest::newRow("corner without snapping") << false << QRect(76, 36, 4, 4) << QRect(76, 36, 4, 4);
    }
    void drawnBoxBecomesANewArea()
    {
        QFETCH(bool, snaps);
        QFETCH(QRect, drawn);
        QFETCH(QRect, area);
        bench->grid.horizontal = bench->grid.vertical = snaps;
        AreaEditor &e = *bench->editor;
        QCOMPARE(e.AddDrawnArea(1, QSize(80, 40)), -1);   // Label's box, not a new one
        // Two boxes exist already, so the new one takes index 2 and becomes row 2.
        const int box = bench->boxes.addBox(drawn, 0);
        QCOMPARE(e.AddDrawnArea(box, QSize(80, 40)), 2);
        QCOMPARE(bench->box(box), area);
        // With two areas, the default name is the count plus one, Area 3.
        QCOMPARE(bench->rows.Names, (QStringList{"Ok", "Label", "Area 3"}));
        QCOMPARE(bench->rows.AreaTypes[2], int(AreaButton));
        QCOMPARE(bench->rows.AreaFonts[2], DefaultFontName);
        QCOMPARE(bench->rows.AreaFGColors[2], 0);
        QCOMPARE(bench->rows.AreaBGColors[2], 0xFFFFFF);
    }

    void applyRoundsOnlyTheAppliedField_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("applied");
        // With step 8, 12 is the half and rounds up, while 11 rounds down to 8.
        QTest::newRow("12 gives 16") << true << 12 << 16;
        QTest::newRow("11 gives 8") << true << 11 << 8;
        QTest::newRow("16 stays") << true << 16 << 16;
        QTest::newRow("snapping off: 12 stays") << false << 12 << 12;
    }
    void applyRoundsOnlyTheAppliedField()
    {
        QFETCH(bool, vertical);
        QFETCH(int, typed);
        QFETCH(int, applied);
        bench->grid.vertical = vertical;
        AreaEditor &e = *bench->editor;
        e.load(0);
        // Only Y is typed, so the applied box keeps Ok's x 0, width 16 and height 8.
        bench->type(AreaControl::Y, typed);
        QVERIFY(e.isMarked(AreaControl::Y));
        QVERIFY(e.applyEnabled());
        // Typing marks the field and enables Apply but does not yet mark the areas changed.
        QVERIFY(!bench->edits.AreasChanged);
        // Apply rounds the marked field, moves the box, copies the value into SavedAreaY and
        // clears the mark. Only then are the areas marked changed.
        e.ApplyBtnClick();
        QCOMPARE(e.value(AreaControl::Y), applied);
        QCOMPARE(bench->box(0), QRect(0, applied, 16, 8));
        QCOMPARE(e.SavedAreaY, applied);
        QVERIFY(!e.isMarked(AreaControl::Y));
        QVERIFY(!e.applyEnabled());
        QVERIFY(bench->edits.AreasChanged);
    }

    // Typing X = 40 and then changing the type moves the box while X stays
    // red; Cancel puts field and box back.
    void cancelPutsBackTheSavedGeometry()
    {
        AreaEditor &e = *bench->editor;
        e.load(0);
        bench->type(AreaControl::X, 40);
        // Typing alone leaves the box where it was.
        QCOMPARE(bench->box(0).left(), 0);
        e.setType(AreaTextBox);
        // A change of another field pushes the typed X into the box, while X stays marked as
        // unapplied.
        e.area_change(AreaControl::Type);
        QCOMPARE(bench->box(0).left(), 40);
        QVERIFY(e.isMarked(AreaControl::X));
        QVERIFY(e.applyEnabled());
        // The new type is written to the row at once, outside Apply.
        QCOMPARE(bench->rows.AreaTypes[0], 1);
        // Cleared here so the last check shows that Cancel does not set it again.
        bench->edits.AreasChanged = false;
        e.CancelBtnClick();
        QCOMPARE(bench->box(0), QRect(0, 0, 16, 8));
        QCOMPARE(e.value(AreaControl::X), 0);
        QVERIFY(!e.isMarked(AreaControl::X));
        QVERIFY(!e.applyEnabled());
        QVERIFY(!bench->edits.AreasChanged);   // Cancel leaves it alone
    }

    void anotherRowDropsUnappliedValues()
    {
        AreaEditor &e = *bench->editor;
        e.load(0);
        bench->type(AreaControl::X, 40);
        // Leaving the field moves the box, but X is still not applied.
        e.AreaSpinExit(AreaControl::X);   // leaving the field moves the box
        QCOMPARE(bench->box(0).left(), 40);
        // Returns false for the row already shown, and the moved box stays.
        QVERIFY(!e.leaveRow(0));          // the same row: nothing happens
        QCOMPARE(bench->box(0).left(), 40);
        // Another row returns true and puts row 0's box back at its saved X of 0.
        QVERIFY(e.leaveRow(1));
        QCOMPARE(bench->box(0).left(), 0);
        QVERIFY(!e.applyEnabled());
    }

    void arrowsStepAndRoundOnASnappingAxis()
    {
        bench->grid.horizontal = true;
        AreaEditor &e = *bench->editor;
        e.load(0);
        // The box is moved off the grid, and the second load makes 13 the saved and shown X.
        bench->boxes.setRect(0, QRect(13, 0, 16, 8));
        e.load(0);
        // The spin box has added its step of 8 to 13, giving 21. The click rounds 21 to 24 and
        // moves the box at once.
        bench->type(AreaControl::X, 21);   // the arrow's step of 8 from 13
        e.AreaUpDownClick(AreaControl::X);
        QCOMPARE(e.value(AreaControl::X), 24);
        QCOMPARE(bench->box(0), QRect(24, 0, 16, 8));
        QVERIFY(e.isMarked(AreaControl::X));
        QVERIFY(!bench->edits.AreasChanged);   // only Apply marks the areas changed
        // 3 is kept as typed, since the vertical axis does not snap here.
        bench->type(AreaControl::Y, 3);         // Y does not snap
        e.AreaUpDownClick(AreaControl::Y);
        QCOMPARE(bench->box(0), QRect(24, 3, 16, 8));
    }

    void leavingAFieldRoundsAndMovesOnlyItsCoordinate()
    {
        bench->grid.vertical = true;
        AreaEditor &e = *bench->editor;
        e.load(1);
        // Label's height becomes 21 and rounds to 24 on leaving, while x 16, y 8 and width 24 keep
        // their values.
        bench->type(AreaControl::H, 21);
        e.AreaSpinExit(AreaControl::H);
        QCOMPARE(e.value(AreaControl::H), 24);
        QVERIFY(e.isMarked(AreaControl::H));
        QCOMPARE(bench->box(1), QRect(16, 8, 24, 24));
    }

    void snapAfterADragRoundsWhatTheDragChanged_data()
    {
        QTest::addColumn<QRect>("dragged");
        // A move rounds the corner and keeps the size: 19,13 goes to 16,16 with 24 x 16 kept.
        QTest::addColumn<QRect>("snapped");
        // Area Label at 16,8 24 x 16, step 8, both directions.
        QTest::newRow("moved") << QRect(19, 13, 24, 16) << QRect(16, 16, 24, 16);
        // The left edge stays, so only the width rounds, from 29 to 32.
        QTest::newRow("right edge") << QRect(16, 8, 29, 16) << QRect(16, 8, 32, 16);
        // The right edge at 40 stays. The left edge rounds 11 to 8, and the width becomes 40 - 8 =
        // 32.
        QTest::newRow("left edge, the right one stays") << QRect(11, 8, 29, 16) << QRect(8, 8, 32, 16);
        // Width 3 rounds to 0 and is raised to 1, while the left edge stays at 16.
        QTest::newRow("tiny") << QRect(16, 8, 3, 16) << QRect(16, 8, 1, 16);
        // 12 is the half and goes up to 16, which leaves width 24 against the right edge at 40.
        QTest::newRow("left edge to 12") << QRect(12, 8, 28, 16) << QRect(16, 8, 24, 16);
        QTest::newRow("left edge to 20") << QRect(20, 8, 20, 16) << QRect(24, 8, 16, 16);
        // 38 rounds to 40, onto the right edge itself, so the left edge goes one step back to 32,
        // leaving width 8.
        QTest::newRow("left edge next to the right one") << QRect(38, 8, 2, 16) << QRect(32, 8, 8, 16);
        // The bottom edge at 24 stays. The top rounds 4 to 8, and the height becomes 16.
        QTest::newRow("top edge to 4") << QRect(16, 4, 24, 20) << QRect(16, 8, 24, 16);
        QTest::newRow("top-left corner") << QRect(12, 4, 28, 20) << QRect(16, 8, 24, 16);
        QTest::newRow("bottom edge") << QRect(16, 8, 24, 21) << QRect(16, 8, 24, 24);
    }
    void snapAfterADragRoundsWhatTheDragChanged()
    {
        QFETCH(QRect, dragged);
        QFETCH(QRect, snapped);
        bench->grid.horizontal = bench->grid.vertical = true;
        AreaEditor &e = *bench->editor;
        e.load(1);
        bench->boxes.setRect(1, dragged);
        // The snap copies the result into the fields and the Saved values and marks the areas
        // changed and moved. Updating is false again once it returns.
        e.SnapSelectedArea();
        QCOMPARE(bench->box(1), snapped);
        QCOMPARE(e.value(AreaControl::X), snapped.left());
        QCOMPARE(e.value(AreaControl::W), snapped.width());
        QCOMPARE(e.value(AreaControl::Y), snapped.top());
        QCOMPARE(e.value(AreaControl::H), snapped.height());
        QCOMPARE(e.SavedAreaW, snapped.width());
        QVERIFY(bench->edits.AreasChanged);
        QVERIFY(bench->edits.AreaMoved);
        QVERIFY(!bench->edits.Updating);
    }

    void nothingChangesWhileUpdating()
    {
        AreaEditor &e = *bench->editor;
        e.load(0);
        {
            // UpdatingScope sets Updating for its lifetime. While it is set, neither the name
            // change nor the snap reaches the rows or the change flags.
            const UpdatingScope updating(bench->edits);
            e.setName("Start");
            e.area_change(AreaControl::Name);
            e.SnapSelectedArea();
        }
        QCOMPARE(bench->rows.Names[0], QString("Ok"));
        QVERIFY(!bench->edits.AreasChanged);
        QVERIFY(!bench->edits.Updating);
    }

    // A font the project no longer has shows as the kit's own but stays
    // stored until the Font field itself is changed.
    void unknownFontIsKeptUntilTheFontFieldChanges()
    {
        // Not one of the two font names the editor is given.
        bench->rows.AreaFonts[1] = "Comic (9x9)";
        AreaEditor &e = *bench->editor;
        e.load(1);
        QCOMPARE(e.fontIndex(), 0);
        e.setName("Caption");
        // Changes to other fields write the row without replacing its stored font.
        e.area_change(AreaControl::Name);
        e.setColor(AreaControl::FGColor, 0x0000FF);
        e.area_change(AreaControl::FGColor);
        QCOMPARE(bench->rows.AreaFonts[1], QString("Comic (9x9)"));
        QCOMPARE(bench->rows.AreaFGColors[1], 0x0000FF);
        e.setFontIndex(1);
        // Only a change of the Font field writes the chosen item's name.
        e.area_change(AreaControl::Font);
        QCOMPARE(bench->rows.AreaFonts[1], QString("Arial (8x13)"));
    }

    void nameChangeRecordsTheOldNameOnce()
    {
        AreaEditor &e = *bench->editor;
        // Made before load, so it counts signals from the load and both name changes together.
        QSignalSpy rowChanged(&e, &AreaEditor::rowChanged);
        e.load(0);
        e.setName("S");
        // The first change records the row's name as it was, Ok, and the second change leaves that
        // record alone.
        e.area_change(AreaControl::Name);
        e.setName("Start");
        e.area_change(AreaControl::Name);
        QCOMPARE(bench->images.OldAreaName, QString("Ok"));
        QCOMPARE(bench->images.RenamedArea, 0);
        QVERIFY(e.RenameStarted);
        QCOMPARE(bench->rows.Names[0], QString("Start"));
        QCOMPARE(e.enumText(), QString("PANEL_AREA_START"));
        QCOMPARE(rowChanged.count(), 2);
    }

    // The commit keeps the section's place and renames the actions of both
    // instances; the record is used up.
    void commitWritesTheRenamedArea()
    {
        AreaEditor &e = *bench->editor;
        e.load(0);
        e.setName("Start");
        e.area_change(AreaControl::Name);
        // Writes the rename to the image file and to each listed window file, then drops the
        // rename record and the changed flag.
        e.SaveAreaEdits();
        const QString img = m_folder + "Panel.img";
        // Start takes Ok's place in the section order and is not appended at the end.
        QCOMPARE(IniFile(img).readSections(), (QStringList{"Image", "areas", "Start", "Label"}));
        const IniFile win(m_folder + "Main.win");
        const QStringList sections = win.readSections();
        // After the window's first three sections come the action sections, renamed in both
        // instances and kept in their order.
        QCOMPARE(sections.mid(3), (QStringList{"Panel/Start", "Panel/Label", "Panel_1/Start", "Panel_1/Label"}));
        QCOMPARE(win.readString("Panel/Start", "name"), QString("Start"));
        QCOMPARE(win.readString("Panel/Start", "window"), QString("Main"));
        QCOMPARE(bench->images.RenamedArea, -1);
        QVERIFY(!e.RenameStarted);
        QVERIFY(!bench->edits.AreasChanged);
    }

    void refusedNameComesBackWithAMessage()
    {
        // Takes the message box that the refused name raises, so the test can count it.
        ScriptedDialogs answers;
        AreaEditor &e = *bench->editor;
        e.load(0);
        // label differs from the other area, Label, only in case, and AreaNameProblem refuses
        // that.
        e.setName("label");
        e.area_change(AreaControl::Name);
        // The failed check shows one message, restores Ok in the row and the field, and drops the
        // rename record.
        QVERIFY(!e.CheckAreaName());
        QCOMPARE(answers.messages.size(), 1);
        QCOMPARE(bench->rows.Names[0], QString("Ok"));
        QCOMPARE(e.name(), QString("Ok"));
        QCOMPARE(bench->images.RenamedArea, -1);
        QVERIFY(e.CheckAreaName());   // nothing pending any more
    }

    // Pending edits are written while an image is open, whether or not a
    // row is still shown; a window's rows never reach an image file.
    void commitNeedsAnOpenImageOnly()
    {
        AreaEditor &e = *bench->editor;
        e.load(1);
        bench->type(AreaControl::W, 30);
        e.ApplyBtnClick();
        // Even with no row shown, the applied width is written by the commit that follows.
        e.unload();
        e.SaveAreaEdits();
        QCOMPARE(IniFile(m_folder + "Panel.img").readInteger("Label", "w", 0), 30);

        // A change made with the image about to close: the box and the flag are set by hand.
        bench->boxes.setRect(1, QRect(16, 8, 40, 16));
        bench->edits.AreasChanged = true;
        e.setImageOpen(false);
        // Writes nothing while no image is open, yet still clears AreasChanged.
        e.SaveAreaEdits();
        QCOMPARE(IniFile(m_folder + "Panel.img").readInteger("Label", "w", 0), 30);
        QVERIFY(!bench->edits.AreasChanged);
    }

private:
    // Lives as long as the test object, while init and cleanup make and remove the project folder
    // inside it.
    QTemporaryDir m_dir;
    QString m_folder;
    std::unique_ptr<Bench> bench;
};

// Runs the tests with a core application and no widgets.
QTEST_GUILESS_MAIN(TestEditorAreaEditor)
#include "tst_editor_areaeditor.moc"
