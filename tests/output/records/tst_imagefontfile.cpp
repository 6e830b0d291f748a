/*
 * Checks the combined image-and-font file. It is a 16-byte MD5 digest of the body, then the body.
 * The body holds image records in ascending ID order, leaving out images whose bitmaps fail to
 * convert. When fonts are given, a 0xFFFF marker and font records numbered from 1 follow. Each
 * test writes fresh image files into a temporary folder that init empties, then loads them through
 * ImageList. WriteImageFontFile replaces a file's contents or throws when the path cannot be
 * written.
 */
#include "Error.h"
#include "FontInfo.h"
#include "FontRecord.h"
#include "ImageFontFile.h"
#include "ImageList.h"
#include "RecordFixtures.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace pw;
using namespace pw::test;

namespace {

const PixelRows Picture = {{qRgb(255, 0, 0), qRgb(0, 0, 255)}};

TFontInfo font(const QString &name, int size)
{
    TFontInfo f;
    f.Name = name;
    f.Size = size;
    return f;
}

QByteArray md5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

} // namespace

class TestImageFontFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The trailing slash lets callers append file names directly.
    QString folder() const { return m_dir.path() + u'/'; }

    ImageList loadImages() const
    {
        ImageList images;
        images.LoadImages(folder());
        return images;
    }

    static QByteArray imageRecord(int id, const QString &picture)
    {
        QByteArray record;
        BuildImageRecord(id, record, picture, nullptr, PixelOrder::Rows);
        return record;
    }

private slots:
    void init()
    {
        // Runs before every test, so images left by earlier tests are never loaded.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
    }

    void nothingToWrite()
    {
        // With no images and no fonts, no file is produced at all.
        QVERIFY(!BuildImageFontFile(loadImages().UsedImageIds, loadImages(), {}, PixelOrder::Rows));
    }

    void imagesInIdOrderSkippingFailures()
    {
        // Written in another order than their IDs; ID 300 sits in the second set.
        const QString high = WriteImage(folder(), QStringLiteral("a_high"), 300, {}, Bmp24(Picture));
        // A 32-bit bitmap fails conversion, so ID 5 is left out of the body.
        WriteImage(folder(), QStringLiteral("b_broken"), 5, {}, Bmp24(Picture, false, 32));
        const QString low = WriteImage(folder(), QStringLiteral("c_low"), 2, {}, Bmp24(Picture, true));
        const ImageList images = loadImages();

        const auto file = BuildImageFontFile(images.UsedImageIds, images, {}, PixelOrder::Rows);
        QVERIFY(file);
        const QByteArray body = imageRecord(2, low) + imageRecord(300, high);
        // Each record is a 7-byte header (three words and an area-count byte) plus two pixels of 2
        // bytes, giving 11 bytes.
        QCOMPARE(file->size(), 16 + 2 * 11);
        QCOMPARE(file->mid(16), body);
        QCOMPARE(file->left(16), md5(body));
        // The second record's ID reads as 300, showing that IDs above 255 keep both bytes.
        QCOMPARE(Word(*file, 16 + 11), 300);
    }

    void anyChangedByteBreaksTheDigest()
    {
        WriteImage(folder(), QStringLiteral("one"), 0, {}, Bmp24(Picture));
        const ImageList images = loadImages();
        const QByteArray file = *BuildImageFontFile(images.UsedImageIds, images, {}, PixelOrder::Rows);
        // The loop starts at 16 so that only body bytes are flipped; any single-bit change must
        // mismatch the stored digest.
        for (int i = 16; i < file.size(); ++i) {
            QByteArray changed = file;
            changed[i] = char(changed[i] ^ 0x01);
            QVERIFY(md5(changed.mid(16)) != changed.left(16));
        }
    }

    void onlyFailingImages()
    {
        // Unlike nothingToWrite, the image is listed here, so a file is still produced; it holds
        // only the digest of an empty body.
        WriteImage(folder(), QStringLiteral("broken"), 0, {}, Bmp24(Picture, false, 8));
        const ImageList images = loadImages();
        const auto file = BuildImageFontFile(images.UsedImageIds, images, {}, PixelOrder::Rows);
        QVERIFY(file);
        QCOMPARE(*file, md5({}));
    }

    void fontsFollowTheMarker_data()
    {
        QTest::addColumn<bool>("withImage");
        QTest::newRow("fonts only") << false;
        QTest::newRow("image and fonts") << true;
    }
    void fontsFollowTheMarker()
    {
        QFETCH(bool, withImage);
        QByteArray expected;
        if (withImage)
            expected = imageRecord(4, WriteImage(folder(), QStringLiteral("pic"), 4, {}, Bmp24(Picture)));
        const QList<TFontInfo> fonts = {font(QStringLiteral("Liberation Sans"), 8),
                                        font(QStringLiteral("Liberation Mono"), 9)};
        // The marker precedes the fonts even when there are no image records.
        expected += QByteArray::fromHex("ffff");
        // Font IDs follow the list order, starting at 1.
        BuildFontRecord(1, expected, fonts[0], nullptr);
        BuildFontRecord(2, expected, fonts[1], nullptr);

        const ImageList images = loadImages();
        const auto file = BuildImageFontFile(images.UsedImageIds, images, fonts, PixelOrder::Rows);
        QVERIFY(file);
        QCOMPARE(file->mid(16), expected);
        QCOMPARE(file->left(16), md5(expected));
    }

    void turnedImagesWhenAsked()
    {
        const QString picture = WriteImage(folder(), QStringLiteral("pic"), 1, {}, Bmp24(Picture));
        const ImageList images = loadImages();
        const auto file = BuildImageFontFile(images.UsedImageIds, images, {}, PixelOrder::TurnedForVerticalDraw);
        QByteArray turned;
        BuildImageRecord(1, turned, picture, nullptr, PixelOrder::TurnedForVerticalDraw);
        QCOMPARE(file->mid(16), turned);
        // After the 7-byte header, the turned order puts blue (0x001F) before red (0xF800).
        QCOMPARE(file->mid(16 + 7), Words({0x001F, 0xF800}));
    }

    void writesAndReplaces()
    {
        const QString path = folder() + QStringLiteral("kit.if");
        // The older 100-byte file must be fully replaced, with no tail of 'x' left behind.
        WriteBytes(path, QByteArray(100, 'x'));
        WriteImageFontFile(path, "abc");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("abc"));
    }

    void unwritablePathThrows()
    {
        // The missing subfolder makes the path unwritable.
        const QString path = folder() + QStringLiteral("missing/kit.if");
        try {
            WriteImageFontFile(path, "abc");
            QFAIL("no error");
        } catch (const Error &e) {
            QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + path);
        }
    }
};

QTEST_MAIN(TestImageFontFile)
#include "tst_imagefontfile.moc"
