/*
 * Tests C code generation. Whole fixture projects are written through WriteCCode and compared with
 * golden files, and small hand-built GeneratorInput values go through GenerateCCodeFiles and are
 * searched for exact CRLF-terminated lines. ScriptedDialogs records the messages and questions a
 * run shows and supplies queued answers, so the tests can check that a refused run writes nothing
 * and that only files the run did not write before are asked about. ruleProject builds the small
 * window Main with image Pad and changes it in one named way. The text rules table then pairs each
 * variant with lines that must or must not appear. The last tests cover the Windows-1252 byte
 * output of CodeText and the reading of window files with damaged counts.
 */
#include "CodeText.h"
#include "GenerateRun.h"
#include "GeneratorFixtures.h"
#include "IniFile.h"
#include "ScriptedDialogs.h"

using namespace pw;
using namespace pw::test;

namespace {

// Generated main.c holds the absolute project folder. Replacing it keeps the golden files
// independent of where the temporary folder is. The folder ends in "/" and so does the
// placeholder, so the path separator is kept.
QByteArray withoutFolder(QByteArray bytes, const QString &folder)
{
    return bytes.replace(folder.toUtf8(), "<PROJECT>/");
}

// Returns an empty array when no generated file has that path; the callers then fail on an empty
// or non-matching text.
QByteArray fileOf(const GenerationResult &result, const QString &path)
{
    for (const GeneratedFile &file : result.files)
        if (file.path == path)
            return file.bytes;
    return {};
}

WindowInput window(const QString &name, int id)
{
    WindowInput w;
    w.name = name;
    w.id = id;
    return w;
}

// areaCount follows the list size, and every area gets type 0. ruleProject sets type 1 on the
// areas it wants as text boxes.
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

// Returns an empty string when no gfxlib.h was produced.
QString headerOf(const GeneratorInput &input)
{
    const GenerationResult result = GenerateCCodeFiles(input, optionsIn(QStringLiteral("/p/")));
    return QString::fromLatin1(fileOf(result, QStringLiteral("/p/gfxlib.h")));
}

ActionInput action(const QString &section, int kind)
{
    ActionInput a;
    a.section = section;
    a.kind = kind;
    return a;
}

// A window Main showing image Pad (areas Text, Note, Go; Text a text box),
// changed in the one way that the variant names.
GeneratorInput ruleProject(const QString &variant)
{
    // ID 0 for both the image and the window; pad.areas[0] becomes the text box named Text.
    GeneratorInput input;
    ImageInput pad = image(QStringLiteral("Pad"), 0,
                           {QStringLiteral("Text"), QStringLiteral("Note"), QStringLiteral("Go")});
    pad.areas[0].type = 1;
    WindowInput main = window(QStringLiteral("Main"), 0);
    // The last two values are the position handed to gfx_DisplayImage, as
    // windowWithoutIdKeepsOthersOwnFiles shows with 3 and 4.
    main.instances.append({QStringLiteral("Pad"), QStringLiteral("Pad"), 0, 0, 1, 2});
    if (variant == QStringLiteral("two text boxes")) {
        pad.areas[1].type = 1;
    } else if (variant == QStringLiteral("target area in other case")) {
        ActionInput append = action(QStringLiteral("Pad/Go"), 6);
        // The target area is written in another case than the area name "Text"; textRules expects
        // it to resolve to PAD_AREA_TEXT.
        append.area = QStringLiteral("Pad/TEXT");
        append.charCode = 'A';
        main.actions.append(append);
    } else if (variant == QStringLiteral("window without instances")) {
        WindowInput empty = window(QStringLiteral("Empty"), 1);
        empty.clearFirst = true;
        empty.display = QStringLiteral("Update");
        // Empty is appended before Main is prepended, so Main stays windows[0] in every variant,
        // which userCallsNeedADeclaration relies on.
        input.windows << empty;
    } else if (variant == QStringLiteral("black clear colour")) {
        main.clearFirst = true;
        main.clearColor = 0;
    } else if (variant == QStringLiteral("fonts with special characters")) {
        // Plain has no special characters; the other two fonts have three and five.
        input.fonts << FontInput{QStringLiteral("Arial (8x8)"), {"a", "b", "c"}}
                    << FontInput{QStringLiteral("Plain (9x9)"), {}}
                    << FontInput{QStringLiteral("Symbols (10x10)"), {"p", "q", "r", "s", "t"}};
    } else if (variant == QStringLiteral("no images")) {
        main.instances.clear();
        input.windows.prepend(main);
        // Returns before Pad is added, so this variant has neither images nor instances.
        return input;
    }
    input.windows.prepend(main);
    input.images << pad;
    return input;
}

QString generated(const GeneratorInput &input, const QString &file)
{
    const GenerationResult result = GenerateCCodeFiles(input, optionsIn(QStringLiteral("/p/")));
    return QString::fromLatin1(fileOf(result, QStringLiteral("/p/") + file));
}

} // namespace

