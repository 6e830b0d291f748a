/*
 * Qt Test cases for the C code generator. Each test builds a GeneratorInput, either from a
 * FixtureProject or by hand with the window and image helpers below. It then takes one of two
 * paths. In the first, it calls WriteCCode on a folder and compares what lands on disk with golden
 * files. In the second, it calls GenerateCCodeFiles and inspects the in-memory GenerationResult:
 * its files, warnings and refusal. Tests that write to disk create a ScriptedDialogs first, then
 * check the messages it collected. The byte-level checks pin the output to CRLF line endings and
 * single-byte cp1252 text.
 */
#include "GenerateRun.h"
#include "GeneratorFixtures.h"
#include "ScriptedDialogs.h"

using namespace pw;
using namespace pw::test;

namespace {

// Replaces every occurrence of the folder path with "<PROJECT>/", so a golden main.c does not
// depend on the temporary directory. Because the folder ends in a slash, "/tmp/x/" becomes
// "<PROJECT>/" and the slash is kept.
QByteArray withoutFolder(QByteArray bytes, const QString &folder)
{
    return bytes.replace(folder.toUtf8(), "<PROJECT>/");
}

// Returns the bytes of the first generated file whose path matches exactly. It returns an empty
// array when there is none, so later contains() checks fail instead of crashing.
QByteArray fileOf(const GenerationResult &result, const QString &path)
{
    for (const GeneratedFile &file : result.files)
        if (file.path == path)
            return file.bytes;
    return {};
}

// The tests pass -1 as the id for a window that has no ID.
WindowInput window(const QString &name, int id)
{
    WindowInput w;
    w.name = name;
    w.id = id;
    return w;
}

// The image's areaCount is kept equal to the number of names given. Every area starts with type 0,
// and a test sets a different type afterwards where it needs one.
ImageInput image(const QString &title, int id, const QStringList &areas = {})
{
    ImageInput i;
    i.title = title;
    i.id = id;
    i.areaCount = int(areas.size());
    for (const QString &name : areas) {
        AreaInput area;
        area.name = name;
        area.type = 0;
        i.areas.append(area);
    }
    return i;
}

// Generates under "/p/" without touching the disk and returns gfxlib.h read as Latin-1. The result
// is empty if no such header was produced.
QString headerOf(const GeneratorInput &input)
{
    const GenerationResult result = GenerateCCodeFiles(input, optionsIn(QStringLiteral("/p/")));
    return QString::fromLatin1(fileOf(result, QStringLiteral("/p/gfxlib.h")));
}

} // namespace

class TestGenerator : public QObject {
    Q_OBJECT
private slots:
    void minimalProject();
    void richProject_data();
    void richProject();

    void refusalWritesNothing_data();
    void refusalWritesNothing();
    void warningsInOneMessage();
    void noMessageWhenClean();
    void includeFilesCopied();
    void includeFilesNotCopiedIntoProjectFolder();
    void nameCollisionWarned();
    void imageTableFollowsIds_data();
    void imageTableFollowsIds();
    void windowWithoutIdKeepsOthersOwnFiles();
    void cp1252Bytes();
};

// The minimal project must write without any dialog message, and all three files must match the
// "minimal/" goldens byte for byte.
void TestGenerator::minimalProject()
{
    FixtureProject project(QStringLiteral("minimal"));
    ScriptedDialogs dialogs;
    const CCodeOptions options = optionsIn(project.folder);
    QVERIFY(WriteCCode(project.input(), options));
    QVERIFY(dialogs.messages.isEmpty());
    for (const QString &file : {QStringLiteral("main.c"), QStringLiteral("gfxlib.h"), QStringLiteral("gfxlib.c")})
        PW_COMPARE_GOLDEN(readAll(project.folder + file), QStringLiteral("minimal/") + file);
}

void TestGenerator::richProject_data()
{
    QTest::addColumn<bool>("usb");
    QTest::newRow("rich_usb") << true;
    QTest::newRow("rich_rs232") << false;
}

