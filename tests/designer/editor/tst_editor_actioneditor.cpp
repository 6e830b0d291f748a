// The Action Properties panel's state and rules without a window: the
// layout per kind, loading an action, X/Y with Apply and Cancel, and what is
// written at the commit.
#include "ActionEditor.h"
#include "FixtureProjects.h"
#include "IniFile.h"
#include "WindowList.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace pw;
using namespace pw::test;

namespace {

// Window Main shows image Knob (areas Press, Text) as Knob and Knob_1; its
// actions: Knob/Press opens window settings (in another case), Knob/Text
// adds image Logo at 5,21 and has no stored name, Knob_1/Press appends
// character 97 to Knob/Text, Knob_1/Text has kind 12.
void WriteActionProject(const QString &folder)
{
    QDir().mkpath(folder);
    WriteImage(folder, FixtureImage("Knob", 0, {40, 20}, {{"Press", 0, 0, 0, 10, 10}, {"Text", 1, 10, 0, 30, 10}}));
    WriteWindow(folder, FixtureWindow("Main", 0, {{"Knob", "Knob", 0, 0, 0, 0}, {"Knob_1", "Knob", 0, 1, 0, 30}},
                                      ActionText("Knob/Press", 1, "window=settings\nuser=beep\n")
                                          + "[Knob/Text]\nkind=4\nimage=Logo\nwindow=Main\nx=5\ny=21\n"
                                          + ActionText("Knob_1/Press", 6, "area=Knob/Text\nchar=97\n")
                                          + ActionText("Knob_1/Text", 12, "window=Main\n")));
}

// These lists are passed to load. Each target list puts "None" at index 0, so Settings shows at
// window index 2.
const QStringList WindowNames{"Main", "Settings"};
const QStringList ImageTitles{"Knob", "Logo"};
const QStringList ActionRows{"Knob/Press", "Knob/Text", "Knob_1/Press", "Knob_1/Text"};

// A WindowList loaded from the folder, with window 1 opened and an ActionEditor over the shared
// PendingEdits. A grid of step 8 is snapped on X but not on Y, as the tests below expect.
struct Bench {
    explicit Bench(const QString &folder)
    {
        windows.LoadWindows(folder);
        windows.OpenWindow(1);
        editor = std::make_unique<ActionEditor>(edits, windows);
        // The callback reads grid at each call, so changing the field changes the snap without
        // rebuilding the editor.
        editor->grid = [this] { return grid; };
    }
    void load(int row) { editor->load(row, WindowNames, ImageTitles, ActionRows); }
    // This acts like typing into a spin box: it sets the value, then runs the change handler.
    void type(ActionControl field, int value)
    {
        editor->setValue(field, value);
        editor->SpinEditChanged(field);
    }

    // windows and edits are declared before editor, so they are constructed before it and
    // destroyed after it.
    WindowList windows;
    PendingEdits edits;
    GridSnap grid{8, true, false};
    std::unique_ptr<ActionEditor> editor;
};

} // namespace

