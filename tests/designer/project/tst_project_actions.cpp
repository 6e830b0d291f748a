/*
 * Tests how WindowList and the action helpers read, write, rename and list the action sections
 * stored in window files. Before each test, init writes the sample project into a fresh folder and
 * loads its windows, and cleanup deletes that folder, so every test starts from the same Main and
 * Settings files. Reads name a window either by its position in the list or as the window opened
 * with OpenWindow. Saving by row uses the action rows of the opened window. Several tests rewrite
 * a file behind the list's back with IniFile or WriteWindow, and later reads see the change, so
 * the readers go to the file each time.
 */
#include "Actions.h"
#include "FixtureProjects.h"
#include "IniFile.h"
#include "WindowList.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace pw;
using namespace pw::test;

class TestProjectActions : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_folder = m_dir.path() + QStringLiteral("/proj/");
        QDir().mkpath(m_folder);
        WriteSampleProject(m_folder);
        // Assigning a fresh WindowList drops anything the previous test left in it before the
        // windows are loaded again.
        m_list = WindowList();
        m_list.LoadWindows(m_folder);
    }
    void cleanup() { QDir(m_folder).removeRecursively(); }

    void missingSectionReadsDefaults()
    {
        const QString s = QStringLiteral("Logo/Nowhere");
        // A section absent from the file gives these defaults: kind 0, "None" for names, 0 for
        // coordinates and empty text for char and user.
        QCOMPARE(m_list.ReadActionKind(0, s), 0);
        QCOMPARE(m_list.ReadActionWindow(0, s), QStringLiteral("None"));
        QCOMPARE(m_list.ReadActionImage(0, s), QStringLiteral("None"));
        QCOMPARE(m_list.ReadActionArea(0, s), QStringLiteral("None"));
        QCOMPARE(m_list.ReadActionX(0, s), 0);
        QCOMPARE(m_list.ReadActionY(0, s), 0);
        QCOMPARE(m_list.ReadActionChar(0, s), QString());
        QCOMPARE(m_list.ReadActionUser(0, s), QString());
        // A window position past the list, such as 5, or a negative one, -1, gives the same
        // defaults instead of failing.
        QCOMPARE(m_list.ReadActionImage(5, QStringLiteral("Logo/Ok")), QStringLiteral("None"));
        QCOMPARE(m_list.ReadActionKind(-1, QStringLiteral("Logo/Ok")), 0);
        // The Cur readers act on the window opened here; with no name key they return the section
        // name itself, and the char row is -1.
        QVERIFY(m_list.OpenWindow(1));
        QCOMPARE(m_list.ReadCurActionName(s), s);
        QCOMPARE(m_list.ReadCurActionCharRow(s), -1);
        // Logo/Ok belongs to Main, whose sample action opens Settings.
        QCOMPARE(m_list.ReadCurActionWindow(QStringLiteral("Logo/Ok")), QStringLiteral("Settings"));
    }

    // A section read in one go keeps the key readers' rules: names match
    // without regard to case, the first line of a name decides (one without
    // "=" gives the default), quotes go, junk numbers give the default.
    void actionSectionReadInOneGo()
    {
        const QString path = m_folder + QStringLiteral("rules.win");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file holds KIND and kind, a bare "window" line before "window=W", a quoted and
        // padded image, a non-number x, a hexadecimal y, a char beyond 127 and a commented-out
        // user.
        file.write("[Pad/Key]\r\nKIND=4\r\nkind=5\r\nwindow\r\nwindow=W\r\nimage = \"Pic\" \r\n"
                   "x=junk\r\ny=0x10\r\nchar=200\r\n;user=hidden\r\n");
        file.close();
        const IniFile ini(path);
        // Worked: the first kind line wins, giving 4; the bare window line gives "None"; quotes
        // and spaces go, giving Pic; junk gives x 0; 0x10 gives y 16; 200 is out of range, so the
        // char code is -1; the ";" line is not a key, so user is empty. The name falls back to the
        // section text as passed, in lower case.
        const ActionInfo a = ReadActionOf(ini, QStringLiteral("pad/key"));
        QCOMPARE(a.name, QStringLiteral("pad/key"));
        QCOMPARE(a.kind, 4);
        QCOMPARE(a.window, QStringLiteral("None"));
        QCOMPARE(a.image, QStringLiteral("Pic"));
        QCOMPARE(a.x, 0);
        QCOMPARE(a.y, 16);
        QCOMPARE(a.area, QStringLiteral("None"));
        QCOMPARE(a.charCode, -1);
        QCOMPARE(a.user, QString());
        // Reading by path must give the same values as reading through an open IniFile.
        const ActionInfo byPath = ReadActionOf(path, QStringLiteral("Pad/Key"));
        QCOMPARE(byPath.kind, a.kind);
        QCOMPARE(byPath.image, a.image);
        QCOMPARE(byPath.y, a.y);
    }

    void charTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        // Each row stores a number as text and expects the shown text and the opened window's char
        // row: 1 and 26 show as Ctrl-A and Ctrl-Z, 0, 27 and 32 as escapes, others as the
        // character itself; codes outside 0 to 127 or non-numbers show nothing with row -1.
        QTest::newRow("small a, not A") << "97" << "a" << 97;
        QTest::newRow("Ctrl-A") << "1" << "Ctrl-A" << 1;
        QTest::newRow("Ctrl-Z") << "26" << "Ctrl-Z" << 26;
        QTest::newRow("escape") << "27" << "\\x1B" << 27;
        QTest::newRow("blank") << "32" << "\\x20" << 32;
        QTest::newRow("nul") << "0" << "\\x00" << 0;
        QTest::newRow("bang") << "33" << "!" << 33;
        QTest::newRow("del") << "127" << QString(QChar(127)) << 127;
        QTest::newRow("none") << "-1" << "" << -1;
        QTest::newRow("beyond 127") << "200" << "" << -1;
        QTest::newRow("below -1") << "-3" << "" << -1;
        QTest::newRow("junk") << "x" << "" << -1;
    }
    void charTexts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QFETCH(int, row);
        IniFile(m_list.WindowFiles[0]).writeString(QStringLiteral("Knob/Text"), QStringLiteral("char"), stored);
        QCOMPARE(m_list.ReadActionChar(0, QStringLiteral("Knob/Text")), text);
        QVERIFY(m_list.OpenWindow(1));
        QCOMPARE(m_list.ReadCurActionCharRow(QStringLiteral("Knob/Text")), row);
        // The char list has 128 entries, and in each valid row here the row equals the stored
        // code.
        QCOMPARE(ActionCharList().size(), 128);
    }

    void saveActionWritesOnlyTheKindsKeys()
    {
        QVERIFY(m_list.OpenWindow(1));
        const QString path = m_list.WindowFiles[0];
        ActionEdit edit;
        edit.name = QStringLiteral("Go");
        edit.kind = ActionAddImage;
        edit.image = QStringLiteral("Badge");
        edit.x = 12;
        edit.y = 34;
        edit.window = QStringLiteral("Ignored");
        edit.user = QStringLiteral("beep");
        // Row 0 of Main's actions is Logo/Ok, the first section the sample writes.
        m_list.SaveAction(0, edit);   // Logo/Ok, kind 1 with window Settings
        ActionInfo a = m_list.ReadCurAction(QStringLiteral("Logo/Ok"));
        QCOMPARE(a.name, QStringLiteral("Go"));
        // ActionAddImage is stored as kind 4; its image, x and y are written along with name and
        // user, but the edit's window is not, so the old Settings stays.
        QCOMPARE(a.kind, 4);
        QCOMPARE(a.image, QStringLiteral("Badge"));
        QCOMPARE(a.x, 12);
        QCOMPARE(a.window, QStringLiteral("Settings"));   // kept from before
        QCOMPARE(a.user, QStringLiteral("beep"));

        // Back to None: the image keys stay in the file.
        edit.kind = ActionNone;
        m_list.SaveAction(0, edit);
        // Saving with kind None writes the kind but removes no keys, so the image from the
        // previous save can still be read.
        QCOMPARE(m_list.ReadActionKind(0, QStringLiteral("Logo/Ok")), 0);
        QCOMPARE(m_list.ReadActionImage(0, QStringLiteral("Logo/Ok")), QStringLiteral("Badge"));

        // A row past the list does nothing.
        const QByteArray before = ReadTextFile(path).toLatin1();
        // Row 9 is past Main's three actions, so the file must stay byte for byte the same.
        m_list.SaveAction(9, edit);
        QCOMPARE(ReadTextFile(path).toLatin1(), before);
    }

    void unknownKindIsKept()
    {
        IniFile(m_list.WindowFiles[0]).writeString(QStringLiteral("Logo/Label"), QStringLiteral("kind"), QStringLiteral("12"));
        QCOMPARE(m_list.ReadActionKind(0, QStringLiteral("Logo/Label")), 12);
        QVERIFY(m_list.OpenWindow(1));
        ActionEdit edit;
        edit.name = QStringLiteral("Renamed");
        // A kind of -1 in the edit leaves the stored kind alone, so kind 12, unknown to the list,
        // survives while the new name is saved.
        edit.kind = -1;   // the kind list could not show kind 12
        m_list.SaveAction(1, edit);
        QCOMPARE(m_list.ReadActionKind(0, QStringLiteral("Logo/Label")), 12);
        QCOMPARE(m_list.ReadCurActionName(QStringLiteral("Logo/Label")), QStringLiteral("Renamed"));
    }

    // Two windows show Knob twice each: four sections, existing keys kept.
    void addAreaActionsWritesEveryInstance()
    {
        // Main is rewritten with Knob and Knob_1 and an existing Knob/New section of kind 6 whose
        // other keys are filled.
        WriteWindow(m_folder, {QStringLiteral("Main"), 0, {{QStringLiteral("Knob"), QStringLiteral("Knob"), 5, 0},
                                {QStringLiteral("Knob_1"), QStringLiteral("Knob"), 5, 1}}, ActionText(QStringLiteral("Knob/New"), 6,
                                          QStringLiteral("window=W\nimage=I\narea=Knob_1/Text\nchar=65\nuser=f\n"))});
        m_list.LoadWindows(m_folder);
        // Worked: Main and Settings each show Knob twice, so four sections ending in /New are
        // expected.
        m_list.AddAreaActions(QStringLiteral("Knob"), QStringLiteral("New"));
        int sections = 0;
        for (int pos = 0; pos < m_list.Count(); ++pos)
            for (const QString &s : m_list.GetActionSections(pos))
                if (s.endsWith(QStringLiteral("/New")))
                    ++sections;
        QCOMPARE(sections, 4);
        const ActionInfo kept = ReadActionOf(m_list.WindowFiles[0], QStringLiteral("Knob/New"));
        // In the existing section the kind drops to 0 and user is cleared, while window, image,
        // area and char keep their values.
        QCOMPARE(kept.kind, 0);
        QCOMPARE(kept.user, QString());
        QCOMPARE(kept.window, QStringLiteral("W"));
        QCOMPARE(kept.image, QStringLiteral("I"));
        QCOMPARE(kept.area, QStringLiteral("Knob_1/Text"));
        QCOMPARE(kept.charCode, 65);
    }

    void renameWindowInActionsTouchesOnlyWindowKeys()
    {
        IniFile main(m_list.WindowFiles[0]);
        main.writeString(QStringLiteral("Logo/Label"), QStringLiteral("image"), QStringLiteral("Settings"));
        main.writeString(QStringLiteral("Knob/Text"), QStringLiteral("window"), QStringLiteral("settings"));
        // Only window keys equal to the old name, with the same case, change; an image key with
        // that text and the window key "settings" stay.
        m_list.RenameWindowInActions(QStringLiteral("Settings"), QStringLiteral("Setup"));
        QCOMPARE(m_list.ReadActionWindow(0, QStringLiteral("Logo/Ok")), QStringLiteral("Setup"));
        QCOMPARE(m_list.ReadActionImage(0, QStringLiteral("Logo/Label")), QStringLiteral("Settings"));
        QCOMPARE(m_list.ReadActionWindow(0, QStringLiteral("Knob/Text")), QStringLiteral("settings"));

        const QByteArray before = ReadTextFile(m_list.WindowFiles[1]).toLatin1();
        // An empty old name must change nothing in any file.
        m_list.RenameWindowInActions(QString(), QStringLiteral("X"));
        QCOMPARE(ReadTextFile(m_list.WindowFiles[1]).toLatin1(), before);
    }

    void sortedActionSections_data()
    {
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("none") << QStringList{} << QStringList{};
        // Sorting ignores case and puts "/" before "_", so Btn/... comes ahead of Btn_1/...;
        // GetActionSections keeps the file order.
        QTest::newRow("case ignored") << QStringList{"b/x", "A/y", "a/Z"} << QStringList{"A/y", "a/Z", "b/x"};
        QTest::newRow("slash before underscore") << QStringList{"Btn_1/Ok", "Btn/Ok", "Btn/Cancel"}
                                                 << QStringList{"Btn/Cancel", "Btn/Ok", "Btn_1/Ok"};
    }
    void sortedActionSections()
    {
        QFETCH(QStringList, sections);
        QFETCH(QStringList, sorted);
        QString actions;
        for (const QString &s : sections)
            actions += QStringLiteral("[%1]\nkind=0\n").arg(s);
        WriteWindow(m_folder, {QStringLiteral("Main"), 0, {}, actions});
        QCOMPARE(m_list.GetActionSections(0), sections.isEmpty() ? QStringList() : QStringList(sections));
        QCOMPARE(m_list.GetSortedActionSections(0), sorted);
        // A window position past the list gives an empty list.
        QCOMPARE(m_list.GetSortedActionSections(4), QStringList());
    }

    // OKButton/Press belongs to OKButton whichever instance comes first.
    void sectionBelongsToTheInstanceBeforeItsSlash()
    {
        WriteWindow(m_folder, {QStringLiteral("Main"), 0, {{QStringLiteral("Button"), QStringLiteral("Button"), 3, 10},
                                {QStringLiteral("OKButton"), QStringLiteral("OK"), 4, 11}}});
        // The text before the slash must match an instance name whole, so OKButton/Press finds
        // OKButton (image 4, ID 11), not Button, whose name OKButton ends with and which comes
        // first in the list.
        QCOMPARE(m_list.ReadActionImageIndex(0, QStringLiteral("OKButton/Press")), 4);
        QCOMPARE(m_list.ReadActionInstanceId(0, QStringLiteral("OKButton/Press")), 11);
        QCOMPARE(m_list.ReadActionInstanceId(0, QStringLiteral("Button/Press")), 10);
        // An unknown instance gives -1, and so does a window position past the list.
        QCOMPARE(m_list.ReadActionInstanceId(0, QStringLiteral("Gone/Press")), -1);
        QCOMPARE(m_list.ReadActionImageIndex(3, QStringLiteral("Button/Press")), -1);
    }

private:
    // One temporary folder per test object; init makes proj/ in it before each test and cleanup
    // removes it.
    QTemporaryDir m_dir;
    QString m_folder;
    WindowList m_list;
};

QTEST_GUILESS_MAIN(TestProjectActions)
#include "tst_project_actions.moc"
