/*
 * Checks ThumbnailStore, which turns a list of picture files into thumbnails scaled to fit a given
 * size, but only for rows that are asked for. Each test gives a store its files through setFiles.
 * It then asks for rows in one of two ways: request, where the work is done on other threads and
 * reported later through thumbnailReady, or makeNow, which is finished before it returns. The test
 * then reads isDone, pendingCount, thumbnail and pictureSize. Calling setFiles again throws away
 * everything known about the earlier list.
 */
#include "PictureFixtures.h"
#include "ThumbnailStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace pw;
using namespace pw::test;

class TestThumbnails : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        // init runs before every test, so the list is emptied to keep it at five entries.
        files.clear();
        for (int i = 0; i < 5; ++i) {
            files.append(dir.filePath(QString("p%1.png").arg(i)));
            // Picture i is 200 + i pixels wide and 100 high, for example p3.png is 203 x 100, so a
            // reported size tells which file it came from.
            TwoColourPicture({200 + i, 100}).save(files.last());
        }
    }

    void nothingIsMadeUntilAsked()
    {
        ThumbnailStore store({50, 50});
        store.setFiles(files);
        // Giving the event loop a turn shows that setFiles alone starts no work.
        QCoreApplication::processEvents();
        for (int row = 0; row < files.size(); ++row)
            QVERIFY(!store.isDone(row));
    }

    // Made on other threads, delivered between events.
    void askedRowsAreMadeAway()
    {
        ThumbnailStore store({50, 50});
        store.setFiles(files);
        QSignalSpy ready(&store, &ThumbnailStore::thumbnailReady);
        store.request(1);
        store.request(3);
        // A second request for a row already queued is not counted again, so pendingCount stays 2.
        store.request(3);
        QVERIFY(!store.isDone(1));   // not inside the request
        QCOMPARE(store.pendingCount(), 2);
        // QTRY_COMPARE keeps processing events until both results have arrived or the time runs
        // out.
        QTRY_COMPARE(ready.size(), 2);
        // Results may arrive in either order, so the rows are compared as a set.
        QCOMPARE(QSet<int>({ready[0][0].toInt(), ready[1][0].toInt()}), QSet<int>({1, 3}));
        // 203 x 100 fitted into 50 x 50 keeps its proportions: 50 x 24.6, which gives 50 x 25.
        QCOMPARE(store.thumbnail(3).size(), QSize(50, 25));
        QCOMPARE(store.pictureSize(3), QSize(203, 100));
        QVERIFY(!store.isDone(0));
        QCOMPARE(store.pendingCount(), 0);
    }

    void makeNowIsImmediate()
    {
        ThumbnailStore store({50, 50});
        store.setFiles(files);
        store.request(2);
        // makeNow also finishes a row that is already queued and takes it off the pending count.
        store.makeNow(2);
        QVERIFY(store.isDone(2));
        QCOMPARE(store.pendingCount(), 0);
        QCOMPARE(store.pictureSize(2), QSize(202, 100));
    }

    void unreadablePictureIsDoneWithoutAThumbnail()
    {
        const QString bad = dir.filePath("bad.png");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(BrokenPictureBytes("png"));
        f.close();
        ThumbnailStore store({50, 50});
        store.setFiles({bad});
        // Bytes that cannot be decoded still leave the row done, with a null thumbnail and a size
        // of 0 x 0.
        store.makeNow(0);
        QVERIFY(store.isDone(0));
        QVERIFY(store.thumbnail(0).isNull());
        QCOMPARE(store.pictureSize(0), QSize(0, 0));
    }

    // Results of files set before are dropped, also those on their way.
    void lateResultsOfOldFilesAreDropped()
    {
        ThumbnailStore store({50, 50});
        store.setFiles(files);
        store.request(0);
        store.request(1);
        // Only p3 and p4 remain, so the new row 0 is p3.png (203 x 100), while the old rows 0 and
        // 1 may still be in work.
        store.setFiles(files.mid(3));
        QSignalSpy ready(&store, &ThumbnailStore::thumbnailReady);
        store.request(0);
        // Once every worker has ended, processEvents delivers whatever they queued; only the
        // result for the new row 0 may be emitted.
        store.waitForThreads();
        QCoreApplication::processEvents();
        QCOMPARE(store.pendingCount(), 0);
        QCOMPARE(ready.size(), 1);
        QCOMPARE(store.pictureSize(0), QSize(203, 100));
        // The late result for the old row 1 must not mark the new row 1 (p4.png) as done.
        QVERIFY(!store.isDone(1));
    }

    void newFilesForgetTheOldOnes()
    {
        ThumbnailStore store({50, 50});
        store.setFiles(files);
        store.makeNow(0);
        store.request(1);
        store.setFiles(files.mid(0, 2));
        QVERIFY(!store.isDone(0));
        QCOMPARE(store.pendingCount(), 0);
        store.request(7);   // beyond the files: ignored
        QCOMPARE(store.pendingCount(), 0);
    }

    // Transparent parts show as the project would get them.
    void transparentPictureShowsOverBlack()
    {
        const QString glass = dir.filePath("glass.png");
        QImage image(100, 40, QImage::Format_ARGB32);
        // Every pixel is fully transparent green, 100 x 40, which scales to 50 x 20.
        image.fill(qRgba(0, 255, 0, 0));
        QVERIFY(image.save(glass));
        ThumbnailStore store({50, 50});
        store.setFiles({glass});
        store.makeNow(0);
        QCOMPARE(store.thumbnail(0).size(), QSize(50, 20));
        // Black means transparent parts are drawn over black, not kept as alpha or as green.
        QCOMPARE(store.thumbnail(0).pixel(25, 10), qRgb(0, 0, 0));
    }

private:
    QTemporaryDir dir;
    QStringList files;
};

QTEST_GUILESS_MAIN(TestThumbnails)
#include "tst_browser_thumbnails.moc"
