/*
 * Tests the enum listing that the Show IDs window displays. The listing is checked against a fixed
 * expected text, against the gfxlib.h header that GenerateCCodeFiles writes for the same input,
 * and through the TFPWShowIDs window itself. Most cases start from workedExample, add or remove
 * one part, then call EnumListingText. closingLines reduces a listing to its enum closing lines so
 * that the presence and order of blocks can be compared. The two window tests drive the dialog by
 * mouse clicks, one of them from a zero-delay timer while ShowProjectIds is running.
 */
#include "EnumListing.h"
#include "GeneratorFixtures.h"
#include "PWShowIDs.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

using namespace pw;
using namespace pw::test;

namespace {

// One window "Main Menu" with ID 0 that holds one instance of image "Ok Button" (image ID 2,
// instance ID 3), that image with two areas, and one font besides the default one.
GeneratorInput workedExample()
{
    GeneratorInput input;
    WindowInput window;
    window.name = QStringLiteral("Main Menu");
    window.id = 0;
    // The third and fourth values come back as IMG_OK_BUTTON = 2 and IMG_ID_MAIN_MENU_OK_BUTTON =
    // 3 in the expected text.
    window.instances.append({QStringLiteral("Ok Button"), QStringLiteral("Ok Button"), 2, 3, 0, 0});
    input.windows.append(window);
    ImageInput image;
    image.title = QStringLiteral("Ok Button");
    image.id = 2;
    // areaCount is set next to the areas list; the "image without areas" row of blocks() shows
    // that areaCount alone decides whether the area enum is written.
    image.areaCount = 2;
    image.areas = {AreaInput{QStringLiteral("Area 1")}, AreaInput{QStringLiteral("Area 2")}};
    input.images.append(image);
    input.fonts.append({QStringLiteral("Arial Bold (12x16)"), {}});
    return input;
}

// Listing lines are separated by CRLF and every enum ends with a line "} NAME;", so the result is
// the ordered list of enums that are present.
QStringList closingLines(const QString &listing)
{
    QStringList closings;
    for (const QString &line : listing.split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("} ")))
            closings << line;
    return closings;
}

} // namespace

// Each data-driven slot gets its rows from the matching _data slot; QTest runs every row as a
// separate case.
class TestEnumListing : public QObject {
    Q_OBJECT
private slots:
    void workedExampleText();
    void blocks_data();
    void blocks();
    void listsWhatTheHeaderHolds_data();
    void listsWhatTheHeaderHolds();
    void listingWindowShowsText();
    void showProjectIdsOpensAndCloses();
    void listingNeedsNoActions();
};

void TestEnumListing::workedExampleText()
{
    // Trace: window ID 0 is listed as 1; the font enum always opens with FONT_TYPE_DEFAULT_8X8 =
    // 0, so the one given font takes 1; area entries count from 0 in list order; blocks are
    // separated by an empty CRLF line, and the last block has no trailing line break.
    QCOMPARE(EnumListingText(workedExample()),
             QStringLiteral("typedef enum {\r\n\tWINDOW_MAIN_MENU = 1,\r\n} WINDOW;\r\n\r\n"
                            "typedef enum {\r\n\tIMG_ID_MAIN_MENU_OK_BUTTON = 3,\r\n} IMG_ID;\r\n\r\n"
                            "typedef enum {\r\n\tIMG_OK_BUTTON = 2,\r\n} IMG;\r\n\r\n"
                            "typedef enum {\r\n\tOK_BUTTON_AREA_AREA_1 = 0,\r\n\tOK_BUTTON_AREA_AREA_2 = 1,\r\n"
                            "} OK_BUTTON_AREA;\r\n\r\n"
                            "typedef enum {\r\n\tFONT_TYPE_DEFAULT_8X8 = 0,\r\n\tFONT_TYPE_ARIAL_BOLD_12X16 = 1,\r\n"
                            "} FONT_TYPE;"));
}

void TestEnumListing::blocks_data()
{
    QTest::addColumn<bool>("windows");
    QTest::addColumn<bool>("images");
    QTest::addColumn<int>("areaCount");
    QTest::addColumn<QStringList>("closings");
    QTest::newRow("everything") << true << true << 2
                                << QStringList{"} WINDOW;", "} IMG_ID;", "} IMG;", "} OK_BUTTON_AREA;", "} FONT_TYPE;"};
    QTest::newRow("no windows") << false << true << 2
                                << QStringList{"} IMG;", "} OK_BUTTON_AREA;", "} FONT_TYPE;"};
    QTest::newRow("no images") << true << false << 2 << QStringList{"} WINDOW;", "} FONT_TYPE;"};
    QTest::newRow("image without areas") << true << true << 0
                                         << QStringList{"} WINDOW;", "} IMG_ID;", "} IMG;", "} FONT_TYPE;"};
    // With no windows and no images only the font enum remains, because the default font is always
    // listed.
    QTest::newRow("empty project") << false << false << 0 << QStringList{"} FONT_TYPE;"};
}

void TestEnumListing::blocks()
{
    QFETCH(bool, windows);
    QFETCH(bool, images);
    QFETCH(int, areaCount);
    QFETCH(QStringList, closings);
    GeneratorInput input = workedExample();
    // Windows carry the instances, so removing them drops both the WINDOW and the IMG_ID blocks,
    // as the "no windows" row expects.
    if (!windows)
        input.windows.clear();
    if (!images)
        input.images.clear();
    else
        input.images[0].areaCount = areaCount;
    const QString listing = EnumListingText(input);
    QCOMPARE(closingLines(listing), closings);
    // The font block is always last, and nothing follows its closing line.
    QVERIFY(listing.endsWith(QStringLiteral("} FONT_TYPE;")));
}

