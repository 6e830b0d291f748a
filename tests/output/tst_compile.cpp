/*
 * Generates C code for each fixture variant, rewrites the two kit-only constructs so gcc accepts
 * them, and checks the result two ways: the main file and the library must compile under
 * warnings-as-errors, and a driver built against the generated library folder must run cleanly
 * under sanitizers and print the golden trace. Every test first calls generate, because the gcc
 * steps read the files it writes and rewrites. Without gcc on the path, the whole test case is
 * skipped.
 */
#include "GenerateRun.h"
#include "GeneratorFixtures.h"
#include "ScriptedDialogs.h"

using namespace pw;
using namespace pw::test;

namespace {

// Warnings gcc gives for what the kit's C dialect does on purpose: main()
// returns void, the touch callback's signature has parameters the dispatcher
// may not use, and switches over the generated enums name only some members.
const QStringList DialectFlags{QStringLiteral("-std=gnu11"), QStringLiteral("-Wall"),
                               QStringLiteral("-Wextra"), QStringLiteral("-Werror"),
                               QStringLiteral("-Wno-main"), QStringLiteral("-Wno-unused-parameter"),
                               QStringLiteral("-Wno-switch")};

// The two constructs only the kit's compiler accepts, made plain C.
void rewriteForGcc(const QString &path)
{
    QByteArray text = readAll(path);
    // QByteArray::replace changes every occurrence, so every such declaration loses its
    // initializer.
    text.replace("int1 RemoveWindows = FALSE", "int1 RemoveWindows");
    QList<QByteArray> lines = text.split('\n');
    // Splitting on '\n' leaves any '\r' at the end of each line; trimmed() strips it, so it is
    // added back after the comment to keep CRLF lines intact.
    for (QByteArray &line : lines)
        if (line.startsWith("#use rs232("))
            line = "/* " + line.trimmed() + " */\r";
    writeAll(path, lines.join('\n'));
}

// An exitCode of -1 means the program timed out or did not exit normally; after a timeout, output
// stays empty.
struct GccRun {
    int exitCode = -1;
    QByteArray output;
};

GccRun runProgram(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    GccRun run;
    // Two minutes at most per gcc or driver run. On timeout, the QVERIFY2 at the caller fails with
    // an empty message.
    if (!process.waitForFinished(120000))
        return run;
    // A crash maps to -1, so it can never pass the exitCode == 0 checks.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAll();
    return run;
}

} // namespace

class TestCompile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void generatedCodeCompiles_data();
    void generatedCodeCompiles();
    void kitSeesTheRightCalls_data();
    void kitSeesTheRightCalls();

private:
    // Generates the fixture variant, rewritten for gcc; returns its options.
    CCodeOptions generate(FixtureProject &project, const QString &variant);
    QString m_gcc;
};

void TestCompile::initTestCase()
{
    m_gcc = QStandardPaths::findExecutable(QStringLiteral("gcc"));
    if (m_gcc.isEmpty())
        QSKIP("gcc is not installed");
}

CCodeOptions TestCompile::generate(FixtureProject &project, const QString &variant)
{
    // "minimal" uses the plain options. The other two use the rich options, with the USB flag set
    // only for "rich_usb".
    const CCodeOptions options = variant == QStringLiteral("minimal")
                                     ? optionsIn(project.folder)
                                     : richOptions(project.folder, variant == QStringLiteral("rich_usb"));
    // Collects any messages raised during WriteCCode; they are only printed, and the test goes on
    // to gcc.
    ScriptedDialogs dialogs;
    if (!WriteCCode(project.input(), options))
        qWarning() << "generation refused:" << dialogs.messages;
    // The main file, the library source and gfxlib.h are each rewritten in place.
    for (const QString &path : {project.folder + options.mainFileName,
                                options.libraryDir + options.libraryFileName,
                                options.libraryDir + QStringLiteral("gfxlib.h")})
        rewriteForGcc(path);
    return options;
}

void TestCompile::generatedCodeCompiles_data()
{
    QTest::addColumn<QString>("variant");
    QTest::newRow("minimal") << "minimal";
    QTest::newRow("rich_usb") << "rich_usb";
    QTest::newRow("rich_rs232") << "rich_rs232";
}

// The main file (which includes the library) and the library on its own.
void TestCompile::generatedCodeCompiles()
{
    QFETCH(QString, variant);
    // Both "rich_usb" and "rich_rs232" use the "rich" fixture project; only their options differ.
    FixtureProject project(variant.startsWith(QStringLiteral("rich")) ? QStringLiteral("rich") : variant,
                           richFonts());
    const CCodeOptions options = generate(project, variant);
    // -include puts kit_dialect.h before every source, and -c stops at object files, so nothing
    // has to link here.
    const QStringList common = DialectFlags
                               + QStringList{QStringLiteral("-I") + kitDir(),
                                             QStringLiteral("-include"), kitDir() + QStringLiteral("kit_dialect.h"),
                                             QStringLiteral("-c")};
    // Output objects land in the project folder, the working directory.
    const GccRun main = runProgram(m_gcc, common + QStringList{project.folder + QStringLiteral("main.c"),
                                                               QStringLiteral("-o"), QStringLiteral("main.o")},
                                   project.folder);
    QVERIFY2(main.exitCode == 0, main.output.constData());
    const GccRun library = runProgram(m_gcc, common + QStringList{options.libraryDir + QStringLiteral("gfxlib.c"),
                                                                  QStringLiteral("-o"), QStringLiteral("gfxlib.o")},
                                      project.folder);
    QVERIFY2(library.exitCode == 0, library.output.constData());
}

void TestCompile::kitSeesTheRightCalls_data()
{
    // Runs the same three variants as the compile test.
    generatedCodeCompiles_data();
}

// The library linked with the recording display library and a driver that
// shows windows and touches areas, under the address and undefined-behaviour
// sanitizers.
void TestCompile::kitSeesTheRightCalls()
{
    QFETCH(QString, variant);
    const bool rich = variant.startsWith(QStringLiteral("rich"));
    FixtureProject project(rich ? QStringLiteral("rich") : variant, richFonts());
    const CCodeOptions options = generate(project, variant);
    const QString program = project.folder + QStringLiteral("driver");
    const QString driver = sourceDir() + QStringLiteral("drivers/")
                           + (rich ? QStringLiteral("rich_driver.c") : QStringLiteral("minimal_driver.c"));
    // -fno-sanitize-recover=all turns any sanitizer finding into an abort with a nonzero exit,
    // which the check on the run's exit code then reports.
    const GccRun build = runProgram(
        m_gcc,
        DialectFlags
            + QStringList{QStringLiteral("-g"), QStringLiteral("-fsanitize=address,undefined"),
                          QStringLiteral("-fno-sanitize-recover=all"), QStringLiteral("-I") + kitDir(),
                          QStringLiteral("-I") + options.libraryDir,
                          QStringLiteral("-I") + sourceDir() + QStringLiteral("drivers"),
                          QStringLiteral("-include"), kitDir() + QStringLiteral("kit_dialect.h"), driver,
                          kitDir() + QStringLiteral("recording_gfx.c"), QStringLiteral("-o"), program},
        project.folder);
    QVERIFY2(build.exitCode == 0, build.output.constData());
    const GccRun run = runProgram(program, {}, project.folder);
    QVERIFY2(run.exitCode == 0, run.output.constData());
    // The output compared is stdout and stderr merged, in the order the driver wrote them.
    PW_COMPARE_GOLDEN(run.output, variant + QStringLiteral("/trace.txt"));
}

QTEST_MAIN(TestCompile)
#include "tst_compile.moc"
