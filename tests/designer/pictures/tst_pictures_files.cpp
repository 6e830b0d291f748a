#include "PictureFile.h"
#include "PictureFixtures.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace pw;
using namespace pw::test;

namespace {

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

void addFormatRows()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("tolerance");   // lossy formats may shift a colour a little
    QTest::newRow("png") << "png" << 0;
    QTest::newRow("jpeg") << "jpg" << 40;
    QTest::newRow("bmp") << "bmp" << 0;
    QTest::newRow("gif") << "gif" << 0;
    QTest::newRow("tiff") << "tif" << 0;
    QTest::newRow("webp") << "webp" << 40;
    QTest::newRow("jpeg 2000 file") << "jp2" << 0;
    QTest::newRow("jpeg 2000 codestream") << "j2k" << 0;
}

} // namespace

class TestPictureFiles : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void loadsEachFormat_data() { addFormatRows(); }
    void loadsEachFormat()
    {
        QFETCH(QString, suffix);
        QFETCH(int, tolerance);
        const QString path = m_dir.filePath("picture." + suffix);
        QVERIFY(WritePicture(path, TwoColourPicture({16, 12}), suffix));

        const LoadedPicture picture = LoadPicture(path);
        QVERIFY2(picture.ok(), qPrintable(picture.error));
        QVERIFY(picture.error.isEmpty());
        QCOMPARE(picture.image.size(), QSize(16, 12));
        QVERIFY(near(picture.image.pixel(2, 2), qRgb(255, 0, 0), tolerance));
        QVERIFY(near(picture.image.pixel(13, 9), qRgb(0, 0, 255), tolerance));
    }

    void brokenFileOfEachKind_data() { addFormatRows(); }
    void brokenFileOfEachKind()
    {
        QFETCH(QString, suffix);
        const QString path = m_dir.filePath("broken." + suffix);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(BrokenPictureBytes(suffix));
        file.close();

        const LoadedPicture picture = LoadPicture(path);
        QVERIFY(!picture.ok());
        QVERIFY2(picture.error.startsWith("Unable to load picture " + path + ": "), qPrintable(picture.error));
        QVERIFY(picture.error.size() > QString("Unable to load picture " + path + ": ").size());
    }

    void missingFileSaysSo()
    {
        const QString path = m_dir.filePath("nothing.png");
        const LoadedPicture picture = LoadPicture(path);
        QVERIFY(!picture.ok());
        QCOMPARE(picture.error, "Unable to load picture " + path + ": the file does not exist");
    }

    void jpeg2000IsKnownByItsContent()
    {
        const QString path = m_dir.filePath("scan.dat");
        QVERIFY(WriteJpeg2000(path, TwoColourPicture({8, 8}), true));
        QCOMPARE(LoadPicture(path).image.size(), QSize(8, 8));
    }

    void thumbnailsShrinkButNeverGrow_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("png shrinks") << "png" << QSize(200, 100) << QSize(50, 25);
        QTest::newRow("jpeg shrinks") << "jpg" << QSize(100, 200) << QSize(25, 50);
        QTest::newRow("jpeg 2000 shrinks") << "jp2" << QSize(120, 60) << QSize(50, 25);
        QTest::newRow("small stays") << "png" << QSize(20, 10) << QSize(20, 10);
    }
    void thumbnailsShrinkButNeverGrow()
    {
        QFETCH(QString, suffix);
        QFETCH(QSize, size);
        QFETCH(QSize, expected);
        const QString path = m_dir.filePath("thumb." + suffix);
        QVERIFY(WritePicture(path, TwoColourPicture(size), suffix));
        QSize original;
        const LoadedPicture picture = LoadPictureFitting(path, {50, 50}, &original);
        QVERIFY2(picture.ok(), qPrintable(picture.error));
        QCOMPARE(picture.image.size(), expected);
        QCOMPARE(original, size);
    }

    void nameFiltersCoverEveryImportedFormat()
    {
        const QStringList &filters = PictureNameFilters();
        for (const char *f : {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.gif", "*.tif", "*.tiff", "*.webp", "*.jp2", "*.j2k"})
            QVERIFY2(filters.contains(QLatin1String(f)), f);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestPictureFiles)
#include "tst_pictures_files.moc"