void TestGenerator::richProject()
{
    QFETCH(bool, usb);
    FixtureProject project(QStringLiteral("rich"), richFonts());
    const CCodeOptions options = richOptions(project.folder, usb);
    ScriptedDialogs dialogs;
    QVERIFY(WriteCCode(project.input(), options));
    // Golden files live in a folder named after the data row, for example "rich_usb/gfxlib.c".
    const QString golden = QString::fromLatin1(QTest::currentDataTag()) + u'/';
    // main.c embeds the project folder path, so that path is masked before the comparison. The
    // library files are compared unmasked.
    PW_COMPARE_GOLDEN(withoutFolder(readAll(project.folder + "main.c"), project.folder),
                      golden + QStringLiteral("main.c"));
    // The library pair is read from options.libraryDir rather than from the project folder, since
    // richOptions decides where it goes.
    PW_COMPARE_GOLDEN(readAll(options.libraryDir + "gfxlib.h"), golden + QStringLiteral("gfxlib.h"));
    PW_COMPARE_GOLDEN(readAll(options.libraryDir + "gfxlib.c"), golden + QStringLiteral("gfxlib.c"));
}

void TestGenerator::refusalWritesNothing_data()
{
    QTest::addColumn<bool>("windowsHaveIds");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("mainFile");
    QTest::addColumn<QString>("messagePart");
    // Each row is one reason to refuse. The first row uses a window id of -1, and the others pass
    // valid ids but use bad file names. messagePart is the text the single refusal message must
    // contain.
    QTest::newRow("no window with an ID") << false << "gfxlib.c" << "main.c" << "window ID";
    QTest::newRow("library is a header") << true << "gfxlib.h" << "" << "\".h\"";
    QTest::newRow("main is the library") << true << "gfxlib.c" << "gfxlib.c" << "must differ";
    QTest::newRow("main is the header") << true << "gfxlib.c" << "gfxlib.h" << "must differ";
}

void TestGenerator::refusalWritesNothing()
{
    QFETCH(bool, windowsHaveIds);
    QFETCH(QString, library);
    QFETCH(QString, mainFile);
    QFETCH(QString, messagePart);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    // A pre-existing library file shows that a refusal neither overwrites it nor adds any file
    // beside it.
    writeAll(folder + library, "keep me");
    GeneratorInput input;
    input.windows.append(window(QStringLiteral("Main"), windowsHaveIds ? 0 : -1));
    CCodeOptions options = optionsIn(folder);
    options.libraryFileName = library;
    options.mainFileName = mainFile;
    ScriptedDialogs dialogs;
    // A refusal makes WriteCCode return false with exactly one message. The folder must still hold
    // only the untouched library file.
    QVERIFY(!WriteCCode(input, options));
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY2(dialogs.messages.first().contains(messagePart), qPrintable(dialogs.messages.first()));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{library});
    QCOMPARE(readAll(folder + library), QByteArray("keep me"));
}

void TestGenerator::warningsInOneMessage()
{
    FixtureProject project(QStringLiteral("rich"), richFonts());
    ScriptedDialogs dialogs;
    QVERIFY(WriteCCode(project.input(), optionsIn(project.folder)));
    // All warnings for the rich project arrive in one message rather than one dialog each.
    QCOMPARE(dialogs.messages.size(), 1);
    const QString text = dialogs.messages.first();
    QVERIFY2(text.contains(QStringLiteral("Window \"Settings\", action \"Keypad_1/Display\": its target "
                                          "is not a text box")),
             qPrintable(text));
    // The window "Orphan" must not be mentioned anywhere in the warning text.
    QVERIFY2(text.contains(QStringLiteral("Window \"Orphan\"")) == false, qPrintable(text));
}

void TestGenerator::noMessageWhenClean()
{
    FixtureProject project(QStringLiteral("minimal"));
    ScriptedDialogs dialogs;
    QVERIFY(WriteCCode(project.input(), optionsIn(project.folder)));
    QVERIFY(dialogs.messages.isEmpty());
}

