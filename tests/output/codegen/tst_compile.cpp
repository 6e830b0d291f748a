/*
 * Builds the generated C of the minimal fixture and the two rich variants with the host gcc. Each
 * variant is generated, passed through RewriteForGcc and compiled. A second test links the library
 * with a recording driver under sanitizers and compares the driver's output with a golden trace.
 * initTestCase looks for gcc first, and a skip there skips every test. A third test drops the
 * windows' include files and checks that five undeclared user calls are left out with warnings
 * while the files still compile.
 */
#include "GenerateRun.h"
#include "GeneratorFixtures.h"
#include "KitCompile.h"
#include "ScriptedDialogs.h"

using namespace pw;
using namespace pw::test;

class TestCompile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void generatedCodeCompiles_data();
    void generatedCodeCompiles();
    void kitSeesTheRightCalls_data();
    void kitSeesTheRightCalls();
    void undeclaredUserCallsLeftOut();

private:
    // Generates the fixture variant, rewritten for gcc; returns its options.
    CCodeOptions generate(FixtureProject &project, const QString &variant);
    // Path returned by FindGcc; it is empty when gcc is missing, and initTestCase then skips.
    QString m_gcc;
};

void TestCompile::initTestCase()
{
    m_gcc = FindGcc();
    if (m_gcc.isEmpty())
        QSKIP("gcc is not installed");
}

CCodeOptions TestCompile::generate(FixtureProject &project, const QString &variant)
{
    // "minimal" gets plain options. Any other name gets richOptions, with USB only for "rich_usb".
    // richOptions writes orientation and debounce to project.ini, which FixtureProject has already
    // pointed at the copied folder.
    const CCodeOptions options = variant == QStringLiteral("minimal")
                                     ? optionsIn(project.folder)
                                     : richOptions(project.folder, variant == QStringLiteral("rich_usb"));
    ScriptedDialogs dialogs;
    // A refusal is only logged with the captured dialog messages. It does not fail here, so the
    // trouble shows in the compile or run steps that follow.
    if (!WriteCCode(project.input(), options).written)
        qWarning() << "generation refused:" << dialogs.messages;
    // The main file lives in the project folder, while the library source and header live in
    // libraryDir, which is "lib/" for rich_usb.
    for (const QString &path : {project.folder + options.mainFileName,
                                options.libraryDir + options.libraryFileName,
                                options.libraryDir + QStringLiteral("gfxlib.h")})
        RewriteForGcc(path);
    return options;
}

void TestCompile::generatedCodeCompiles_data()
{
    QTest::addColumn<QString>("variant");
    // Row names match the variant values, and the golden subfolder is derived from the variant.
    QTest::newRow("minimal") << "minimal";
    QTest::newRow("rich_usb") << "rich_usb";
    QTest::newRow("rich_rs232") << "rich_rs232";
}

// The main file (which includes the library) and the library on its own.
void TestCompile::generatedCodeCompiles()
{
    QFETCH(QString, variant);
    // Both rich variants share the "rich" fixture project. Fonts are passed for minimal too, since
    // the font list is simply ignored when it goes unused.
    FixtureProject project(variant.startsWith(QStringLiteral("rich")) ? QStringLiteral("rich") : variant,
                           richFonts());
    const CCodeOptions options = generate(project, variant);
    // -c compiles without linking, so calls into the display driver need no definitions here.
    const QStringList common = KitCompileArguments() + QStringList{QStringLiteral("-c")};
    // gcc runs with the project folder as its working directory, and its output becomes the
    // failure message.
    const ProgramRun main = RunProgram(m_gcc, common + QStringList{project.folder + QStringLiteral("main.c"),
                                                                   QStringLiteral("-o"), QStringLiteral("main.o")},
                                       project.folder);
    QVERIFY2(main.exitCode == 0, main.output.constData());
    // The library is compiled on its own, to catch errors that only show without main.c around it.
    const ProgramRun library = RunProgram(m_gcc, common + QStringList{options.libraryDir + QStringLiteral("gfxlib.c"),
                                                                      QStringLiteral("-o"), QStringLiteral("gfxlib.o")},
                                          project.folder);
    QVERIFY2(library.exitCode == 0, library.output.constData());
}

void TestCompile::kitSeesTheRightCalls_data()
{
    // Reuses the same three rows.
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
    // The executable lands in the temporary project folder, which is removed along with the
    // fixture.
    const QString program = project.folder + QStringLiteral("driver");
    // Both rich variants use one driver, and minimal uses its own.
    const QString driver =
        KitDriversDir() + (rich ? QStringLiteral("rich_driver.c") : QStringLiteral("minimal_driver.c"));
    // The library folder is passed along with the driver source and the output path.
    const ProgramRun build = RunProgram(m_gcc, SanitizedDriverArguments(driver, {options.libraryDir}, program),
                                        project.folder);
    QVERIFY2(build.exitCode == 0, build.output.constData());
    const ProgramRun run = RunProgram(program, {}, project.folder);
    // A nonzero exit, for example a sanitizer abort, fails the run before any trace is compared.
    QVERIFY2(run.exitCode == 0, run.output.constData());
    // For example, "rich_usb/trace.txt". With PW_UPDATE_GOLDEN=1 this rewrites the golden file
    // instead.
    PW_COMPARE_GOLDEN(run.output, variant + QStringLiteral("/trace.txt"));
}

// The rich project's "Also call function" names, with neither the user file
// nor the windows' include files to declare them: the files still compile.
void TestCompile::undeclaredUserCallsLeftOut()
{
    FixtureProject project(QStringLiteral("rich"), richFonts());
    GeneratorInput input = project.input();
    // Without these includes, the window calls to user functions have no declarations.
    for (WindowInput &window : input.windows)
        window.includeFiles.clear();
    // Plain options with no user file, so Poll has no declaration either, and library and main
    // both sit in the project folder.
    const CCodeOptions options = optionsIn(project.folder);
    ScriptedDialogs dialogs;
    const CCodeRun run = WriteCCode(input, options);
    QVERIFY(run.written);
    // Exactly five calls must be reported as dropped.
    QCOMPARE(run.warnings.filter(QStringLiteral("the call was left out")).size(), 5);
    for (const QString &file : {QStringLiteral("main.c"), QStringLiteral("gfxlib.c"), QStringLiteral("gfxlib.h")})
        RewriteForGcc(project.folder + file);
    // gfxlib.h is not compiled alone; it is checked through gfxlib.c, which includes it.
    for (const QString &file : {QStringLiteral("main.c"), QStringLiteral("gfxlib.c")}) {
        const ProgramRun compiled = RunProgram(
            m_gcc, KitCompileArguments() + QStringList{QStringLiteral("-c"), project.folder + file,
                                                       QStringLiteral("-o"), project.folder + file + QStringLiteral(".o")},
            project.folder);
        QVERIFY2(compiled.exitCode == 0, compiled.output.constData());
    }
}

// Runs with an application object, unlike the appless color test.
QTEST_MAIN(TestCompile)
#include "tst_compile.moc"
