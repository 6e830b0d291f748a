/*
 * Checks the data-level helpers behind the font dialogs without opening any dialog. These are the
 * size-index table, style names and cell sizes in font descriptions, special-character counting,
 * family filtering, the code-page tables that decide which byte codes are defined and which
 * Unicode character each shows, default character names, and parsing a delete-menu caption into a
 * font index and question. Each *_data table feeds the function of the same name, which checks one
 * row at a time.
 */
#include "Charsets.h"
#include "FontFamilies.h"
#include "FontCommands.h"
#include "FontInfo.h"
#include "GlyphRasteriser.h"

#include <QFontDatabase>
#include <QtTest>

#include <climits>

using namespace pw;

class FontInfoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Descriptions and cell sizes depend on the installed face, so the run stops here if
        // Liberation Sans is missing.
        QVERIFY2(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")),
                 "the tests need fonts-liberation2");
    }

    void setSizeIndex_data()
    {
        // Index 0..4 gives index+8 (8..12), 5..12 gives 14 + 2*(index-5) (14..28), then 13, 14 and
        // 15 give 36, 48 and 72; any index past 15 or below 0, down to INT_MIN, falls back to 72.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        QTest::newRow("first") << 0 << 8;
        QTest::newRow("last of the +8 run") << 4 << 12;
        QTest::newRow("first of the doubled run") << 5 << 14;
        QTest::newRow("last of the doubled run") << 12 << 28;
        QTest::newRow("13") << 13 << 36;
        QTest::newRow("14") << 14 << 48;
        QTest::newRow("15") << 15 << 72;
        QTest::newRow("past the table") << 16 << 72;
        QTest::newRow("minus one") << -1 << 72;
        QTest::newRow("most negative") << INT_MIN << 72;
    }
    void setSizeIndex()
    {
        QFETCH(int, index);
        QFETCH(int, size);
        TFontInfo font;
        font.SetSizeIndex(index);
        QCOMPARE(font.Size, size);
    }

    void descriptionNamesStyle_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("plain") << false << false << "Liberation Sans (";
        QTest::newRow("bold") << true << false << "Liberation Sans Bold (";
        QTest::newRow("italic") << false << true << "Liberation Sans Italic (";
        QTest::newRow("bold italic") << true << true << "Liberation Sans Bold Italic (";
    }
    void descriptionNamesStyle()
    {
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, prefix);
        TFontInfo font;
        font.Name = QStringLiteral("Liberation Sans");
        font.Size = 12;
        font.Bold = bold;
        font.Italic = italic;
        // The description is the face, then Bold and Italic in that order, then the CellSize cell
        // as (WxH).
        const QSize cell = CellSize(font);
        QVERIFY(cell.width() > 0 && cell.height() > 0);
        QCOMPARE(font.Description(),
                 prefix + QString::number(cell.width()) + u'x' + QString::number(cell.height()) + u')');
    }

    // Pinned on this machine's Liberation Sans: 12 pt is 16 pixels at 96 dpi.
    void descriptionOfKnownFont()
    {
        TFontInfo font;
        font.Name = QStringLiteral("Liberation Sans");
        font.Size = 12;
        QCOMPARE(PointSizeToPixels(12), 16);
        QCOMPARE(font.Description(), QStringLiteral("Liberation Sans (4x17)"));
    }

    void specialCharactersCountOnlyWithFlag()
    {
        TFontInfo font;
        font.AddSpecialCharacter({176, CharsetLatin, QStringLiteral("DEGREE")});
        // An added character is kept but counted only once HasSpecialCharacters is set.
        QCOMPARE(font.SpecialCharacterCount(), 0);
        font.HasSpecialCharacters = true;
        QCOMPARE(font.SpecialCharacterCount(), 1);
        QCOMPARE(font.SpecialCharacterName(0), QStringLiteral("DEGREE"));
    }

    void alphaNumOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Only ASCII letters and digits survive: an accented letter is dropped like punctuation,
        // and an all-punctuation name yields an empty string.
        QTest::newRow("blanks") << "Liberation Sans" << "LiberationSans";
        QTest::newRow("punctuation") << "Semi-Bold_Face 2!" << "SemiBoldFace2";
        QTest::newRow("accents dropped") << QStringLiteral("Caf\u00e9") << "Caf";
        QTest::newRow("nothing left") << "--" << "";
    }
    void alphaNumOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(AlphaNumOnly(text), expected);
    }

    void importableFamilies_data()
    {
        QTest::addColumn<QStringList>("raw");
        QTest::addColumn<QStringList>("offered");
        // Duplicates are removed without regard to case, keeping the first spelling seen, and the
        // result is sorted case-insensitively; names starting with '.', blank names and names with
        // characters outside the code page are left out.
        QTest::newRow("one per family, sorted")
            << QStringList{"Nimbus Sans", "DejaVu Sans", "Nimbus Sans", "nimbus sans", "Nimbus Sans Narrow"}
            << QStringList{"DejaVu Sans", "Nimbus Sans", "Nimbus Sans Narrow"};
        QTest::newRow("sorted without case") << QStringList{"b", "A", "c"} << QStringList{"A", "b", "c"};
        QTest::newRow("hidden and blank left out") << QStringList{".LastResort", " ", "Arial"} << QStringList{"Arial"};
        QTest::newRow("outside the code page")
            << QStringList{QString::fromUtf8("\xE6\x98\x8E\xE6\x9C\x9D"), "Tahoma"} << QStringList{"Tahoma"};
    }
    void importableFamilies()
    {
        QFETCH(QStringList, raw);
        QFETCH(QStringList, offered);
        QCOMPARE(ImportableFamilies(raw), offered);
    }

    void definedCodes_data()
    {
        // Charset bytes 0, 161 and 2 are the Latin, Greek and Symbol sets named by the rows; the
        // call takes the charset first, then the code.
        QTest::addColumn<int>("charset");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("defined");
        QTest::newRow("latin degree") << 0 << 0xB0 << true;
        QTest::newRow("latin euro") << 0 << 0x80 << true;
        QTest::newRow("latin 0x81") << 0 << 0x81 << false;
        QTest::newRow("latin 0x9D") << 0 << 0x9D << false;
        QTest::newRow("greek sigma") << 161 << 0xD3 << true;
        QTest::newRow("greek 0xD2") << 161 << 0xD2 << false;
        QTest::newRow("greek 0xFF") << 161 << 0xFF << false;
        QTest::newRow("greek 0xAA") << 161 << 0xAA << false;
        QTest::newRow("symbol alpha") << 2 << 0x61 << true;
        QTest::newRow("symbol 0x7F") << 2 << 0x7F << false;
        QTest::newRow("symbol 0x90") << 2 << 0x90 << false;
        QTest::newRow("symbol 0xF0") << 2 << 0xF0 << false;
        QTest::newRow("symbol euro") << 2 << 0xA0 << true;
    }
    void definedCodes()
    {
        QFETCH(int, charset);
        QFETCH(int, code);
        QFETCH(bool, defined);
        QCOMPARE(IsDefinedCode(std::uint8_t(charset), std::uint8_t(code)), defined);
    }

    void characterForCode_data()
    {
        QTest::addColumn<int>("charset");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("unicode");
        QTest::newRow("latin degree") << 0 << 0xB0 << 0x00B0;
        QTest::newRow("latin euro") << 0 << 0x80 << 0x20AC;
        QTest::newRow("greek capital alpha") << 161 << 0xC1 << 0x0391;
        QTest::newRow("greek capital sigma") << 161 << 0xD3 << 0x03A3;
        QTest::newRow("greek small alpha") << 161 << 0xE1 << 0x03B1;
        QTest::newRow("greek small omega tonos") << 161 << 0xFE << 0x03CE;
        QTest::newRow("greek tonos") << 161 << 0xB4 << 0x0384;
        // A code the set leaves undefined maps to 0xF000 plus the code, so Greek 0xD2 gives 0xF0D2
        // and Symbol 0x80 gives 0xF080; an unknown set such as 204 is read as Latin.
        QTest::newRow("greek undefined") << 161 << 0xD2 << 0xF0D2;
        QTest::newRow("symbol alpha") << 2 << 0x61 << 0x03B1;
        QTest::newRow("symbol capital omega") << 2 << 0x57 << 0x03A9;
        QTest::newRow("symbol for all") << 2 << 0x22 << 0x2200;
        QTest::newRow("symbol arrow right") << 2 << 0xAE << 0x2192;
        QTest::newRow("symbol degree") << 2 << 0xB0 << 0x00B0;
        QTest::newRow("symbol question mark") << 2 << 0x3F << 0x003F;
        QTest::newRow("symbol undefined") << 2 << 0x80 << 0xF080;
        QTest::newRow("unknown set reads latin") << 204 << 0xE9 << 0x00E9;
    }
    void characterForCode()
    {
        QFETCH(int, charset);
        QFETCH(int, code);
        QFETCH(int, unicode);
        QCOMPARE(int(CharacterForCode(std::uint8_t(charset), std::uint8_t(code)).unicode()), unicode);
    }

    void defaultSpecialCharacterName_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("charset");
        QTest::addColumn<QString>("name");
        // Greek and Symbol codes get a GREEK_ or SYMBOL_ prefix before the decimal code; other
        // sets, Latin included, get the bare decimal code.
        QTest::newRow("greek") << 193 << 161 << "GREEK_193";
        QTest::newRow("symbol") << 165 << 2 << "SYMBOL_165";
        QTest::newRow("latin") << 176 << 0 << "176";
        QTest::newRow("other set") << 200 << 204 << "200";
    }
    void defaultSpecialCharacterName()
    {
        QFETCH(int, code);
        QFETCH(int, charset);
        QFETCH(QString, name);
        // Unlike IsDefinedCode and CharacterForCode, this call takes the code before the charset.
        QCOMPARE(DefaultSpecialCharacterName(std::uint8_t(code), std::uint8_t(charset)), name);
    }

    void deletionForMenuItem_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("question");
        // Position 0 is All Fonts and maps to index -1; a caption "N - text" at position N maps to
        // index N-1. The question drops the number prefix and menu accelerators, turning "&&" into
        // "&", and splits only at the first " - ", so dashes in the face survive. Every question
        // ends in a space.
        QTest::newRow("all") << "All Fonts" << 0 << -1 << "Delete All Fonts? ";
        QTest::newRow("all with accelerator") << "&All Fonts" << 0 << -1 << "Delete All Fonts? ";
        QTest::newRow("one") << "2 - Arial Bold (12x16)" << 2 << 1 << "Delete Arial Bold (12x16) Font? ";
        QTest::newRow("dash in face") << "1 - Semi-Bold Face (5x9)" << 1 << 0
                                      << "Delete Semi-Bold Face (5x9) Font? ";
        QTest::newRow("escaped ampersand") << "3 - A&&B (4x9)" << 3 << 2 << "Delete A&B (4x9) Font? ";
    }
    void deletionForMenuItem()
    {
        QFETCH(QString, caption);
        QFETCH(int, position);
        QFETCH(int, index);
        QFETCH(QString, question);
        const FontDeletion deletion = DeletionForMenuItem(caption, position);
        QCOMPARE(deletion.index, index);
        QCOMPARE(deletion.question, question);
    }
};

QTEST_MAIN(FontInfoTest)
#include "tst_fonts_info.moc"
