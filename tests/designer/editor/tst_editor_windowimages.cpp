// The Window Images panel's state and rules without a window: the selected
// instance's X/Y with the arrows, leaving a field, Apply and Cancel, the
// rounding after a drag, the area boxes following their instance, the
// window's own properties and what is written back.
#include "BoxModel.h"
#include "FixtureProjects.h"
#include "IniFile.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"
#include "WindowImagesEditor.h"
#include "WindowList.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace pw;
using namespace pw::test;

namespace {

// Image Knob (40 x 20: areas A at 2,2 and B at 10,4) placed three times in
// window Main: Knob at 10,10, Knob_1 at 100,50, Knob_2 at 0,100.
void WriteKnobProject(const QString &folder)
{
    // The folder has to exist before the files are written.
    QDir().mkpath(folder);
    // Knob is 40 x 20, and an instance at x,y puts area A at x+2,y+2 and area B at x+10,y+4.
    WriteImage(folder, FixtureImage("Knob", 0, {40, 20}, {{"A", 0, 2, 2, 8, 8}, {"B", 1, 10, 4, 20, 10}}));
    // The fourth value of each instance is its number, which instanceId shows as "1" for Knob_1.
    WriteWindow(folder, FixtureWindow("Main", 0,
                                      {{"Knob", "Knob", 0, 0, 10, 10}, {"Knob_1", "Knob", 0, 1, 100, 50},
                                       {"Knob_2", "Knob", 0, 2, 0, 100}}));
}

// What the main window holds for the open window, with the editor over it:
// the boxes as the canvas gets them, picture then areas per instance.
struct Bench {
    explicit Bench(const QString &folder)
    {
        windows.LoadWindows(folder);
        const std::optional<OpenedWindow> window = windows.OpenWindow(1);
        // Each instance adds its picture box and then its own action boxes, picked by the instance
        // number in their tags. That puts Knob at box 0, Knob_1 at 3 and Knob_2 at 6.
        for (const WindowInstanceView &view : window->instances) {
            boxes.addPicture(view.instance.rect, view.tag, view.picture);
            for (const ActionRow &row : window->actionRows)
                if (InstanceOfTag(row.boxTag) == view.instance.number)
                    boxes.addBox(row.area.rect, row.boxTag);
        }
        // Declared after the lists it is given, so it is destroyed before them.
        editor = std::make_unique<WindowImagesEditor>(edits, boxes, windows);
        // Read on each call, so the editor sees any change a test makes to grid.
        editor->grid = [this] { return grid; };
        editor->showWindow(*window);
    }
    // n counts instances from 1, as load does, and FindInstanceObject maps it to the picture box.
    QRect instanceBox(int n) const { return boxes.box(editor->FindInstanceObject(n)).rect; }
    // The area boxes follow their instance's picture in the image's area order, so area 0 is A and
    // area 1 is B.
    QRect areaBox(int n, int area) const { return boxes.box(editor->FindInstanceObject(n) + 1 + area).rect; }
    void type(InstanceField field, int value)
    {
        // The value alone marks nothing, while SpinEditChanged marks the field as a keystroke
        // would.
        editor->setValue(field, value);
        editor->SpinEditChanged(field);
    }

    WindowList windows;
    PendingEdits edits;
    BoxModel boxes;
    // Step 8 with both axes snapping, for every test in this file.
    GridSnap grid{8, true, true};
    std::unique_ptr<WindowImagesEditor> editor;
};

} // namespace