// Private slots run in the order declared. A slot with a matching _data slot runs once for each of
// its rows.
class TestGenerator : public QObject {
    Q_OBJECT
private slots:
    void minimalProject();
    void richProject_data();
    void richProject();

    void refusalWritesNothing_data();
    void refusalWritesNothing();
    void warningsReturnedNotShown();
    void noMessageWhenClean();
    void projectFilesRefused_data();
    void projectFilesRefused();
    void userFileReplacedOnlyWhenAgreed_data();
    void userFileReplacedOnlyWhenAgreed();
    void userCallsNeedADeclaration_data();
    void userCallsNeedADeclaration();
    void previousFilesReplacedWithoutAsking();
    void includeFilesCopied();
    void includeFilesNotCopiedIntoProjectFolder();
    void nameCollisionWarned();
    void instanceIdOfNoImageLeftOut();
    void imageTableFollowsIds_data();
    void imageTableFollowsIds();
    void windowWithoutIdKeepsOthersOwnFiles();
    void cp1252Bytes();
    void textRules_data();
    void textRules();
    void mainFileUserParts_data();
    void mainFileUserParts();
    void damagedCountsReadAsTheFileHolds();
    void codeTextBytes();
};

void TestGenerator::minimalProject()
{
    FixtureProject project(QStringLiteral("minimal"));
    ScriptedDialogs dialogs;
    const CCodeOptions options = optionsIn(project.folder);
    // The minimal fixture raises no message and no question, and all three files match their
    // golden copies byte for byte.
    QVERIFY(WriteCCode(project.input(), options).written);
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
    QVERIFY(WriteCCode(project.input(), options).written);
    // The data tag names the golden subfolder, so the USB and RS232 outputs each have their own
    // golden files.
    const QString golden = QString::fromLatin1(QTest::currentDataTag()) + u'/';
    // Only main.c holds the project folder path, so only it goes through withoutFolder; the
    // library files are read from the libraryDir that richOptions chose.
    PW_COMPARE_GOLDEN(withoutFolder(readAll(project.folder + "main.c"), project.folder),
                      golden + QStringLiteral("main.c"));
    PW_COMPARE_GOLDEN(readAll(options.libraryDir + "gfxlib.h"), golden + QStringLiteral("gfxlib.h"));
    PW_COMPARE_GOLDEN(readAll(options.libraryDir + "gfxlib.c"), golden + QStringLiteral("gfxlib.c"));
}

void TestGenerator::refusalWritesNothing_data()
{
    QTest::addColumn<bool>("windowsHaveIds");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("mainFile");
    QTest::addColumn<QString>("messagePart");
    // ID -1 gives the only window no ID, and the run is refused for that. The other rows refuse
    // because of file names: a library with a .h name, or a main file equal to the library or to
    // its header.
    QTest::newRow("no window with an ID") << false << "gfxlib.c" << "main.c" << "window ID";
    QTest::newRow("library is a header") << true << "gfxlib.h" << "" << "\".h\"";
    QTest::newRow("main is the library") << true << "gfxlib.c" << "gfxlib.c" << "must differ";
    // The library gfxlib.c implies the header gfxlib.h, so this main name clashes with it.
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
    // This file stands in the way of the run; it must come through with its content unchanged.
    writeAll(folder + library, "keep me");
    GeneratorInput input;
    input.windows.append(window(QStringLiteral("Main"), windowsHaveIds ? 0 : -1));
    CCodeOptions options = optionsIn(folder);
    options.libraryFileName = library;
    options.mainFileName = mainFile;
    ScriptedDialogs dialogs;
    QVERIFY(!WriteCCode(input, options).written);
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY2(dialogs.messages.first().contains(messagePart), qPrintable(dialogs.messages.first()));
    // Listing the folder proves that a refused run leaves no file behind, not even a partial one.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{library});
    QCOMPARE(readAll(folder + library), QByteArray("keep me"));
}