void TestEnumListing::listsWhatTheHeaderHolds_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("leftOut");
    QTest::newRow("worked example") << "" << "";
    QTest::newRow("image without an ID") << "image without ID" << "IMG_LOST";
    // The same variant as the row above, checked for its area entries instead of its IMG entry.
    QTest::newRow("areas of an image without an ID") << "image without ID" << "LOST_AREA";
    QTest::newRow("instance with the no-image ID") << "instance ID 255" << "IMG_ID_MAIN_MENU_LOST";
}

// Show IDs lists exactly the enum entries the generated header holds, so
// nothing the header leaves out is offered to the user's own code.
void TestEnumListing::listsWhatTheHeaderHolds()
{
    QFETCH(QString, variant);
    QFETCH(QString, leftOut);
    GeneratorInput input = workedExample();
    if (variant == QStringLiteral("image without ID")) {
        ImageInput lost;
        lost.title = QStringLiteral("Lost");
        // An ID of -1 is how these tests give an image without an ID.
        lost.id = -1;
        lost.areaCount = 1;
        lost.areas = {AreaInput{QStringLiteral("Tap")}};
        input.images.append(lost);
    } else if (variant == QStringLiteral("instance ID 255")) {
        input.windows[0].instances.append(
            {QStringLiteral("Lost"), QStringLiteral("Ok Button"), 2, 255, 0, 0});
    }
    const QString listing = EnumListingText(input);
    QString header;
    // optionsIn("/p/") puts the generated paths under "/p/", so the header is picked out by its
    // full path.
    for (const GeneratedFile &file : GenerateCCodeFiles(input, optionsIn(QStringLiteral("/p/"))).files) {
        if (file.path == QStringLiteral("/p/gfxlib.h"))
            header = QString::fromLatin1(file.bytes);
    }
    QVERIFY(!header.isEmpty());
    for (const QString &line : listing.split(QStringLiteral("\r\n"))) {
        // Entry lines are the tab-indented ones. Requiring the trailing CRLF in the header makes
        // each match a whole line, not the prefix of a longer entry.
        if (line.startsWith(u'\t'))
            QVERIFY2(header.contains(line + QStringLiteral("\r\n")), qPrintable(line));
    }
    if (!leftOut.isEmpty())
        QVERIFY2(!listing.contains(leftOut), qPrintable(listing));
}

void TestEnumListing::listingWindowShowsText()
{
    const QString listing = EnumListingText(workedExample());
    TFPWShowIDs window(listing);
    window.show();
    QVERIFY(window.ShowIDsMemo->isReadOnly());
    // The text edit hands back LF line breaks, so the CRLFs of the listing are converted before
    // comparing.
    QCOMPARE(window.ShowIDsMemo->toPlainText(), QString(listing).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(window.CloseBtn->text(), QStringLiteral("Close"));
    QTest::mouseClick(window.CloseBtn, Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

void TestEnumListing::showProjectIdsOpensAndCloses()
{
    FixtureProject project(QStringLiteral("rich"));
    // ShowProjectIds reads from these global project objects, so the fixture is loaded into them
    // first.
    ProjectImages.LoadImages(project.folder);
    ProjectWindows.LoadWindows(project.folder);
    QString shown;
    // The zero-delay timer fires once the modal dialog's event loop runs inside ShowProjectIds.
    // Clicking Close ends that loop so ShowProjectIds can return. If no TFPWShowIDs is the active
    // modal widget, shown stays empty and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<TFPWShowIDs *>(QApplication::activeModalWidget());
        if (!window)
            return;
        shown = window->ShowIDsMemo->toPlainText();
        QTest::mouseClick(window->CloseBtn, Qt::LeftButton);
    });
    ShowProjectIds(nullptr);
    QVERIFY(shown.contains(QStringLiteral("\tIMG_ID_SETTINGS_KEYPAD_1 = 4,\n")));
    QVERIFY(shown.contains(QStringLiteral("\t_2ND_ICON_AREA_TAP = 0,\n} _2ND_ICON_AREA;")));
    QVERIFY(!shown.contains(QStringLiteral("ORPHAN")));
}

// Show IDs skips the action sections, most of a large project's reading;
// the listing comes out as from the whole project.
void TestEnumListing::listingNeedsNoActions()
{
    FixtureProject project(QStringLiteral("rich"));
    const GeneratorInput whole = project.input();
    const GeneratorInput withoutActions =
        ReadGeneratorInput(project.folder, project.images, project.windows, {}, WindowActions::Skip);
    // Makes sure the full read really holds actions; without any, the comparison below would prove
    // nothing.
    QVERIFY(std::any_of(whole.windows.begin(), whole.windows.end(),
                        [](const WindowInput &w) { return !w.actions.isEmpty(); }));
    for (const WindowInput &window : withoutActions.windows)
        QVERIFY(window.actions.isEmpty());
    QCOMPARE(EnumListingText(withoutActions), EnumListingText(whole));
}

QTEST_MAIN(TestEnumListing)
#include "tst_enumlisting.moc"
