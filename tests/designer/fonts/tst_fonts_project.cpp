/*
 * Exercises the project's font list against a project.ini in a new temporary folder for each test.
 * Covered here are saving and loading the [Font] section, renumbering after skipped or deleted
 * entries, limits on damaged counts, the delete dialogs and menu items, import refusals, and fonts
 * taken from image text boxes. Each test builds a ProjectFonts, drives it, then reads the file
 * back through IniFile to check the exact keys written. ProjectFonts reaches the temporary folder
 * only through ProjectFolder, so init must run before any save or load, and cleanup clears it
 * before the folder is removed.
 */
#include "FontFixtures.h"
#include "FontCommands.h"
#include "IniFile.h"
#include "Project.h"
#include "ProjectFonts.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace pw;
using pw::test::makeFont;

class ProjectFontsTest : public QObject {
    Q_OBJECT

private:
    // Created in init and deleted in cleanup, so every test function starts with no project.ini.
    QTemporaryDir *m_dir = nullptr;
    // The temporary path with a trailing slash, so file names can be appended directly; for
    // example, iniPath gives <dir>/project.ini.
    QString m_folder;

    QString iniPath() const { return m_folder + QStringLiteral("project.ini"); }
    IniFile ini() const { return IniFile(iniPath()); }
    void writeProjectIni(const QByteArray &text) { test::TestFolders::writeFile(iniPath(), text); }
    // Reads one key of the [Font] section as text; for example, fontKey("Count") gives "3" after
    // three fonts are saved.
    QString fontKey(const char *key) const { return ini().readString(QStringLiteral("Font"), QLatin1String(key)); }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        m_folder = m_dir->path() + u'/';
        // The trailing slash matches how iniPath builds the path, so saves by ProjectFonts land on
        // the file the checks read.
        ProjectFolder = m_folder;
    }
    void cleanup()
    {
        // Cleared before the folder is deleted, so no later step can reach the removed directory
        // through a stale folder.
        ProjectFolder.clear();
        delete m_dir;
    }

    void saveAndLoadKeepOrderAndSpecialCharacters()
    {
        TFontInfo withSpecials = makeFont(QStringLiteral("Liberation Sans"), 12, true);
        withSpecials.HasSpecialCharacters = true;
        withSpecials.AddSpecialCharacter({176, 0, QStringLiteral("DEGREE")});
        withSpecials.AddSpecialCharacter({225, 161, QStringLiteral("GREEK_225")});
        TFontInfo flagOff = makeFont(QStringLiteral("Liberation Mono"), 9, false, true);
        flagOff.AddSpecialCharacter({177, 0, QStringLiteral("PLUSMINUS")});   // not stored: flag is off

        ProjectFonts saved;
        saved.append(makeFont(QStringLiteral("DejaVu Sans"), 8));
        saved.append(withSpecials);
        saved.append(flagOff);
        // An unrelated section is written first to show that saving rewrites [Font] and leaves
        // [Screen] intact.
        writeProjectIni("[Screen]\r\nWidth=320\r\n");
        saved.SaveFonts();

        // Keys come out per font in a fixed order, numbered from 1. SCCount and the SC triples
        // appear only for the font whose flag is on, and their own index starts at 0; for example,
        // SCName2_1 is the second special character of font 2. Booleans are stored as 1 and 0.
        QCOMPARE(ini().readSection(QStringLiteral("Font")),
                 QStringList({"Count",
                              "Name1", "Size1", "Bold1", "Italic1", "SpecialCharacters1",
                              "Name2", "Size2", "Bold2", "Italic2", "SpecialCharacters2", "SCCount2",
                              "SCCharacter2_0", "SCCharSet2_0", "SCName2_0",
                              "SCCharacter2_1", "SCCharSet2_1", "SCName2_1",
                              "Name3", "Size3", "Bold3", "Italic3", "SpecialCharacters3"}));
        QCOMPARE(fontKey("Count"), QStringLiteral("3"));
        QCOMPARE(fontKey("Bold2"), QStringLiteral("1"));
        QCOMPARE(fontKey("Italic2"), QStringLiteral("0"));
        QCOMPARE(ini().readInteger(QStringLiteral("Screen"), QStringLiteral("Width"), 0), 320);

        ProjectFonts loaded;
        loaded.LoadProjectFonts(m_folder);
        QCOMPARE(loaded.count(), 3);
        QCOMPARE(loaded.at(0), saved.at(0));
        QCOMPARE(loaded.at(1), withSpecials);
        // The third font's special characters were dropped on save because its flag was off, so
        // the expected value drops them too before comparing.
        flagOff.SpecialCharacterList.clear();
        QCOMPARE(loaded.at(2), flagOff);
    }

    void unnamedEntriesAreSkippedAndRenumbered()
    {
        // Entry 2 has a size but no name, so it is skipped and entry 3 moves up to position 2.
        // Saving then writes Count=2 and no key numbered 3.
        writeProjectIni("[Font]\r\nCount=3\r\nName1=Liberation Sans\r\nSize1=10\r\n"
                        "Size2=99\r\nName3=Liberation Serif\r\nSize3=14\r\nBold3=1\r\n");
        ProjectFonts fonts;
        fonts.LoadProjectFonts(m_folder);
        QCOMPARE(fonts.count(), 2);
        QCOMPARE(fonts.at(1), makeFont(QStringLiteral("Liberation Serif"), 14, true));

        fonts.SaveFonts();
        QCOMPARE(fontKey("Count"), QStringLiteral("2"));
        QCOMPARE(fontKey("Name2"), QStringLiteral("Liberation Serif"));
        QCOMPARE(fontKey("Size2"), QStringLiteral("14"));
        QVERIFY(!ini().valueExists(QStringLiteral("Font"), QStringLiteral("Name3")));
    }

    void specialCharactersReadOnlyWithFlag()
    {
        // Font 1 lists a special character but its flag is 0, so none are read. Font 2's flag is
        // 7, which counts as on because it is non-zero.
        writeProjectIni("[Font]\r\nCount=2\r\n"
                        "Name1=A\r\nSpecialCharacters1=0\r\nSCCount1=1\r\nSCCharacter1_0=176\r\n"
                        "Name2=B\r\nSpecialCharacters2=7\r\nSCCount2=2\r\nSCCharacter2_0=0x1B0\r\n"
                        "SCCharSet2_0=161\r\nSCName2_0=X\r\nSCCharacter2_1=-1\r\n");
        ProjectFonts fonts;
        fonts.LoadProjectFonts(m_folder);
        QCOMPARE(fonts.count(), 2);
        QVERIFY(!fonts.at(0).HasSpecialCharacters);
        QVERIFY(fonts.at(0).SpecialCharacterList.isEmpty());
        QCOMPARE(fonts.at(1).SpecialCharacterCount(), 2);
        // Codes keep their low eight bits.
        QCOMPARE(fonts.at(1).SpecialCharacterList.at(0), (TSpecialCharacter{0xB0, 161, QStringLiteral("X")}));
        // The code -1 likewise becomes 0xFF. Missing SCCharSet and SCName keys default to 0 and an
        // empty name.
        QCOMPARE(fonts.at(1).SpecialCharacterList.at(1), (TSpecialCharacter{0xFF, 0, QString()}));
    }

    void damagedCountsAreBoundedByTheSection()
    {
        // Both counts are far beyond the keys present. Loading must finish within five seconds and
        // stop at the two named fonts, and the special list runs only to index 2, the highest SC
        // key stored.
        writeProjectIni("[Font]\r\nCount=2000000000\r\nName1=A\r\nName2=B\r\n"
                        "SpecialCharacters2=1\r\nSCCount2=1000000000\r\n"
                        "SCCharacter2_0=176\r\nSCName2_2=LAST\r\n");
        QElapsedTimer timer;
        timer.start();
        ProjectFonts fonts;
        fonts.LoadProjectFonts(m_folder);
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(fonts.count(), 2);
        // A gap inside the stored range keeps its defaults.
        const QList<TSpecialCharacter> expected{{176, 0, {}}, {0, 0, {}}, {0, 0, QStringLiteral("LAST")}};
        QCOMPARE(fonts.at(1).SpecialCharacterList, expected);
    }

    // Each row gives the loader nothing usable: no [Font] section, a count of zero, a negative
    // count, a count that is not a number, or no project.ini at all.
    void loadingEmptiesThePreviousList_data()
    {
        QTest::addColumn<QByteArray>("projectIni");
        QTest::newRow("no section") << QByteArray("[Screen]\r\nWidth=1\r\n");
        QTest::newRow("count zero") << QByteArray("[Font]\r\nCount=0\r\nName1=A\r\n");
        QTest::newRow("count negative") << QByteArray("[Font]\r\nCount=-3\r\nName1=A\r\n");
        QTest::newRow("count junk") << QByteArray("[Font]\r\nCount=many\r\nName1=A\r\n");
        QTest::newRow("no file") << QByteArray();
    }
    void loadingEmptiesThePreviousList()
    {
        QFETCH(QByteArray, projectIni);
        // The no-file row writes nothing, so project.ini never exists for it.
        if (!projectIni.isEmpty())
            writeProjectIni(projectIni);
        ProjectFonts fonts;
        // A font present before loading must be gone afterwards, which shows that a load clears
        // the list even when it finds nothing.
        fonts.append(makeFont(QStringLiteral("Old"), 8));
        fonts.LoadProjectFonts(m_folder);
        QVERIFY(fonts.isEmpty());
    }

    void nothingIsWrittenWithoutAProject()
    {
        // With ProjectFolder empty, the ini path would be the bare relative name project.ini,
        // which resolves against the current directory. Pointing that directory at the empty
        // temporary folder lets the final check see any file written there.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(m_dir->path());
        ProjectFolder.clear();
        ProjectFonts fonts;
        fonts.append(makeFont(QStringLiteral("Liberation Sans"), 8));
        fonts.FontListChanged();
        fonts.DeleteFont(-1);
        // Restored before the check, so a failing QVERIFY cannot leave later tests running in the
        // temporary directory.
        QDir::setCurrent(previous);
        QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
    }

    void fontListChangedTellsTheWindowAndSaves()
    {
        ProjectFonts fonts;
        QSignalSpy added(&fonts, &ProjectFonts::fontsAdded);
        fonts.append(makeFont(QStringLiteral("Liberation Sans"), 8));
        // FontListChanged both emits fontsAdded once and writes the list, which here gives
        // Count=1.
        fonts.FontListChanged();
        QCOMPARE(added.count(), 1);
        QCOMPARE(fontKey("Count"), QStringLiteral("1"));
    }

    void deletingRenumbersAndDisablesWhenEmpty()
    {
        ProjectFonts fonts;
        for (int size : {8, 9, 10, 11, 12})
            fonts.append(makeFont(QStringLiteral("Liberation Sans"), size));
        // The spy starts after the appends, so it counts only emissions caused by the deletions.
        QSignalSpy emptied(&fonts, &ProjectFonts::noFontsLeft);

        // The index is 0-based, so removing 2 drops the size-10 font. The saved keys, numbered
        // from 1, shift down: Size3 becomes 11 and Size4 becomes 12.
        fonts.DeleteFont(2);
        QCOMPARE(fontKey("Count"), QStringLiteral("4"));
        QCOMPARE(fontKey("Size3"), QStringLiteral("11"));
        QCOMPARE(fontKey("Size4"), QStringLiteral("12"));
        QVERIFY(!ini().valueExists(QStringLiteral("Font"), QStringLiteral("Name5")));
        QCOMPARE(emptied.count(), 0);

        fonts.DeleteFont(17);   // a stale index changes nothing
        QCOMPARE(fonts.count(), 4);

        // An index of -1 removes every font. The section shrinks to the single key Count=0, and
        // noFontsLeft fires once.
        fonts.DeleteFont(-1);
        QVERIFY(fonts.isEmpty());
        QCOMPARE(fontKey("Count"), QStringLiteral("0"));
        QCOMPARE(ini().readSection(QStringLiteral("Font")), QStringList{"Count"});
        QCOMPARE(emptied.count(), 1);
    }

    void deleteButtonAsksForAllFonts()
    {
        // ScriptedDialogs records each confirmation question in asked and answers from
        // confirmAnswers in order.
        test::ScriptedDialogs dialogs;
        ProjectFonts fonts;
        // With no fonts, the button returns false without asking anything.
        QVERIFY(!DeleteFontBtnClick(fonts));
        QVERIFY(dialogs.asked.isEmpty());

        fonts.append(makeFont(QStringLiteral("Liberation Sans"), 8));
        // The first answer, false, keeps the font; the second, true, deletes it. Both calls ask
        // the same question.
        dialogs.confirmAnswers << false << true;
        QVERIFY(!DeleteFontBtnClick(fonts));
        QCOMPARE(fonts.count(), 1);
        QVERIFY(DeleteFontBtnClick(fonts));
        QVERIFY(fonts.isEmpty());
        QCOMPARE(dialogs.asked, QStringList({"Delete All Fonts? ", "Delete All Fonts? "}));
    }

    void deletingThirdOfFiveThroughItsMenuItem()
    {
        test::ScriptedDialogs dialogs;
        ProjectFonts fonts;
        fonts.append(makeFont(QStringLiteral("Liberation Sans"), 8));
        fonts.append(makeFont(QStringLiteral("Liberation Sans"), 9));
        fonts.append(makeFont(QStringLiteral("Liberation Serif"), 10, true));
        fonts.append(makeFont(QStringLiteral("Liberation Mono"), 11));
        fonts.append(makeFont(QStringLiteral("DejaVu Sans"), 12));
        // Descriptions are taken before deleting, since positions shift afterwards.
        const QString third = fonts.at(2).Description();
        const QString fourth = fonts.at(3).Description();
        const QList<FontMenuItem> before = FontMenuItems(fonts);
        QCOMPARE(before.at(2).caption, QStringLiteral("3 - ") + third);

        dialogs.confirmAnswers << true;
        // The item passes its caption and its 1-based number, and the question names the third
        // font's description.
        QVERIFY(DeleteFontClick(fonts, before.at(2).caption, 3));
        QCOMPARE(dialogs.asked, QStringList{QStringLiteral("Delete ") + third + QStringLiteral(" Font? ")});
        QCOMPARE(fonts.count(), 4);
        QCOMPARE(FontMenuItems(fonts).at(2).caption, QStringLiteral("3 - ") + fourth);
        // The saved file is renumbered too: Liberation Mono moves from key 4 to key 3.
        QCOMPARE(fontKey("Name3"), QStringLiteral("Liberation Mono"));
        QCOMPARE(fontKey("Name4"), QStringLiteral("DejaVu Sans"));

        // A stale item of a menu built before the deletion asks nothing.
        QVERIFY(!DeleteFontClick(fonts, before.at(4).caption, 5));
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(fonts.count(), 4);
    }

    void menuItemNames_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // In these rows, spaces and dashes are dropped from the face and digits kept. An
        // underscore is added when the result would start with a digit or be empty, and the
        // 0-based position is appended; for example, "3D Face" at position 1 gives _3DFace_1.
        QTest::newRow("letters") << "Liberation Sans" << "LiberationSans_0" << "LiberationSans_1";
        QTest::newRow("leading digit") << "3D Face" << "_3DFace_0" << "_3DFace_1";
        QTest::newRow("no letters") << "--" << "_0" << "_1";
    }
    void menuItemNames()
    {
        QFETCH(QString, face);
        QFETCH(QString, first);
        QFETCH(QString, second);
        ProjectFonts fonts;
        fonts.append(makeFont(face, 8));
        fonts.append(makeFont(face, 9));
        const QList<FontMenuItem> items = FontMenuItems(fonts);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).objectName, first);
        QCOMPARE(items.at(1).objectName, second);
        // Captions, unlike object names, count from 1.
        QCOMPARE(items.at(1).caption, QStringLiteral("2 - ") + fonts.at(1).Description());
    }

    // The list already holds Liberation Mono at size 10, which the "already there" row collides
    // with. Each other row sits at or just past one limit: 129 special characters pass and 130 are
    // refused, and size 72 passes while 200 is refused as too tall a cell.
    void importRefusal_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("specials");
        QTest::addColumn<QString>("specialName");
        QTest::addColumn<QString>("refusal");   // empty: accepted
        QTest::newRow("fine") << "Liberation Sans" << 12 << 0 << "" << "";
        QTest::newRow("size zero") << "Liberation Sans" << 0 << 0 << "" << "at least 1";
        QTest::newRow("negative size") << "Liberation Sans" << -4 << 0 << "" << "at least 1";
        QTest::newRow("cell too tall") << "Liberation Sans" << 200 << 0 << "" << "at most 255 x 255";
        QTest::newRow("largest table size") << "Liberation Sans" << 72 << 0 << "" << "";
        QTest::newRow("129 specials") << "Liberation Sans" << 12 << 129 << "" << "";
        QTest::newRow("130 specials") << "Liberation Sans" << 12 << 130 << "" << "at most 129 special";
        QTest::newRow("already there") << "Liberation Mono" << 10 << 0 << "" << "already holds the font Liberation Mono (";
        QTest::newRow("face outside code page") << QStringLiteral("Noto \u5b57") << 12 << 0 << "" << "cannot be stored";
        QTest::newRow("name outside code page") << "Liberation Sans" << 12 << 1 << QStringLiteral("\u03b1") << "cannot be stored";
    }
    void importRefusal()
    {
        QFETCH(QString, face);
        QFETCH(int, size);
        QFETCH(int, specials);
        QFETCH(QString, specialName);
        QFETCH(QString, refusal);
        ProjectFonts fonts;
        fonts.append(makeFont(QStringLiteral("Liberation Mono"), 10));
        TFontInfo font = makeFont(face, size);
        // The flag follows the count, so rows with zero specials test fonts without special
        // characters. Every added character uses code 176 and the row's name.
        font.HasSpecialCharacters = specials > 0;
        for (int k = 0; k < specials; ++k)
            font.AddSpecialCharacter({176, 0, specialName});
        const QString answer = ImportRefusal(fonts, font);
        // A refusal is matched by a fragment of the message, and the whole message is printed when
        // the fragment is missing.
        if (refusal.isEmpty())
            QCOMPARE(answer, QString());
        else
            QVERIFY2(answer.contains(refusal), qPrintable(answer));
    }

    void imageTextBoxesBringTheirFonts()
    {
        ProjectFonts fonts;
        // Descriptions are built from throwaway fonts so that the image can name fonts the list
        // does not hold yet.
        const QString sansBold = makeFont(QStringLiteral("Liberation Sans"), 14, true).Description();
        const QString serifBoldItalic = makeFont(QStringLiteral("Liberation Serif"), 20, true, true).Description();
        const QString monoButton = makeFont(QStringLiteral("Liberation Mono"), 10).Description();
        fonts.append(makeFont(QStringLiteral("DejaVu Sans"), 9));
        const QString present = fonts.at(0).Description();

        const QString image = m_folder + QStringLiteral("title.img");
        // Seven text areas are written under a count of 6. Heading and Footer name new fonts.
        // Button has type 0, Builtin uses DefaultFontDescription, Known names a font already in
        // the list, and Foreign names a size no font was built with; none of these may add a font,
        // and neither may the repeated Heading.
        IniFile(image).update([&](IniDocument &doc) {
            doc.setValue("Image", "Width", "100");
            doc.setValue("areas", "count", "6");
            const auto area = [&](const QString &name, const QString &type, const QString &font) {
                doc.setValue(name, "type", type);
                doc.setValue(name, "Font", font);
            };
            area("Heading", "1", sansBold);
            area("Button", "0", monoButton);
            area("Builtin", "1", DefaultFontDescription);
            area("Known", "1", present);
            area("Foreign", "1", "Liberation Sans (999x999)");
            area("Footer", "1", serifBoldItalic);
            area("Heading again", "1", sansBold);
        });
        QSignalSpy added(&fonts, &ProjectFonts::fontsAdded);
        fonts.AddImageFonts(image);

        // Only the two new fonts are added, after the existing one and in the order of their
        // areas, and the list is saved. FontNumberOf gives 1-based numbers, with 0 for a
        // description that no font matches.
        QCOMPARE(fonts.count(), 3);
        QCOMPARE(fonts.at(1), makeFont(QStringLiteral("Liberation Sans"), 14, true));
        QCOMPARE(fonts.at(2), makeFont(QStringLiteral("Liberation Serif"), 20, true, true));
        QCOMPARE(added.count(), 2);
        QCOMPARE(fontKey("Count"), QStringLiteral("3"));
        QCOMPARE(fonts.FontNumberOf(serifBoldItalic), 3);
        QCOMPARE(fonts.FontNumberOf(QStringLiteral("Liberation Sans (999x999)")), 0);
    }

    void imageWithoutAreasBringsNothing()
    {
        const QString image = m_folder + QStringLiteral("plain.img");
        // The [Text] area names a font, but with an area count of 0 it is not taken, so the list
        // stays empty and no project.ini is created.
        test::TestFolders::writeFile(image, "[areas]\r\ncount=0\r\n[Text]\r\ntype=1\r\nFont=" +
                                                makeFont(QStringLiteral("Liberation Sans"), 8).Description().toLatin1() +
                                                "\r\n");
        ProjectFonts fonts;
        fonts.AddImageFonts(image);
        QVERIFY(fonts.isEmpty());
        QVERIFY(!QFile::exists(iniPath()));
    }
};

QTEST_MAIN(ProjectFontsTest)
#include "tst_fonts_project.moc"