void TestGenerator::warningsReturnedNotShown()
{
    FixtureProject project(QStringLiteral("rich"), richFonts());
    ScriptedDialogs dialogs;
    const CCodeRun run = WriteCCode(project.input(), optionsIn(project.folder));
    QVERIFY(run.written);
    // Warnings are handed back in the run result and are not shown as dialog messages.
    QVERIFY(dialogs.messages.isEmpty());
    const QString text = run.warnings.join(u'\n');
    QVERIFY2(text.contains(QStringLiteral("Window \"Settings\", action \"Keypad_1/Display\": its target "
                                          "is not a text box")),
             qPrintable(text));
    // The rich fixture has a window "Orphan", and it must cause no warning.
    QVERIFY2(text.contains(QStringLiteral("Window \"Orphan\"")) == false, qPrintable(text));
}

void TestGenerator::noMessageWhenClean()
{
    FixtureProject project(QStringLiteral("minimal"));
    ScriptedDialogs dialogs;
    const CCodeRun run = WriteCCode(project.input(), optionsIn(project.folder));
    QVERIFY(run.written);
    QVERIFY(run.warnings.isEmpty());
    QVERIFY(dialogs.messages.isEmpty());
    // A clean run neither shows a message nor asks a question.
    QVERIFY(dialogs.asked.isEmpty());
}

void TestGenerator::projectFilesRefused_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("mainFile");
    QTest::addColumn<QString>("named");
    QTest::newRow("project settings") << "project.ini" << "" << "project.ini";
    QTest::newRow("window file") << "Main Menu.win" << "" << "Main Menu.win";
    // The case differs from the image file's own name, so the project-file check must ignore case.
    QTest::newRow("image file, other case") << "gfxlib.c" << "KEYPAD.IMG" << "KEYPAD.IMG";
    QTest::newRow("bitmap") << "gfxlib.c" << "Keypad.bmp" << "Keypad.bmp";
    QTest::newRow("window preview") << "gfxlib.c" << "Main Menu_preview.bmp" << "Main Menu_preview.bmp";
    // The library settings.c implies the header settings.h, which is an include file of the
    // project (includeFilesCopied sees it copied), so the header name is refused.
    QTest::newRow("header is an include file") << "settings.c" << "" << "settings.h";
    QTest::newRow("main is an include file") << "gfxlib.c" << "userfuncs.h" << "userfuncs.h";
}

// Names of the project's own files never become generated files, wherever
// the output goes: nothing is written and the name is given.
void TestGenerator::projectFilesRefused()
{
    QFETCH(QString, library);
    QFETCH(QString, mainFile);
    QFETCH(QString, named);
    FixtureProject project(QStringLiteral("rich"), richFonts());
    // Written here so that a bitmap of the project is on disk for the "bitmap" row.
    writeAll(project.folder + QStringLiteral("Keypad.bmp"), "picture");
    const QStringList before = QDir(project.folder).entryList(QDir::Files);
    CCodeOptions options = optionsIn(project.folder);
    options.libraryFileName = library;
    options.mainFileName = mainFile;
    ScriptedDialogs dialogs;
    QVERIFY(!WriteCCode(project.input(), options).written);
    QCOMPARE(dialogs.messages.size(), 1);
    // The message starts with the refused name in quotes, whichever of the two options carries it.
    QVERIFY2(dialogs.messages.first().startsWith(u'"' + named + QStringLiteral("\" is a file of the project")),
             qPrintable(dialogs.messages.first()));
    QCOMPARE(QDir(project.folder).entryList(QDir::Files), before);
    QCOMPARE(readAll(project.folder + QStringLiteral("Keypad.bmp")), QByteArray("picture"));
}

void TestGenerator::userFileReplacedOnlyWhenAgreed_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

// userfuncs.c belongs to the user: generating a main file of that name asks
// first, and No leaves every file as it was.
void TestGenerator::userFileReplacedOnlyWhenAgreed()
{
    QFETCH(bool, agree);
    FixtureProject project(QStringLiteral("minimal"));
    writeAll(project.folder + QStringLiteral("userfuncs.c"), "mine");
    CCodeOptions options = optionsIn(project.folder);
    options.mainFileName = QStringLiteral("userfuncs.c");
    ScriptedDialogs dialogs;
    // The single queued answer is used by the one question below.
    dialogs.confirmAnswers.enqueue(agree);
    QCOMPARE(WriteCCode(project.input(), options).written, agree);
    QCOMPARE(dialogs.asked.size(), 1);
    // The question names the full path of the file that would be replaced.
    QVERIFY2(dialogs.asked.first().contains(project.folder + QStringLiteral("userfuncs.c")),
             qPrintable(dialogs.asked.first()));
    QCOMPARE(readAll(project.folder + QStringLiteral("userfuncs.c")) == "mine", !agree);
    // After No, gfxlib.c does not exist, so the refusal happens before any file is written.
    QCOMPARE(QFileInfo::exists(project.folder + QStringLiteral("gfxlib.c")), agree);
}

