/*
 * Checks the Windows-1252 helpers fromCp1252, toCp1252 and fitsCp1252. It runs all 256 bytes
 * through a round trip, maps single bytes to characters and back, checks that characters with no
 * byte become question marks, and tests fitsCp1252 on sample texts. The slots share no state, and
 * QTEST_APPLESS_MAIN runs them without an application object.
 */
#include "CodePage.h"

#include <QtTest>

using namespace pw;

class CodePageTest : public QObject {
    Q_OBJECT
private slots:
    void everyByteSurvivesARoundTrip();
    void mapsBytesToCharacters_data();
    void mapsBytesToCharacters();
    void unmappableCharactersBecomeQuestionMarks();
    void fits_data();
    void fits();
};

void CodePageTest::everyByteSurvivesARoundTrip()
{
    // Holds each byte value 0 to 255 once. A text size of 256 then shows that every byte, even an
    // undefined one, turns into exactly one UTF-16 unit.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = fromCp1252(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(toCp1252(text), all);
    QVERIFY(fitsCp1252(text));
}

void CodePageTest::mapsBytesToCharacters_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("nul") << 0x00 << 0x0000;
    QTest::newRow("ascii") << 0x41 << 0x0041;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    // A byte with no Windows-1252 character maps to the C1 control of the same number, so the full
    // round trip above still holds.
    QTest::newRow("undefined 0x81 keeps its C1 control") << 0x81 << 0x0081;
    QTest::newRow("undefined 0x9D keeps its C1 control") << 0x9D << 0x009D;
    QTest::newRow("curly quote") << 0x93 << 0x201C;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("e acute") << 0xE9 << 0x00E9;
    QTest::newRow("y diaeresis") << 0xFF << 0x00FF;
}

void CodePageTest::mapsBytesToCharacters()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    // The int is narrowed to char for QByteArray; bytes above 0x7F keep their bit pattern.
    const QByteArray bytes(1, static_cast<char>(byte));
    // Every value in the table lies in the basic plane, so one QChar holds it.
    const QString text(QChar(static_cast<char16_t>(unicode)));
    QCOMPARE(fromCp1252(bytes), text);
    QCOMPARE(toCp1252(text), bytes);
}

void CodePageTest::unmappableCharactersBecomeQuestionMarks()
{
    // The omega has no byte, so it becomes one '?' and the letters around it stay as they are.
    QCOMPARE(toCp1252(QStringLiteral("a\u03A9b")), QByteArray("a?b"));
    // U+0080 is not the euro sign that byte 0x80 stands for.
    QCOMPARE(toCp1252(QString(QChar(0x0080))), QByteArray("?"));
}

void CodePageTest::fits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("ascii") << QStringLiteral("Button 1") << true;
    QTest::newRow("latin and euro") << QStringLiteral("caf\u00E9 \u20AC \u2122") << true;
    QTest::newRow("greek") << QStringLiteral("\u03A9mega") << false;
    QTest::newRow("cjk") << QStringLiteral("\u4E2D") << false;
    // The emoji is two UTF-16 units, and neither of them has a byte.
    QTest::newRow("emoji (surrogate pair)") << QStringLiteral("\U0001F600") << false;
    // U+0080 has no byte, because 0x80 is taken by the euro sign. The undefined bytes such as 0x81
    // still keep their C1 controls.
    QTest::newRow("C1 control without a byte") << QString(QChar(0x0080)) << false;
}

void CodePageTest::fits()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QCOMPARE(fitsCp1252(text), fits);
}

QTEST_APPLESS_MAIN(CodePageTest)
#include "tst_core_codepage.moc"
