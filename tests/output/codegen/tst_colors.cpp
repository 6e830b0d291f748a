/*
 * Table-driven checks of the two RGB565 conversions. PixelToRGB565 takes separate blue, green and
 * red bytes, and ColorTo565 takes one packed integer. Each _data slot builds named rows that
 * QtTest hands, one row at a time, to the matching slot through QFETCH.
 */
#include "ColorConversion.h"

#include <QtTest>

using namespace pw;

class TestColors : public QObject {
    Q_OBJECT
private slots:
    void pixelToRgb565_data();
    void pixelToRgb565();
    void colorTo565_data();
    void colorTo565();
};

void TestColors::pixelToRgb565_data()
{
    QTest::addColumn<int>("blue");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("expected");
    QTest::newRow("white") << 255 << 255 << 255 << 0xFFFF;
    // Each 0x80 keeps only its top bit: red 0x80>>3=16 gives 0x8000, green 0x80>>2=32 gives
    // 0x0400, blue 16 gives 0x0010, which sum to 0x8410.
    QTest::newRow("grey") << 0x80 << 0x80 << 0x80 << 0x8410;
    QTest::newRow("pure red") << 0 << 0 << 255 << 0xF800;
    QTest::newRow("pure blue") << 255 << 0 << 0 << 0x001F;
    QTest::newRow("pure green") << 0 << 255 << 0 << 0x07E0;
    // 7>>3, 3>>2 and 7>>3 are all 0, so sub-step values vanish.
    QTest::newRow("low bits dropped") << 7 << 3 << 7 << 0;
}

void TestColors::pixelToRgb565()
{
    QFETCH(int, blue);
    QFETCH(int, green);
    QFETCH(int, red);
    QFETCH(int, expected);
    QCOMPARE(int(PixelToRGB565(quint8(blue), quint8(green), quint8(red))), expected);
}

void TestColors::colorTo565_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("expected");
    QTest::newRow("white") << 0xFFFFFF << 0xFFFF;
    QTest::newRow("grey") << 0x808080 << 0x8410;
    // The lowest byte lands in the five low bits, and the highest byte in the five top bits.
    QTest::newRow("pure red (0x0000FF)") << 0x0000FF << 0x001F;
    QTest::newRow("pure blue (0xFF0000)") << 0xFF0000 << 0xF800;
    QTest::newRow("pure green") << 0x00FF00 << 0x07E0;
    QTest::newRow("low bits dropped") << 0x070307 << 0;
    // Only bits 0 to 23 count, so a value set in bits 24 to 31 alone gives 0.
    QTest::newRow("bits above 23 ignored") << int(0xFF000000) << 0;
}

void TestColors::colorTo565()
{
    QFETCH(int, color);
    QFETCH(int, expected);
    QCOMPARE(int(ColorTo565(color)), expected);
}

QTEST_APPLESS_MAIN(TestColors)
#include "tst_colors.moc"