// What the previous run wrote is its own to replace; anything else existing
// is asked about, once per file.
void TestGenerator::previousFilesReplacedWithoutAsking()
{
    FixtureProject project(QStringLiteral("minimal"));
    const CCodeOptions first = optionsIn(project.folder);
    ScriptedDialogs dialogs;
    // The first run goes into a folder without generated files, so there is nothing to ask about.
    QVERIFY(WriteCCode(project.input(), first).written);
    QVERIFY(dialogs.asked.isEmpty());

    CCodeOptions again = first;
    // Listing all three files from the first run lets the second run replace them silently.
    again.previousFiles = {project.folder + QStringLiteral("gfxlib.c"),
                           project.folder + QStringLiteral("gfxlib.h"),
                           project.folder + QStringLiteral("main.c")};
    QVERIFY(WriteCCode(project.input(), again).written);
    QVERIFY(dialogs.asked.isEmpty());

    // Dropping main.c from the list turns it into someone else's file, so exactly that one file is
    // asked about.
    again.previousFiles.removeLast();
    dialogs.confirmAnswers.enqueue(true);
    QVERIFY(WriteCCode(project.input(), again).written);
    QCOMPARE(dialogs.asked.size(), 1);
    QVERIFY(dialogs.asked.first().contains(QStringLiteral("main.c")));
}

void TestGenerator::includeFilesCopied()
{
    FixtureProject project(QStringLiteral("rich"), richFonts());
    GeneratorInput input = project.input();
    // A path with a folder part; the run still writes the #include line for it, but it does not
    // copy the file and warns instead.
    input.windows[1].includeFiles.append(QStringLiteral("../outside.h"));
    CCodeOptions options = optionsIn(project.folder);
    options.libraryDir = project.folder + QStringLiteral("lib/");
    QVERIFY(QDir().mkpath(options.libraryDir));
    ScriptedDialogs dialogs;
    const CCodeRun run = WriteCCode(input, options);
    QVERIFY(run.written);
    // Only plain file names are copied into the library folder: settings.h and userfuncs.h come
    // along, next to the generated gfxlib.h.
    QCOMPARE(QDir(options.libraryDir).entryList({QStringLiteral("*.h")}, QDir::Files),
             (QStringList{QStringLiteral("gfxlib.h"), QStringLiteral("settings.h"),
                          QStringLiteral("userfuncs.h")}));
    QCOMPARE(readAll(options.libraryDir + "userfuncs.h"), readAll(project.folder + "userfuncs.h"));
    const QByteArray source = readAll(options.libraryDir + "gfxlib.c");
    QVERIFY(source.contains("#include \"../outside.h\"\r\n"));
    // userfuncs.h is included exactly once in the generated source.
    QCOMPARE(source.count("userfuncs.h"), 1);
    QVERIFY(run.warnings.join(u'\n').contains(QStringLiteral("\"../outside.h\" is not a plain file name")));
}

void TestGenerator::includeFilesNotCopiedIntoProjectFolder()
{
    FixtureProject project(QStringLiteral("rich"), richFonts());
    ScriptedDialogs dialogs;
    const QStringList before = QDir(project.folder).entryList(QDir::Files);
    QVERIFY(WriteCCode(project.input(), optionsIn(project.folder)).written);
    QStringList after = QDir(project.folder).entryList(QDir::Files);
    // Removing the three generated files must leave exactly the listing from before the run: no
    // include file is copied onto itself.
    for (const QString &generated : {QStringLiteral("gfxlib.c"), QStringLiteral("gfxlib.h"), QStringLiteral("main.c")})
        after.removeOne(generated);
    QCOMPARE(after, before);
    // The warning comment about copied include files is still written, even though nothing was
    // copied.
    QVERIFY(readAll(project.folder + "gfxlib.c").contains(
        "//Warning the following include files are copied from the Panelwright's Project folder\r\n"));
}

void TestGenerator::nameCollisionWarned()
{
    GeneratorInput input;
    // The hyphen is dropped, so both names become WINDOW_MAIN2. That gives one warning, and the
    // run is not refused.
    input.windows << window(QStringLiteral("Main-2"), 0) << window(QStringLiteral("Main2"), 1);
    const GenerationResult result = GenerateCCodeFiles(input, optionsIn(QStringLiteral("/p/")));
    QVERIFY(result.refusal.isEmpty());
    QCOMPARE(result.warnings.size(), 1);
    QVERIFY(result.warnings.first().contains(QStringLiteral("WINDOW_MAIN2")));

    GeneratorInput clean;
    // The space becomes an underscore (WINDOW_MAIN_2), so these names do not clash.
    clean.windows << window(QStringLiteral("Main 2"), 0) << window(QStringLiteral("Main2"), 1);
    QVERIFY(GenerateCCodeFiles(clean, optionsIn(QStringLiteral("/p/"))).warnings.isEmpty());
}