class TestEditorWindowImages : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_folder = m_dir.path() + "/proj/";
        WriteKnobProject(m_folder);
        bench = std::make_unique<Bench>(m_folder);
    }
    void cleanup()
    {
        bench.reset();
        QDir(m_folder).removeRecursively();
    }

    void showingTheWindowListsItsInstances()
    {
        WindowImagesEditor &e = *bench->editor;
        QVERIFY(e.windowShown());
        QCOMPARE(e.instanceNames(), (QStringList{"Knob", "Knob_1", "Knob_2"}));
        QCOMPARE(e.rows()[1].image, QString("Knob"));
        // The window enum is WINDOW_ followed by the window name in capitals.
        QCOMPARE(e.windowEnum(), QString("WINDOW_MAIN"));
        QVERIFY(!e.instanceShown());
        // Knob_1's picture is box 3, after Knob and its two areas. There is no fourth instance, so
        // asking for one gives -1.
        QCOMPARE(e.FindInstanceObject(2), 3);
        QCOMPARE(e.FindInstanceObject(4), -1);
    }

    void loadShowsTheInstanceUnmarked()
    {
        WindowImagesEditor &e = *bench->editor;
        // load counts instance rows from 1 while SavedInstanceRow counts from 0, so load(2) shows
        // Knob_1 and saves row 1.
        e.load(2);
        QCOMPARE(e.instanceName(), QString("Knob_1"));
        QCOMPARE(e.instanceId(), QString("1"));
        // The enum joins the window and instance names in capitals.
        QCOMPARE(e.instanceEnum(), QString("IMG_ID_MAIN_KNOB_1"));
        QCOMPARE(e.value(InstanceField::X), 100);
        QCOMPARE(e.value(InstanceField::Y), 50);
        QCOMPARE(e.SavedInstanceRow, 1);
        QCOMPARE(e.SavedInstanceY, 50);
        QVERIFY(!e.isMarked(InstanceField::X));
        QVERIFY(!e.applyEnabled());

        e.unload();
        QVERIFY(!e.instanceShown());
        QCOMPARE(e.instanceName(), QString());
        QCOMPARE(e.value(InstanceField::X), 0);
    }

    // Snapping X, step 8: the arrow's step and then the rounding; the box
    // follows, its areas only at Apply.
    void arrowsStepAndRound_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("16 to 24") << 16 << 24;
        // 13 + 8 = 21 rounds up to 24.
        QTest::newRow("13 to 24") << 13 << 24;
        // 11 + 8 = 19 has remainder 3, so it rounds down to 16.
        QTest::newRow("11 to 16") << 11 << 16;
    }
    void arrowsStepAndRound()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        WindowImagesEditor &e = *bench->editor;
        e.load(1);
        bench->type(InstanceField::X, before);
        // The arrow's own step arrives as a second typed value before the click.
        bench->type(InstanceField::X, before + bench->grid.step);   // the arrow's step
        e.ImageUpDownClick(InstanceField::X);
        QCOMPARE(e.value(InstanceField::X), after);
        QVERIFY(e.isMarked(InstanceField::X));
        QCOMPARE(bench->instanceBox(1), QRect(after, 10, 40, 20));
        // Area A stays at 10+2,10+2, since the arrows move only the picture box.
        QCOMPARE(bench->areaBox(1, 0).topLeft(), QPoint(12, 12));
        QVERIFY(!bench->edits.WindowChanged);
    }

    void leavingAFieldRoundsAndMovesOnlyTheBox()
    {
        WindowImagesEditor &e = *bench->editor;
        e.load(1);
        // 13 rounds up to 16 on leaving the field.
        bench->type(InstanceField::Y, 13);
        e.ImageSpinExit(InstanceField::Y);
        QCOMPARE(e.value(InstanceField::Y), 16);
        QVERIFY(e.isMarked(InstanceField::Y));
        QCOMPARE(bench->instanceBox(1).topLeft(), QPoint(10, 16));
        // Area B stays at 10+10,10+4, since only the picture moves.
        QCOMPARE(bench->areaBox(1, 1).topLeft(), QPoint(20, 14));
        QVERIFY(!bench->edits.WindowChanged);

        // While the program itself moves the focus, leaving is no edit.
        bench->type(InstanceField::Y, 21);
        bench->edits.Updating = true;
        e.ImageSpinExit(InstanceField::Y);
        // The box keeps 16 even though 21 is typed.
        QCOMPARE(bench->instanceBox(1).top(), 16);
    }

    // Both fields rounded, black, the areas follow, the window is marked
    // changed but not written.
    void applyMovesTheInstanceAndItsAreas()
    {
        WindowImagesEditor &e = *bench->editor;
        const QByteArray before = TestFolders::readFile(m_folder + "Main.win");
        e.load(2);
        // 13 rounds to 16, and 30, with remainder 6, rounds to 32.
        bench->type(InstanceField::X, 13);
        bench->type(InstanceField::Y, 30);
        // Returns true since the place changed. It rounds both fields, moves the picture and its
        // areas, copies the Saved values and clears the marks.
        QVERIFY(e.ApplyBtn2Click());
        QCOMPARE(e.value(InstanceField::X), 16);
        QCOMPARE(e.value(InstanceField::Y), 32);
        QCOMPARE(bench->instanceBox(2), QRect(16, 32, 40, 20));
        // The areas follow: A to 16+2,32+2 and B to 16+10,32+4.
        QCOMPARE(bench->areaBox(2, 0).topLeft(), QPoint(18, 34));
        QCOMPARE(bench->areaBox(2, 1).topLeft(), QPoint(26, 36));
        QCOMPARE(e.SavedInstanceX, 16);
        QVERIFY(!e.isMarked(InstanceField::X));
        QVERIFY(!e.isMarked(InstanceField::Y));
        QVERIFY(!e.applyEnabled());
        QVERIFY(bench->edits.WindowChanged);
        QVERIFY(!bench->edits.Updating);
        // Apply only marks the window changed, and the file stays byte for byte as it was.
        QCOMPARE(TestFolders::readFile(m_folder + "Main.win"), before);
    }

    void applyWithNothingChangedOnlyDisablesApply()
    {
        WindowImagesEditor &e = *bench->editor;
        e.load(2);
        // 100 is Knob_1's saved X, so the typed value changes nothing.
        bench->type(InstanceField::X, 100);
        // Returns false and leaves WindowChanged unset, though Apply is still disabled.
        QVERIFY(!e.ApplyBtn2Click());
        QVERIFY(!e.applyEnabled());
        QVERIFY(!bench->edits.WindowChanged);
    }

    void cancelPutsTheSavedPlaceBack()
    {
        WindowImagesEditor &e = *bench->editor;
        e.load(2);
        bench->type(InstanceField::X, 40);
        e.ImageSpinExit(InstanceField::X);
        QCOMPARE(bench->instanceBox(2).left(), 40);
        e.CancelBtn2Click();
        QCOMPARE(e.value(InstanceField::X), 100);
        QCOMPARE(bench->instanceBox(2).topLeft(), QPoint(100, 50));
        QVERIFY(!e.isMarked(InstanceField::X));
        QVERIFY(!e.applyEnabled());
    }

    // X typed: the same row again changes nothing; another row puts the
    // instance back first.
    void leavingTheRowDropsUnappliedValues()
    {
        WindowImagesEditor &e = *bench->editor;
        e.load(2);
        bench->type(InstanceField::X, 40);
        e.ImageSpinExit(InstanceField::X);
        // leaveRow counts from 0, so row 1 is Knob_1 itself: it returns false and the typed X
        // stays.
        QVERIFY(!e.leaveRow(1));
        QCOMPARE(e.value(InstanceField::X), 40);
        QVERIFY(e.isMarked(InstanceField::X));
        // Another row returns true and sends the picture back to its saved X of 100.
        QVERIFY(e.leaveRow(0));
        QCOMPARE(bench->instanceBox(2).left(), 100);
        // Still true, so leaveRow did not make row 0 the shown one.
        QVERIFY(e.leaveRow(0));
    }

    // Only an axis the drag changed is rounded, even when the other is off
    // the grid; the areas follow and the window is marked changed.
    void snapAfterADrag_data()
    {
        QTest::addColumn<QPoint>("draggedTo");
        QTest::addColumn<QPoint>("snapped");
        // Y 50 is off the grid, but the drag kept it, so only X rounds, from 21 to 24.
        QTest::newRow("x changed") << QPoint(21, 50) << QPoint(24, 50);
        // Both changed, so 21 goes to 24 and 43 goes to 40.
        QTest::newRow("both changed") << QPoint(21, 43) << QPoint(24, 40);
        QTest::newRow("on the grid") << QPoint(24, 50) << QPoint(24, 50);
    }
    void snapAfterADrag()
    {
        QFETCH(QPoint, draggedTo);
        QFETCH(QPoint, snapped);
        WindowImagesEditor &e = *bench->editor;
        e.load(2);
        // Knob_1's picture box is moved directly, as a drag on the canvas would move it.
        const int box = e.FindInstanceObject(2);
        bench->boxes.setRect(box, QRect(draggedTo, QSize(40, 20)));
        e.SnapSelectedInstance();
        QCOMPARE(bench->instanceBox(2).topLeft(), snapped);
        QCOMPARE(e.value(InstanceField::X), snapped.x());
        QCOMPARE(e.SavedInstanceY, snapped.y());
        // B follows at the snapped place plus 10,4.
        QCOMPARE(bench->areaBox(2, 1).topLeft(), snapped + QPoint(10, 4));
        QVERIFY(bench->edits.WindowChanged);
        QVERIFY(bench->edits.InstanceMoved);
    }

    void savingWritesPlacesFunctionAndIncludes()
    {
        WindowImagesEditor &e = *bench->editor;
        const QString other = m_dir.path() + "/src/";
        QDir().mkpath(other);
        TestFolders::writeFile(other + "keys.h", "#define KEYS 1\n");
        e.load(1);
        bench->type(InstanceField::X, 48);
        e.ApplyBtn2Click();
        e.ipChange("drawMain");
        // The header is copied into the project folder and listed by its file name only.
        e.AddIncludeFile(other + "keys.h");
        QCOMPARE(e.includeFiles(), QStringList{"keys.h"});
        QVERIFY(e.deleteIncludeEnabled());
        QCOMPARE(TestFolders::readFile(m_folder + "keys.h"), QByteArray("#define KEYS 1\n"));
        // Writes the instance places under images with keys counted from 1, the function name as
        // Display, and the include list.
        e.SaveWindow();

        const IniFile win(m_folder + "Main.win");
        QCOMPARE(win.readInteger("images", "x1", -1), 48);
        // Knob_1 was not touched, so it keeps 100.
        QCOMPARE(win.readInteger("images", "x2", -1), 100);
        QCOMPARE(win.readString("images", "name3"), QString("Knob_2"));
        QCOMPARE(win.readString("Window", "Display"), QString("drawMain"));
        QCOMPARE(win.readInteger("Include Files", "count", -1), 1);
        QCOMPARE(win.readString("Include Files", "file1"), QString("keys.h"));

        // The same name in another case is listed already; deleting keeps the file.
        e.AddIncludeFile(other + "KEYS.H");
        QCOMPARE(e.includeFiles(), QStringList{"keys.h"});
        // Removes the only list entry, while the copy in the project folder stays on disk.
        e.DeleteIncludeFile(0);
        QVERIFY(!e.deleteIncludeEnabled());
        QVERIFY(QFileInfo::exists(m_folder + "keys.h"));
    }

    // Once an image has the editor, nothing of the panel reaches the window
    // file: it would lose its instances.
    void nothingIsWrittenWhileNoWindowIsShown()
    {
        WindowImagesEditor &e = *bench->editor;
        const QByteArray before = TestFolders::readFile(m_folder + "Main.win");
        e.ClearWindowPanel();
        QVERIFY(!e.windowShown());
        QVERIFY(e.instanceNames().isEmpty());
        QCOMPARE(e.functionName(), QString());
        // With no window shown, the file stays as it was.
        e.SaveWindow();
        QCOMPARE(TestFolders::readFile(m_folder + "Main.win"), before);
    }

    void functionNameMarksTheWindowOnlyAsAUserEdit()
    {
        WindowImagesEditor &e = *bench->editor;
        // While Updating is set, the function name change does not mark the window changed.
        bench->edits.Updating = true;
        e.ipChange("a");
        QVERIFY(!bench->edits.WindowChanged);
        bench->edits.Updating = false;
        e.ipChange("ab");
        QVERIFY(bench->edits.WindowChanged);
        QCOMPARE(e.functionName(), QString("ab"));
    }

    void clearFirstIsWrittenAtOnce()
    {
        WindowImagesEditor &e = *bench->editor;
        // Set beforehand to show that the checkbox write leaves the section's other keys alone.
        IniFile(m_folder + "Main.win").writeInteger("Window", "Clear Color", 255);
        // Writes Clear First to the file at once.
        e.WindowClearCheckBoxClick(true);
        QVERIFY(e.clearFirst());
        QVERIFY(IniFile(m_folder + "Main.win").readBool("Window", "Clear First", false));
        e.WindowClearCheckBoxClick(false);
        // Unticking writes 0.
        QCOMPARE(IniFile(m_folder + "Main.win").readString("Window", "Clear First"), QString("0"));
        QCOMPARE(IniFile(m_folder + "Main.win").readInteger("Window", "Clear Color", 0), 255);
        // The checkbox writes straight to the file, so the window is not marked changed.
        QVERIFY(!bench->edits.WindowChanged);
    }

    void previewPicturesAreTheInstanceBoxes()
    {
        // One picture per instance, placed at its box and sized like the image.
        const QList<PreviewPicture> pictures = bench->editor->previewPictures();
        QCOMPARE(pictures.size(), 3);
        QCOMPARE(pictures[1].rect, QRect(100, 50, 40, 20));
        QCOMPARE(pictures[2].picture.size(), QSize(40, 20));
    }

    void renamedWindowNamesTheEnums()
    {
        WindowImagesEditor &e = *bench->editor;
        // Row 3 is Knob_2.
        e.load(3);
        // Renaming redoes both the window's enum and the shown instance's.
        e.windowRenamed("Start");
        QCOMPARE(e.windowEnum(), QString("WINDOW_START"));
        QCOMPARE(e.instanceEnum(), QString("IMG_ID_START_KNOB_2"));
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    std::unique_ptr<Bench> bench;
    ScriptedDialogs answers;
};

// Runs with a core application and no widgets.
QTEST_GUILESS_MAIN(TestEditorWindowImages)
#include "tst_editor_windowimages.moc"
