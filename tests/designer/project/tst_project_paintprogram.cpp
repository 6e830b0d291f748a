// Which paint program Create and Modify Image start, and how.
#include "Folders.h"
#include "PaintProgram.h"
#include "ScriptedDialogs.h"
#include "TestFolders.h"

#include <QtTest>

#include <memory>

using namespace pw;
using namespace pw::test;

class TestPaintProgram : public QObject {
    Q_OBJECT
private slots:
    // Each test gets fresh folders and scripted dialogs, and a PATH that holds only the test's bin
    // folder. The program starter records each start instead of running it, and returns
    // startSucceeds so a test can make the start fail.
    void init()
    {
        folders = std::make_unique<TestFolders>();
        answers = std::make_unique<ScriptedDialogs>();
        bin = folders->makeFolder("bin");
        savedPath = qgetenv("PATH");
        // bin ends in a slash so names can be appended to it, and chopped(1) drops that slash for
        // PATH. Programs installed elsewhere on the machine cannot be found.
        qputenv("PATH", bin.chopped(1).toUtf8());
        setProgramStarter([this](const QString &program, const QStringList &arguments) {
            started.append({program, arguments});
            return startSucceeds;
        });
        started.clear();
        startSucceeds = true;
    }
    void cleanup()
    {
        // Restores the default starter and the saved PATH so that later tests see the real
        // environment.
        setProgramStarter({});
        qputenv("PATH", savedPath);
        answers.reset();
        folders.reset();
    }

    void choice_data()
    {
        QTest::addColumn<QStringList>("programs");   // made executable: "exe:" beside the designer, "bin:" on the PATH
        QTest::addColumn<QString>("setting");         // [Tools] PaintProgram
        QTest::addColumn<QString>("expected");
        // Priority: VelkPaint beside the designer wins over everything. Next comes the [Tools]
        // PaintProgram setting, either a name looked up on PATH or a full path, and a setting that
        // finds nothing is ignored. After that come pinta, kolourpaint and gimp in that order, and
        // otherwise an empty string.
        QTest::newRow("own beside the designer first") << QStringList{"exe:VelkPaint", "bin:pinta", "bin:mine"} << "mine" << "exe:VelkPaint";
        QTest::newRow("the setting, by name") << QStringList{"bin:pinta", "bin:mine"} << "mine" << "bin:mine";
        // <other> is replaced by the other folder's path. That folder is not on PATH, so only a
        // full-path setting can reach it.
        QTest::newRow("the setting, by path") << QStringList{"bin:pinta", "other:draw"} << "<other>draw" << "other:draw";
        QTest::newRow("a setting that names nothing") << QStringList{"bin:gimp"} << "nothing" << "bin:gimp";
        QTest::newRow("pinta before the others") << QStringList{"bin:gimp", "bin:kolourpaint", "bin:pinta"} << "" << "bin:pinta";
        QTest::newRow("kolourpaint before gimp") << QStringList{"bin:gimp", "bin:kolourpaint"} << "" << "bin:kolourpaint";
        QTest::newRow("none") << QStringList() << "" << "";
    }
    void choice()
    {
        QFETCH(QStringList, programs);
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        const QString other = folders->makeFolder("other");
        // Maps "exe:name", "bin:name" and any other prefix to the file's full path in the matching
        // folder.
        auto place = [&](const QString &program) {
            const QString folder = program.startsWith("exe:") ? folders->exeFolder
                                   : program.startsWith("bin:") ? bin
                                                                : other;
            return folder + program.section(':', 1);
        };
        for (const QString &program : programs) {
            TestFolders::writeFile(place(program), "#!/bin/sh\n");
            QFile::setPermissions(place(program), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        if (!setting.isEmpty())
            WriteSettingsString("Tools", "PaintProgram", setting.replace("<other>", other));
        QCOMPARE(FindPaintProgram(), expected.isEmpty() ? QString() : place(expected));
    }

    // A file with the right name but no execute permission is not taken.
    void aFileThatIsNotAProgramIsPassedOver()
    {
        TestFolders::writeFile(folders->exeFolder + "VelkPaint", "not executable");
        QCOMPARE(FindPaintProgram(), QString());
    }

    void createStartsItWithoutAPicture()
    {
        const QString pinta = makeProgram("pinta");
        CreateImageInPaintProgram();
        QCOMPARE(started.size(), 1);
        QCOMPARE(started[0].first, pinta);
        QCOMPARE(started[0].second, QStringList());
        QVERIFY(answers->messages.isEmpty());
    }

    void modifyHandsThePathOverWhole()
    {
        const QString pinta = makeProgram("pinta");
        // Blanks, quotes and a semicolon must arrive as one unsplit argument.
        const QString picture = "/tmp/My Pictures/Big \"Logo\"; rm x.bmp";
        ModifyImageInPaintProgram(picture);
        QCOMPARE(started.size(), 1);
        QCOMPARE(started[0].second, QStringList{picture});
    }

    void noProgramSaysSo()
    {
        // No program exists on PATH or beside the designer, so nothing is started and exactly one
        // message is shown.
        ModifyImageInPaintProgram("/tmp/x.bmp");
        QVERIFY(started.isEmpty());
        QCOMPARE(answers->messages.size(), 1);
        QVERIFY(answers->messages[0].startsWith("No paint program found."));
    }

    void aProgramThatDoesNotStartSaysSo()
    {
        const QString gimp = makeProgram("gimp");
        // The recording starter reports failure, and the message must name the program's full
        // path.
        startSucceeds = false;
        CreateImageInPaintProgram();
        QCOMPARE(answers->messages, QStringList{"Unable to start " + gimp});
    }

private:
    // Writes a shell script into bin and makes it executable by its owner, since the search passes
    // over files without execute permission.
    QString makeProgram(const QString &name)
    {
        const QString path = bin + name;
        TestFolders::writeFile(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    std::unique_ptr<TestFolders> folders;
    std::unique_ptr<ScriptedDialogs> answers;
    QString bin;
    QByteArray savedPath;
    // Each program the starter was asked to run, with its arguments, in call order.
    QList<QPair<QString, QStringList>> started;
    bool startSucceeds = true;
};

QTEST_GUILESS_MAIN(TestPaintProgram)
#include "tst_project_paintprogram.moc"