// 0xFF is the kit's "no image" value: GetImageId answers it for any unknown
// handle, so an instance with that ID would run another instance's actions.
void TestGenerator::instanceIdOfNoImageLeftOut()
{
    GeneratorInput input;
    input.images << image(QStringLiteral("Pad"), 0, {QStringLiteral("Go")});
    WindowInput main = window(QStringLiteral("Main"), 0);
    main.instances.append({QStringLiteral("Lost"), QStringLiteral("Pad"), 0, 255, 1, 2});
    // 254 is the highest ID that is kept, and it directly precedes the IMG_ID_NONE entry in the
    // header.
    main.instances.append({QStringLiteral("Kept"), QStringLiteral("Pad"), 0, 254, 3, 4});
    // An action on the left-out instance must vanish too; the source check below finds no trace of
    // Lost.
    main.actions.append(action(QStringLiteral("Lost/Go"), 3));
    input.windows << main;
    const GenerationResult result = GenerateCCodeFiles(input, optionsIn(QStringLiteral("/p/")));
    const QString header = QString::fromLatin1(fileOf(result, QStringLiteral("/p/gfxlib.h")));
    const QString source = QString::fromLatin1(fileOf(result, QStringLiteral("/p/gfxlib.c")));
    QVERIFY2(header.contains(QStringLiteral("\tIMG_ID_MAIN_KEPT = 254,\r\n\tIMG_ID_NONE = 0xFF,")),
             qPrintable(header));
    QVERIFY(!header.contains(QStringLiteral("IMG_ID_MAIN_LOST")));
    QVERIFY(!source.contains(QStringLiteral("IMG_ID_MAIN_LOST")));
    const QString warnings = result.warnings.join(u'\n');
    QVERIFY2(warnings.contains(QStringLiteral("Window \"Main\": image instance \"Lost\" has the "
                                              "instance ID 255")),
             qPrintable(warnings));
}

void TestGenerator::imageTableFollowsIds_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("imgEnum");
    QTest::addColumn<QString>("areaEnums");
    // The gaps are kept as given: enum values are the IDs themselves, not positions.
    QTest::newRow("gaps") << QList<int>{0, 2, 5}
                          << "\tIMG_I0 = 0,\r\n\tIMG_I2 = 2,\r\n\tIMG_I5 = 5,\r\n"
                          << "I0_AREA I2_AREA I5_AREA";
    // IMG keeps the list order 0, 2, 1, while the area enums come out sorted by ID, as 0, 1, 2.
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
    // The Text area becomes a text box, so each window with a Pad instance gets its own edit
    // string.
    input.images[0].areas[0].type = 1;
    WindowInput orphan = window(QStringLiteral("Orphan"), -1);
    WindowInput first = window(QStringLiteral("First"), 0);
    WindowInput second = window(QStringLiteral("Second"), 1);
    first.instances.append({QStringLiteral("Pad"), QStringLiteral("Pad"), 0, 0, 1, 2});
    second.instances.append({QStringLiteral("Pad"), QStringLiteral("Pad"), 0, 1, 3, 4});
    ActionInput remove;
    remove.section = QStringLiteral("Pad/Go");
    remove.kind = 3;
    second.actions.append(remove);
    // Orphan takes position 0 ahead of First and Second. The checks below show that Second's
    // action and display still use Second's own names and position 3, 4.
    input.windows << orphan << first << second;
    const GenerationResult result = GenerateCCodeFiles(input, optionsIn(QStringLiteral("/p/")));
    const QString source = QString::fromLatin1(fileOf(result, QStringLiteral("/p/gfxlib.c")));
    QVERIFY2(source.contains(QStringLiteral("\t\t\t\t\t\tRemoveWindow();\r\n\r\n"
                                            "\t\t\t\t\t\tif(g_SecondEditStr[0] != NULL)\r\n")),
             qPrintable(source));
    QVERIFY(source.contains(QStringLiteral("AssociateHandleToImageId(gfx_DisplayImage(IMG_PAD, 3, 4), Image);")));
    QVERIFY(!source.contains(QStringLiteral("ORPHAN")));
}

