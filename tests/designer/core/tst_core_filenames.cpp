/*
 * Tests the file-name checks IsPlainFileName and FileNameProblem, and the case-blind lookup
 * FindFileIgnoringCase. One table drives both checks, so they must agree: a name is plain exactly
 * when its problem text is empty. A second table pins the wording of each problem, which quotes
 * the offending character or name. The lookup test builds real files in a QTemporaryDir, which
 * removes them at the end of the slot.
 */
#include "FileNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QtTest>

using namespace pw;

class FileNamesTest : public QObject {
    Q_OBJECT
private slots:
    void plainNames_data();
    void plainNames();
    void problemTexts_data();
    void problemTexts();
    void findIgnoringCase();
};

void FileNamesTest::plainNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("word") << "Main" << true;
    QTest::newRow("blank and dot") << "Start btn.old" << true;
    QTest::newRow("include file") << "my keys.v2.h" << true;
    // ü has a Windows-1252 byte, so it passes; 窓 below has none and fails.
    QTest::newRow("latin-1") << QString::fromUtf8("Menü") << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    // The dots are allowed in a name; "../x" fails on the slash.
    QTest::newRow("climbs out") << "../x" << false;
    QTest::newRow("backslash") << "..\\x" << false;
    QTest::newRow("folder part") << "inc/keys.h" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("line feed") << "a\nb" << false;
    QTest::newRow("carriage return") << "a\rb" << false;
    QTest::newRow("nul") << QString(QChar(0)) << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("vertical tab") << "a\vb" << false;
    QTest::newRow("escape") << "a\x1b" "b" << false;
    QTest::newRow("delete") << "a\x7f" << false;
    // U+0081 is written here as its UTF-8 bytes. It has a code-page byte, but it is still a
    // control character, so the name is refused.
    QTest::newRow("C1 control with a code-page byte") << QString::fromUtf8("a\xc2\x81" "b") << false;
    QTest::newRow("outside code page") << QString::fromUtf8("窓") << false;
}

void FileNamesTest::plainNames()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(IsPlainFileName(name), plain);
    // Both checks must give the same verdict for every row.
    QCOMPARE(FileNameProblem(name).isEmpty(), plain);
}

void FileNamesTest::problemTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << "" << "a name cannot be empty";
    QTest::newRow("dot dot") << ".." << "a name cannot be ..";
    QTest::newRow("climbs out") << "../x" << "a name cannot hold /";
    QTest::newRow("backslash") << "a\\b" << "a name cannot hold \\";
    QTest::newRow("tab") << "a\tb" << "a name cannot hold a control character";
    // ü and the blank pass, so the message quotes 窓.
    QTest::newRow("outside code page") << QString::fromUtf8("Menü 窓") << QString::fromUtf8("a name cannot hold 窓");
    // The emoji lies outside the basic plane, and the message quotes it whole, both surrogates
    // together.
    QTest::newRow("outside the basic plane") << QString::fromUtf8("a\U0001F600") << QString::fromUtf8("a name cannot hold \U0001F600");
}

void FileNamesTest::problemTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    QCOMPARE(FileNameProblem(name), problem);
}

void FileNamesTest::findIgnoringCase()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    // "Main.win" and "main.WIN" differ only in letter case. The first lookup below shows that a
    // file with the exact spelling is the one returned.
    for (const char *name : {"Main.win", "main.WIN", "Other.win"}) {
        QFile file(folder + QLatin1String(name));
        // Opening the file write-only creates it empty, and the file closes at the end of the loop
        // body.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(folder + QStringLiteral("Sub.win"));
    QCOMPARE(FindFileIgnoringCase(folder, QStringLiteral("main.WIN")), folder + QStringLiteral("main.WIN"));
    // No file has the exact spelling "OTHER.win", so the case-blind match "Other.win" is returned
    // with its real spelling.
    QCOMPARE(FindFileIgnoringCase(folder, QStringLiteral("OTHER.win")), folder + QStringLiteral("Other.win"));
    // Sub.win is made as a folder, so it never matches.
    QCOMPARE(FindFileIgnoringCase(folder, QStringLiteral("sub.win")), QString());   // a folder is no file
    QCOMPARE(FindFileIgnoringCase(folder, QStringLiteral("Missing.win")), QString());
    // An empty name gives an empty result, not the folder itself.
    QCOMPARE(FindFileIgnoringCase(folder, QString()), QString());
}

QTEST_GUILESS_MAIN(FileNamesTest)
#include "tst_core_filenames.moc"