void TestGenerator::includeFilesCopied()
{
    FixtureProject project(QStringLiteral("rich"), richFonts());
    GeneratorInput input = project.input();
    // A relative path that is not a plain file name is appended to the second window's includes.
    // It must be kept as an #include line and warned about, but not copied.
    input.windows[1].includeFiles.append(QStringLiteral("../outside.h"));
    CCodeOptions options = optionsIn(project.folder);
    // Putting the library in a subfolder makes the copying of include files observable.
    options.libraryDir = project.folder + QStringLiteral("lib/");
    QVERIFY(QDir().mkpath(options.libraryDir));
    ScriptedDialogs dialogs;
    QVERIFY(WriteCCode(input, options));
    // Only the generated header and the two plain include files appear in lib/, so "../outside.h"
    // was not copied. entryList sorts by name.
    QCOMPARE(QDir(options.libraryDir).entryList({QStringLiteral("*.h")}, QDir::Files),
             (QStringList{QStringLiteral("gfxlib.h"), QStringLiteral("settings.h"),
                          QStringLiteral("userfuncs.h")}));
    QCOMPARE(readAll(options.libraryDir + "userfuncs.h"), readAll(project.folder + "userfuncs.h"));
    const QByteArray source = readAll(options.libraryDir + "gfxlib.c");
    QVERIFY(source.contains("#include \"../outside.h\"\r\n"));
    // userfuncs.h must be named only once in the generated source.
    QCOMPARE(source.count("userfuncs.h"), 1);
    // The messages are joined, so the warning may sit in any of them.
    QVERIFY(dialogs.messages.join(u'\n').contains(QStringLiteral("\"../outside.h\" is not a plain file name")));
}

void TestGenerator::includeFilesNotCopiedIntoProjectFolder()
{
    FixtureProject project(QStringLiteral("rich"), richFonts());
    ScriptedDialogs dialogs;
    const QStringList before = QDir(project.folder).entryList(QDir::Files);
    QVERIFY(WriteCCode(project.input(), optionsIn(project.folder)));
    QStringList after = QDir(project.folder).entryList(QDir::Files);
    // After the generated files are removed, the listing must equal the one taken before. When the
    // library folder is the project folder, no include file gets copied over itself.
    for (const QString &generated : {QStringLiteral("gfxlib.c"), QStringLiteral("gfxlib.h"), QStringLiteral("main.c")})
        after.removeOne(generated);
    QCOMPARE(after, before);
    // The warning comment heading the include list is still written in this case.
    QVERIFY(readAll(project.folder + "gfxlib.c").contains(
        "//Warning the following include files are copied from the Panelwright's Project folder\r\n"));
}

void TestGenerator::nameCollisionWarned()
{
    GeneratorInput input;
    // "Main-2" and "Main2" map to the same identifier, WINDOW_MAIN2. The test expects a single
    // warning and no refusal.
    input.windows << window(QStringLiteral("Main-2"), 0) << window(QStringLiteral("Main2"), 1);
    const GenerationResult result = GenerateCCodeFiles(input, optionsIn(QStringLiteral("/p/")));
    QVERIFY(result.refusal.isEmpty());
    QCOMPARE(result.warnings.size(), 1);
    QVERIFY(result.warnings.first().contains(QStringLiteral("WINDOW_MAIN2")));

    GeneratorInput clean;
    // "Main 2" and "Main2" give distinct identifiers here, since no warning is raised.
    clean.windows << window(QStringLiteral("Main 2"), 0) << window(QStringLiteral("Main2"), 1);
    QVERIFY(GenerateCCodeFiles(clean, optionsIn(QStringLiteral("/p/"))).warnings.isEmpty());
}

void TestGenerator::imageTableFollowsIds_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("imgEnum");
    QTest::addColumn<QString>("areaEnums");
    // IDs with gaps keep their own values as explicit enum initialisers instead of being
    // renumbered.
    QTest::newRow("gaps") << QList<int>{0, 2, 5}
                          << "\tIMG_I0 = 0,\r\n\tIMG_I2 = 2,\r\n\tIMG_I5 = 5,\r\n"
                          << "I0_AREA I2_AREA I5_AREA";
    // With IDs out of order, the IMG enum follows the list while the area enums are sorted by ID.
    QTest::newRow("out of order") << QList<int>{0, 2, 1}
                                  << "\tIMG_I0 = 0,\r\n\tIMG_I2 = 2,\r\n\tIMG_I1 = 1,\r\n"
                                  << "I0_AREA I1_AREA I2_AREA";
}