void TestGenerator::userCallsNeedADeclaration_data()
{
    QTest::addColumn<bool>("includeUserFile");
    QTest::addColumn<QString>("includeFile");
    QTest::addColumn<bool>("called");
    QTest::newRow("nothing declares them") << false << "" << false;
    QTest::newRow("user file included") << true << "" << true;
    QTest::newRow("include file of a window") << false << "userfuncs.h" << true;
}

// "Also call function" of a window and of two actions: called only when an
// include can declare the functions, else left out with a warning each; the
// action of kind 0 then has no area test at all.
void TestGenerator::userCallsNeedADeclaration()
{
    QFETCH(bool, includeUserFile);
    QFETCH(QString, includeFile);
    QFETCH(bool, called);
    // The name "one text box" matches no branch in ruleProject, so the project comes back
    // unchanged.
    GeneratorInput input = ruleProject(QStringLiteral("one text box"));
    WindowInput &main = input.windows[0];
    // display names a function called when the window is drawn; this makes it the window's own
    // user call.
    main.display = QStringLiteral("Redraw");
    if (!includeFile.isEmpty())
        main.includeFiles << includeFile;
    // The kind 0 action has only a user call; when that call is left out, no area test for Note is
    // written at all, which the PAD_AREA_NOTE check shows.
    ActionInput beep = action(QStringLiteral("Pad/Note"), 0);
    beep.user = QStringLiteral("Beep");
    ActionInput log = action(QStringLiteral("Pad/Go"), 3);
    // Given with parentheses; it still comes out as "Log();" and is quoted as typed in the
    // warning.
    log.user = QStringLiteral("Log()");
    main.actions << beep << log;
    CCodeOptions options = optionsIn(QStringLiteral("/p/"));
    options.includeUserFile = includeUserFile;
    options.userFile = QStringLiteral("myfile");

    const GenerationResult result = GenerateCCodeFiles(input, options);
    const QString source = QString::fromLatin1(fileOf(result, QStringLiteral("/p/gfxlib.c")));
    // The kind 3 action on Go keeps its area test and RemoveWindow call in every row; only the
    // user call depends on a declaration.
    QVERIFY(source.contains(QStringLiteral("\t\t\t\t\tif(AreaId == PAD_AREA_GO)\r\n\t\t\t\t\t{\r\n"
                                           "\t\t\t\t\t\tRemoveWindow();\r\n")));
    QCOMPARE(source.contains(QStringLiteral("\t\t\t\tRedraw();\r\n")), called);
    QCOMPARE(source.contains(QStringLiteral("\t\t\t\t\t\tBeep();\r\n")), called);
    QCOMPARE(source.contains(QStringLiteral("\t\t\t\t\t\tLog();\r\n")), called);
    QCOMPARE(source.contains(QStringLiteral("PAD_AREA_NOTE")), called);
    const QStringList warnings = result.warnings.filter(QStringLiteral("\"Include User File\" is off"));
    if (called) {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
        return;
    }
    // The expected order puts the Pad/Go warning before Pad/Note, although Note was appended
    // first, so this comparison also fixes the warning order.
    QCOMPARE(warnings, (QStringList{
        QStringLiteral("Window \"Main\" calls \"Redraw\" when it is drawn, but nothing declares it: "
                       "\"Include User File\" is off and no window has include files; the call was left out."),
        QStringLiteral("Window \"Main\", action \"Pad/Go\": it also calls \"Log()\", but nothing declares "
                       "it: \"Include User File\" is off and no window has include files; the call was left out."),
        QStringLiteral("Window \"Main\", action \"Pad/Note\": it also calls \"Beep\", but nothing declares "
                       "it: \"Include User File\" is off and no window has include files; the call was left out.")}));
}

void TestGenerator::cp1252Bytes()
{
    GeneratorInput input;
    WindowInput main = window(QStringLiteral("Main"), 0);
    // The display call carries non-ASCII letters, and includeUserFile is on so that the call is
    // written.
    main.display = QString::fromUtf8("Grüße");
    main.instances.append({QStringLiteral("Pad"), QStringLiteral("Pad"), 0, 0, 1, 2});
    input.windows << main;
    input.images << image(QStringLiteral("Pad"), 0);
    CCodeOptions options = optionsIn(QStringLiteral("/p/"));
    options.includeUserFile = true;
    options.userFile = QStringLiteral("user");
    const GenerationResult result = GenerateCCodeFiles(input, options);
    const QByteArray source = fileOf(result, QStringLiteral("/p/gfxlib.c"));
    // ü and ß each become one Windows-1252 byte in the source.
    QVERIFY(source.contains("\t\t\t\tGr\xFC\xDF" "e();\r\n"));
    // Every LF is part of a CRLF pair; no line ends with a bare LF.
    QCOMPARE(source.count("\n"), source.count("\r\n"));
    QVERIFY(source.endsWith("}\r\n"));
}