class TestEditorActionEditor : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_folder = m_dir.path() + "/proj/";
        WriteActionProject(m_folder);
        bench = std::make_unique<Bench>(m_folder);
    }
    void cleanup()
    {
        bench.reset();
        // Removing the folder lets the next init write the project from scratch inside the same
        // temporary dir.
        QDir(m_folder).removeRecursively();
    }

    void layoutOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("position");
        QTest::addColumn<bool>("character");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("panel");
        const int none = int(ActionTarget::None), window = int(ActionTarget::Window),
                  image = int(ActionTarget::Image), area = int(ActionTarget::Area);
        // Add Image, the only kind that shows X/Y, has the tallest panel at 211. Append Character
        // adds 28 to both heights for its character row, from 101/153 to 129/181. No row lays out
        // as kind 0.
        QTest::newRow("0 None") << 0 << none << "" << false << false << 76 << 128;
        QTest::newRow("1 New Window") << 1 << window << "Window:" << false << false << 101 << 153;
        QTest::newRow("2 Add Window") << 2 << window << "Window:" << false << false << 101 << 153;
        QTest::newRow("3 Remove Window") << 3 << none << "" << false << false << 101 << 153;
        QTest::newRow("4 Add Image") << 4 << image << "Image:" << true << false << 101 << 211;
        QTest::newRow("5 Remove Image") << 5 << image << "Image:" << false << false << 101 << 153;
        QTest::newRow("6 Append Character") << 6 << area << "Area:" << false << true << 129 << 181;
        QTest::newRow("7 Delete Last Character") << 7 << area << "Area:" << false << false << 101 << 153;
        QTest::newRow("8 Clear Area") << 8 << area << "Area:" << false << false << 101 << 153;
        QTest::newRow("no row") << -1 << none << "" << false << false << 76 << 128;
    }
    void layoutOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(int, target);
        QFETCH(QString, label);
        QFETCH(bool, position);
        QFETCH(bool, character);
        QFETCH(int, upper);
        QFETCH(int, panel);
        const ActionLayout layout = ActionLayoutOf(kind);
        QCOMPARE(int(layout.target), target);
        QCOMPARE(layout.targetLabel, label);
        QCOMPARE(layout.positionShown, position);
        QCOMPARE(layout.charShown, character);
        QCOMPARE(layout.upperHeight, upper);
        QCOMPARE(layout.panelHeight, panel);
    }

    void loadShowsTheStoredAction()
    {
        ActionEditor &e = *bench->editor;
        // The flag is set before load so the test can see load clear it.
        bench->edits.ActionChanged = true;
        bench->load(0);
        QCOMPARE(e.ActionRow, 0);
        QCOMPARE(e.section(), QString("Knob/Press"));
        QCOMPARE(e.name(), QString("Press"));
        QCOMPARE(e.kindRow(), 1);
        QCOMPARE(e.targetItems(ActionTarget::Window), (QStringList{"None", "Main", "Settings"}));
        QCOMPARE(e.targetIndex(ActionTarget::Window), 2);   // "settings" without regard to case
        QCOMPARE(e.targetIndex(ActionTarget::Image), 0);
        // -1 means no character is chosen, as the Open Window kind has none.
        QCOMPARE(e.charRow(), -1);
        QCOMPARE(e.user(), QString("beep"));
        QVERIFY(!bench->edits.ActionChanged);

        // No stored name: the area part of the section; an image that is
        // listed shows whatever its window is.
        bench->load(1);
        QCOMPARE(e.name(), QString("Text"));
        QCOMPARE(e.kindRow(), 4);
        // Index 2 is Logo, after None and Knob; the window index 1 is Main.
        QCOMPARE(e.targetIndex(ActionTarget::Image), 2);
        QCOMPARE(e.targetIndex(ActionTarget::Window), 1);
        QCOMPARE(e.value(ActionControl::X), 5);
        // Y is kept in SavedActionY. X comes straight from the file, so it is not marked.
        QCOMPARE(e.SavedActionY, 21);
        QVERIFY(!e.isMarked(ActionControl::X));
        QVERIFY(e.layout().positionShown);

        bench->load(2);
        QCOMPARE(e.targetItems(ActionTarget::Area).last(), QString("Knob_1/Text"));
        // Area targets are None followed by the action rows, so index 2 is Knob/Text, and 97 is
        // the stored character code.
        QCOMPARE(e.targetIndex(ActionTarget::Area), 2);
        QCOMPARE(e.charRow(), 97);
    }

    void aTargetNoLongerListedShowsNone()
    {
        // "Gone" is not in WindowNames, so load can match no entry.
        IniFile(m_folder + "Main.win").writeString("Knob/Press", "window", "Gone");
        bench->load(0);
        QCOMPARE(bench->editor->targetIndex(ActionTarget::Window), 0);
        // The user change marks the action as changed so that CommitAction writes it. The
        // unmatched window is then written as "None".
        bench->editor->Action_change(ActionControl::User);
        bench->editor->CommitAction();
        QCOMPARE(IniFile(m_folder + "Main.win").readString("Knob/Press", "window"), QString("None"));
    }

    // Only the keys of the chosen kind are written; the others stay.
    void commitWritesTheKindsKeys()
    {
        ActionEditor &e = *bench->editor;
        bench->load(0);
        e.setKindRow(ActionAddImage);
        e.Action_change(ActionControl::Kind);
        QVERIFY(bench->edits.ActionChanged);
        // Index 1 is Knob, because index 0 is None.
        e.setTargetIndex(ActionTarget::Image, 1);
        bench->type(ActionControl::X, 40);   // typed, not applied: written with the action
        e.CommitAction();
        QVERIFY(!bench->edits.ActionChanged);
        const IniFile win(m_folder + "Main.win");
        QCOMPARE(win.readInteger("Knob/Press", "kind", -1), 4);
        QCOMPARE(win.readString("Knob/Press", "image"), QString("Knob"));
        QCOMPARE(win.readInteger("Knob/Press", "x", -1), 40);
        // Y was never typed and the stored action had none, so 0 is written.
        QCOMPARE(win.readInteger("Knob/Press", "y", -1), 0);
        // The window key of the former kind keeps its stored text, including its lower case.
        QCOMPARE(win.readString("Knob/Press", "window"), QString("settings"));
        QCOMPARE(win.readString("Knob/Press", "name"), QString("Press"));
        QCOMPARE(win.readString("Knob/Press", "user"), QString("beep"));
    }

    // A kind the list does not offer shows no row and stays as stored.
    void unknownKindIsKept()
    {
        ActionEditor &e = *bench->editor;
        bench->load(3);
        // Kind 12 has no row, so the panel takes the no-row height of 128.
        QCOMPARE(e.kindRow(), -1);
        QCOMPARE(e.layout().panelHeight, 128);
        e.setUser("later");
        e.Action_change(ActionControl::User);
        e.CommitAction();
        const IniFile win(m_folder + "Main.win");
        QCOMPARE(win.readInteger("Knob_1/Text", "kind", -1), 12);
        QCOMPARE(win.readString("Knob_1/Text", "window"), QString("Main"));
        QCOMPARE(win.readString("Knob_1/Text", "user"), QString("later"));
    }

    // Snapping X, step 8: leaving X at 13 shows 16 in red; Apply turns it
    // black, saves it and marks the action changed.
    void leavingAndApplyingX()
    {
        ActionEditor &e = *bench->editor;
        bench->load(1);
        // Typing enables Apply but does not yet mark the action changed.
        bench->type(ActionControl::X, 13);
        QVERIFY(e.applyEnabled());
        QVERIFY(!bench->edits.ActionChanged);
        // Leaving X snaps 13 to the nearest multiple of 8. 13 is 3 below 16 and 5 above 8, so it
        // becomes 16, shown marked.
        e.ActionSpinExit(ActionControl::X);
        QCOMPARE(e.value(ActionControl::X), 16);
        QVERIFY(e.isMarked(ActionControl::X));
        QVERIFY(!bench->edits.ActionChanged);
        e.ApplyBtn3Click();
        QVERIFY(!e.isMarked(ActionControl::X));
        QVERIFY(!e.applyEnabled());
        QCOMPARE(e.SavedActionX, 16);
        QVERIFY(bench->edits.ActionChanged);

        // Y does not snap: the arrows' step stays.
        bench->type(ActionControl::Y, 22);
        e.ActionUpDownClick(ActionControl::Y);
        QCOMPARE(e.value(ActionControl::Y), 22);
    }

    void cancelRestoresOnlyXAndY()
    {
        ActionEditor &e = *bench->editor;
        bench->load(1);
        e.setKindRow(ActionRemoveImage);
        e.Action_change(ActionControl::Kind);
        bench->type(ActionControl::Y, 90);
        // Cancel puts Y back to the saved 21 and clears the mark and Apply. The kind change and
        // the ActionChanged flag stay.
        e.CancelBtn3Click();
        QCOMPARE(e.value(ActionControl::Y), 21);
        QVERIFY(!e.isMarked(ActionControl::Y));
        QVERIFY(!e.applyEnabled());
        QCOMPARE(e.kindRow(), 5);
        QVERIFY(bench->edits.ActionChanged);
    }

    void unloadShowsNoRow()
    {
        ActionEditor &e = *bench->editor;
        bench->load(1);
        // After unload, there is no row to change, so a later edit leaves ActionChanged false.
        e.unload();
        QCOMPARE(e.ActionRow, -1);
        e.Action_change(ActionControl::User);
        QVERIFY(!bench->edits.ActionChanged);
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    std::unique_ptr<Bench> bench;
};

QTEST_GUILESS_MAIN(TestEditorActionEditor)
#include "tst_editor_actioneditor.moc"
