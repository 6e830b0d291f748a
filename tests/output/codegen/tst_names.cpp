/*
 * Table-driven checks of the cnames helpers that turn user-typed names, library file names,
 * character codes and function text into C identifiers, header guards, character-constant bodies
 * and call statements. Each _data method supplies rows of input and expected output, and the
 * matching slot fetches one row at a time and compares.
 */
#include "EnumNames.h"

#include <QtTest>

using namespace pw;

class TestNames : public QObject {
    Q_OBJECT
private slots:
    void identifiers_data();
    void identifiers();
    void editStrName_data();
    void editStrName();
    void headerGuard_data();
    void headerGuard();
    void characterConstant_data();
    void characterConstant();
    void callStatement_data();
    void callStatement();
};

void TestNames::identifiers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Letters are upper-cased and blanks become underscores; a dash, a dot and the accented letter
    // are dropped, while digits and underscores stay.
    QTest::newRow("window") << "window" << "Main Menu" << "WINDOW_MAIN_MENU";
    QTest::newRow("window keeps valid C") << "window" << "MAIN_2" << "WINDOW_MAIN_2";
    QTest::newRow("window dash dropped") << "window" << "Main-2" << "WINDOW_MAIN2";
    QTest::newRow("window dot dropped") << "window" << "Setup.old" << "WINDOW_SETUPOLD";
    QTest::newRow("window accent dropped") << "window" << QString::fromUtf8("Café") << "WINDOW_CAF";
    QTest::newRow("image") << "image" << "Big Btn-2" << "IMG_BIG_BTN2";
    QTest::newRow("area") << "area" << "Key A" << "OK_BUTTON_AREA_KEY_A";
    // The expected name starts with an underscore, since a C identifier may not start with a
    // digit.
    QTest::newRow("area of digit image") << "area2" << "Tap" << "_2ND_ICON_AREA_TAP";
    // The parentheses vanish and the x of the size is upper-cased.
    QTest::newRow("font") << "font" << "Arial Bold (12x16)" << "FONT_TYPE_ARIAL_BOLD_12X16";
    QTest::newRow("instance") << "instance" << "Ok Button/2" << "IMG_ID_MAIN_MENU_OK_BUTTON2";
}

void TestNames::identifiers()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QString actual;
    // The final else serves the instance rows, joining the window part with the typed text.
    if (kind == "window")
        actual = cnames::WindowEnumName(text);
    else if (kind == "image")
        actual = cnames::ImageEnumName(text);
    else if (kind == "area")
        actual = cnames::AreaEnumName(cnames::ImageBase("Ok Button"), text);
    else if (kind == "area2")
        actual = cnames::AreaEnumName(cnames::ImageBase("2nd Icon"), text);
    else if (kind == "font")
        actual = cnames::FontEnumName(text);
    else
        actual = cnames::InstanceEnumName("MAIN_MENU", text);
    QCOMPARE(actual, expected);
}

void TestNames::editStrName_data()
{
    QTest::addColumn<QString>("windowPart");
    QTest::addColumn<QString>("expected");
    // Each underscore-separated word keeps an upper-case first letter and lower-case rest, wrapped
    // in g_ and EditStr.
    QTest::newRow("two words") << "MAIN_MENU" << "g_MainMenuEditStr";
    QTest::newRow("one word") << "SETTINGS" << "g_SettingsEditStr";
    QTest::newRow("digits") << "PAGE_2" << "g_Page2EditStr";
    // Empty words from doubled or trailing underscores add nothing.
    QTest::newRow("double underscore") << "A__B" << "g_ABEditStr";
    QTest::newRow("trailing underscore") << "MAIN_" << "g_MainEditStr";
}

void TestNames::editStrName()
{
    QFETCH(QString, windowPart);
    QFETCH(QString, expected);
    QCOMPARE(cnames::EditStrName(windowPart), expected);
}

void TestNames::headerGuard_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("expected");
    // The last extension is dropped; an inner dot or a blank becomes an underscore and a dash is
    // dropped, all upper-cased, then _H is added.
    QTest::newRow("plain") << "MyLib.c" << "MYLIB_H";
    QTest::newRow("dotted") << "my.lib.c" << "MY_LIB_H";
    QTest::newRow("dash and blank") << "my-gfx lib.c" << "MYGFX_LIB_H";
    QTest::newRow("no extension") << "gfx" << "GFX_H";
}

void TestNames::headerGuard()
{
    QFETCH(QString, library);
    QFETCH(QString, expected);
    QCOMPARE(cnames::HeaderGuardName(library), expected);
}

void TestNames::characterConstant_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    // Letters and '!' come out as themselves, while quote and backslash gain a backslash.
    QTest::newRow("letter") << 65 << "A";
    QTest::newRow("small letter") << 97 << "a";
    // Blank, control codes and 127 become \x with two upper-case hex digits.
    QTest::newRow("nul") << 0 << "\\x00";
    QTest::newRow("ctrl-a") << 1 << "\\x01";
    QTest::newRow("escape") << 27 << "\\x1B";
    QTest::newRow("blank") << 32 << "\\x20";
    QTest::newRow("exclamation") << 33 << "!";
    QTest::newRow("quote") << 39 << "\\'";
    QTest::newRow("backslash") << 92 << "\\\\";
    QTest::newRow("delete") << 127 << "\\x7F";
    // -1 and 128 give an empty body.
    QTest::newRow("none") << -1 << "";
    QTest::newRow("out of range") << 128 << "";
}

void TestNames::characterConstant()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(cnames::CharacterConstantBody(code), expected);
}

void TestNames::callStatement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Missing parentheses and semicolon are added; existing ones, with or without arguments, are
    // not doubled.
    QTest::newRow("bare") << "Poll" << "Poll();";
    QTest::newRow("parentheses") << "Poll()" << "Poll();";
    QTest::newRow("statement") << "Poll();" << "Poll();";
    QTest::newRow("arguments") << "Show(3)" << "Show(3);";
}

void TestNames::callStatement()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(cnames::CallStatement(text), expected);
}

// No widgets are made here, so no QApplication object is created.
QTEST_APPLESS_MAIN(TestNames)
#include "tst_names.moc"