void TestGenerator::textRules_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // With a single text box RemoveAllImages tests g_MainEditStr[0] directly, without a counter or
    // loop.
    QTest::newRow("one text box: no loop counter")
        << "one text box" << "gfxlib.c"
        << QStringList{"void RemoveAllImages(void)\r\n{\r\n\tif(g_MainEditStr[0] != NULL)\r\n",
                       "\tIMG_ID ImageId;\r\n\r\n"}
        << QStringList{"\tIMG_ID ImageId;\r\n\tuint16_t i;", "i<1;"};
    QTest::newRow("two text boxes: loop counter in both functions")
        << "two text boxes" << "gfxlib.c"
        << QStringList{"void RemoveAllImages(void)\r\n{\r\n\tuint16_t i;\r\n\r\n\tfor(i=0;i<2;i++)\r\n",
                       "\tIMG_ID ImageId;\r\n\tuint16_t i;\r\n\r\n"}
        << QStringList{};
    QTest::newRow("no actions: empty switch")
        << "one text box" << "gfxlib.c"
        << QStringList{"\t\tswitch(g_CurrentWindow)\r\n\t\t{\r\n\t\t}\r\n\t}\r\n}\r\n"}
        << QStringList{};
    QTest::newRow("target area named in another case")
        << "target area in other case" << "gfxlib.c"
        << QStringList{"\t\t\t\t\t\tDisplayCharacter(IMG_ID_MAIN_PAD, PAD_AREA_TEXT, &g_MainEditStr[0], 'A', "
                       "FONT_TYPE_DEFAULT_8X8, 0x0000, 0xFFFF);\r\n"}
        << QStringList{};
    QTest::newRow("window without instances: label and break only")
        << "window without instances" << "gfxlib.c"
        << QStringList{"\t\tcase WINDOW_EMPTY:\r\n\t\t\tbreak;\r\n",
                       "\t\t\tcase WINDOW_EMPTY:\r\n\t\t\t\tbreak;\r\n"}
        << QStringList{"Update"};
    QTest::newRow("black clear colour")
        << "black clear colour" << "gfxlib.c"
        << QStringList{"\t\t\tcase WINDOW_MAIN:\r\n\t\t\t\tgfx_ClearScreen(0x0000, FALSE);\r\n"
                       "\t\t\t\tDisplayImage(IMG_ID_MAIN_PAD);\r\n"}
        << QStringList{};
    QTest::newRow("clear first unset")
        << "one text box" << "gfxlib.c" << QStringList{} << QStringList{"gfx_ClearScreen"};
    QTest::newRow("special characters: largest count sets the limit")
        << "fonts with special characters" << "gfxlib.h"
        << QStringList{"#define __GFXLIB_H__\r\n\r\n#define MAX_FONT_CHARACTERS 100\r\n\r\n#include",
                       "\tFONT_TYPE_PLAIN_9X9 = 2,\r\n",
                       "\tFONT_CHARACTER_ARIAL_8X8_C = 129,\r\n} FONT_CHARACTER_ARIAL_8X8;\r\n\r\n",
                       "\tFONT_CHARACTER_SYMBOLS_10X10_P = 127,\r\n",
                       "\tFONT_CHARACTER_SYMBOLS_10X10_T = 131,\r\n} FONT_CHARACTER_SYMBOLS_10X10;\r\n\r\n"
                       "typedef struct {"}
        << QStringList{"FONT_CHARACTER_PLAIN"};
    QTest::newRow("no fonts")
        << "one text box" << "gfxlib.h"
        << QStringList{"typedef enum {\r\n\tFONT_TYPE_DEFAULT_8X8 = 0,\r\n} FONT_TYPE;\r\n\r\ntypedef struct {"}
        << QStringList{"MAX_FONT_CHARACTERS", "FONT_CHARACTER_"};
    QTest::newRow("no images")
        << "no images" << "gfxlib.h"
        << QStringList{"typedef enum {\r\n\tIMG_ID_NONE = 0xFF,\r\n} IMG_ID;\r\n\r\ntypedef enum {\r\n"
                       "\tFONT_TYPE_DEFAULT_8X8"}
        << QStringList{"} IMG;", "_AREA"};
}

