#include "ParallelFor.h"

#include <QtTest>

#include <stdexcept>

using namespace pw;

class ParallelForTest : public QObject {
    Q_OBJECT
private slots:
    void everyIndexRunsOnce_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("fewer than threads") << 3;
        QTest::newRow("many") << 5000;
    }
    void everyIndexRunsOnce()
    {
        QFETCH(int, count);
        std::vector<std::atomic<int>> runs(count);
        ParallelFor(count, [&runs](qsizetype i) { ++runs[i]; });
        for (int i = 0; i < count; ++i)
            QCOMPARE(runs[i].load(), 1);
    }

    // A failing job reaches the caller as its own exception, after every
    // thread has stopped, instead of ending the program.
    void aFailureReachesTheCaller()
    {
        std::atomic<int> running{0};
        std::atomic<int> finished{0};
        try {
            ParallelFor(1000, [&](qsizetype i) {
                ++running;
                if (i == 10)
                    throw std::runtime_error("job 10 failed");
                ++finished;
                --running;
            });
            QFAIL("no exception");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QByteArray(e.what()), QByteArray("job 10 failed"));
        }
        QCOMPARE(running.load(), 1);   // only the failed job never finished
        QVERIFY(finished.load() < 1000);
    }
};

QTEST_GUILESS_MAIN(ParallelForTest)
#include "tst_core_parallelfor.moc"