// The IMG enum keeps the list order; the area enums follow the IDs.
void TestGenerator::imageTableFollowsIds()
{
    QFETCH(QList<int>, ids);
    QFETCH(QString, imgEnum);
    QFETCH(QString, areaEnums);
    GeneratorInput input;
    input.windows << window(QStringLiteral("Main"), 0);
    for (int id : ids)
        input.images << image(QStringLiteral("I%1").arg(id), id, {QStringLiteral("A")});
    const QString header = headerOf(input);
    QVERIFY2(header.contains(QStringLiteral("typedef enum {\r\n") + imgEnum + QStringLiteral("} IMG;")),
             qPrintable(header));
    QStringList order;
    // Keeps lines ending in "_AREA;" and drops two leading characters and the semicolon. For
    // example, "} I0_AREA;" yields "I0_AREA".
    for (const QString &line : header.split(QStringLiteral("\r\n")))
        if (line.endsWith(QStringLiteral("_AREA;")))
            order << line.mid(2, line.size() - 3);
    QCOMPARE(order.join(u' '), areaEnums);
}

// A window without ID before the others shifts positions, not entries.
void TestGenerator::windowWithoutIdKeepsOthersOwnFiles()
{
    GeneratorInput input;
    input.images << image(QStringLiteral("Pad"), 0, {QStringLiteral("Text"), QStringLiteral("Go")});
    // The first area "Text" gets type 1, while "Go" keeps type 0.
    input.images[0].areas[0].type = 1;
    WindowInput orphan = window(QStringLiteral("Orphan"), -1);
    WindowInput first = window(QStringLiteral("First"), 0);
    WindowInput second = window(QStringLiteral("Second"), 1);
    // The last two numbers of each instance reappear as the coordinates in gfx_DisplayImage, as
    // the check on 3, 4 below shows.
    first.instances.append({QStringLiteral("Pad"), QStringLiteral("Pad"), 0, 0, 1, 2});
    second.instances.append({QStringLiteral("Pad"), QStringLiteral("Pad"), 0, 1, 3, 4});
    ActionInput remove;
    remove.section = QStringLiteral("Pad/Go");
    // In the expected output, this action on Second's "Pad/Go" area produces RemoveWindow().
    remove.kind = 3;
    second.actions.append(remove);
    input.windows << orphan << first << second;
    const GenerationResult result = GenerateCCodeFiles(input, optionsIn(QStringLiteral("/p/")));
    const QString source = QString::fromLatin1(fileOf(result, QStringLiteral("/p/gfxlib.c")));
    // The action code must use Second's own g_SecondEditStr even though Orphan sits before it in
    // the list.
    QVERIFY2(source.contains(QStringLiteral("\t\t\t\t\t\tRemoveWindow();\r\n\r\n"
                                            "\t\t\t\t\t\tif(g_SecondEditStr[0] != NULL)\r\n")),
             qPrintable(source));
    QVERIFY(source.contains(QStringLiteral("AssociateHandleToImageId(gfx_DisplayImage(IMG_PAD, 3, 4), Image);")));
    // The window without an ID contributes no identifier at all.
    QVERIFY(!source.contains(QStringLiteral("ORPHAN")));
}

void TestGenerator::cp1252Bytes()
{
    GeneratorInput input;
    WindowInput main = window(QStringLiteral("Main"), 0);
    // Characters outside ASCII in a display name become single cp1252 bytes in the output.
    main.display = QString::fromUtf8("Grüße");
    main.instances.append({QStringLiteral("Pad"), QStringLiteral("Pad"), 0, 0, 1, 2});
    input.windows << main;
    input.images << image(QStringLiteral("Pad"), 0);
    const GenerationResult result = GenerateCCodeFiles(input, optionsIn(QStringLiteral("/p/")));
    const QByteArray source = fileOf(result, QStringLiteral("/p/gfxlib.c"));
    // The literal is split after \xDF so the hex escape does not swallow the following 'e'.
    QVERIFY(source.contains("\t\t\t\tGr\xFC\xDF" "e();\r\n"));
    // Every LF must belong to a CRLF pair.
    QCOMPARE(source.count("\n"), source.count("\r\n"));
    // The file ends with a closing brace followed by CRLF.
    QVERIFY(source.endsWith("}\r\n"));
}

QTEST_MAIN(TestGenerator)
#include "tst_generator.moc"