// Rules of the generated text shown by small projects, each as the exact
// lines it must or must not produce.
void TestGenerator::textRules()
{
    QFETCH(QString, variant);
    QFETCH(QString, file);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString text = generated(ruleProject(variant), file);
    // Makes sure the file was generated, so the absent checks cannot pass on an empty text.
    QVERIFY(!text.isEmpty());
    for (const QString &part : present)
        QVERIFY2(text.contains(part), qPrintable(part));
    for (const QString &part : absent)
        QVERIFY2(!text.contains(part), qPrintable(part));
}

void TestGenerator::mainFileUserParts_data()
{
    QTest::addColumn<QString>("userFile");
    QTest::addColumn<QString>("userFunction");
    QTest::addColumn<QString>("expected");
    const QString head = QStringLiteral("#include <devkit_24ep512gu810.h>\r\n\r\n");
    const QString loop = QStringLiteral("\t\tgfx_TouchTask();\r\n");
    const QString end = QStringLiteral("\t}\r\n}\r\n");
    QTest::newRow("file without extension gets .c")
        << "myfile" << "" << head + "#include \"myfile.c\"\r\n\r\n#include \"gfxlib.c\"\r\n";
    QTest::newRow("file with extension kept") << "myfile.h" << ""
                                              << head + "#include \"myfile.h\"\r\n\r\n#include \"gfxlib.c\"\r\n";
    // The two "both empty" rows check different parts of the same main.c: the includes and the end
    // of the loop.
    QTest::newRow("both empty: no lines") << "" << "" << head + "#include \"gfxlib.c\"\r\n";
    QTest::newRow("both empty: loop unchanged") << "" << "" << loop + end;
    // The three forms of the function all become "Poll();", written after gfx_TouchTask with an
    // empty line before it.
    QTest::newRow("bare function") << "" << "Poll" << loop + "\r\n\t\tPoll();\r\n" + end;
    QTest::newRow("function with parentheses") << "" << "Poll()" << loop + "\r\n\t\tPoll();\r\n" + end;
    QTest::newRow("function statement") << "" << "Poll();" << loop + "\r\n\t\tPoll();\r\n" + end;
}

// "Include User File" checked: the user's file and function appear only when
// typed.
void TestGenerator::mainFileUserParts()
{
    QFETCH(QString, userFile);
    QFETCH(QString, userFunction);
    QFETCH(QString, expected);
    CCodeOptions options = optionsIn(QStringLiteral("/p/"));
    options.includeUserFile = true;
    options.userFile = userFile;
    options.userFunction = userFunction;
    const GenerationResult result = GenerateCCodeFiles(ruleProject(QStringLiteral("one text box")), options);
    const QString text = QString::fromLatin1(fileOf(result, QStringLiteral("/p/main.c")));
    QVERIFY2(text.contains(expected), qPrintable(text));
}

// Lines go to the buffer as Windows-1252 bytes; a character the code page
// lacks becomes "?", as in every file the program writes.
void TestGenerator::codeTextBytes()
{
    CodeText c;
    c.line(QStringLiteral("int a;"));
    // Indent 2 gives two tabs. é and € map to the Windows-1252 bytes E9 and 80, and the CJK
    // character, missing from the code page, becomes "?".
    c.line(2, QString::fromUtf8("// \u00e9\u20ac \u4e2d"));
    c.empty();
    // An indented empty line keeps its tab, giving "\t\r\n", unlike empty(), which gives a bare
    // CRLF.
    c.line(1, QString());
    CodeText tail;
    tail.line(QStringLiteral("}"));
    // append adds tail's bytes after c's own lines.
    c.append(tail);
    QCOMPARE(c.bytes(), QByteArray("int a;\r\n\t\t// \xE9\x80 ?\r\n\r\n\t\r\n}\r\n"));
}

QTEST_MAIN(TestGenerator)
#include "tst_generator.moc"

// A hand-damaged count must neither stall the generator nor add instances.
void TestGenerator::damagedCountsReadAsTheFileHolds()
{
    FixtureProject project(QStringLiteral("minimal"));
    const GeneratorInput before = project.input();
    QVERIFY(!before.windows.isEmpty());
    // GetWindowFile(0) gives the file of the first window; the counts of two of its sections are
    // overwritten with 2000000000.
    const QString window = project.windows.GetWindowFile(0);
    IniFile(window).writeInteger(QStringLiteral("images"), QStringLiteral("count"), 2000000000);
    IniFile(window).writeInteger(QStringLiteral("Include Files"), QStringLiteral("count"), 2000000000);
    const GeneratorInput after = project.input();
    // Instances and include files are read as the file holds them, so the damaged counts change
    // neither their number nor their content.
    QCOMPARE(after.windows[0].instances.size(), before.windows[0].instances.size());
    QCOMPARE(after.windows[0].includeFiles, before.windows[0].includeFiles);
}
