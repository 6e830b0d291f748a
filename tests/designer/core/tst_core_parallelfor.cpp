/*
 * Checks that ParallelFor calls a job once for each index from 0 to count-1 across worker threads,
 * and that ParallelThreadCount follows the process's CPU affinity mask, capped at 8. One test
 * counts the runs of each index with atomics. Another throws from one job and expects that same
 * exception to reach the caller. The last narrows the mask to two CPUs, runs jobs, restores the
 * mask and then compares.
 */
#include "ParallelFor.h"

#include <QtTest>

#include <mutex>
#include <sched.h>
#include <set>
#include <stdexcept>
#include <thread>

using namespace pw;

class ParallelForTest : public QObject {
    Q_OBJECT
private slots:
    // The rows cover zero, where no job may be called, and one index. They also cover a count
    // below the thread count, so some threads get nothing, and a large count, so threads share
    // many indices.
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
        // Atomic counters are used because several threads increment elements at once. With a
        // count of 0 the vector is empty and the loop checks nothing, so that row passes only if
        // ParallelFor returns without calling the job.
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
        // running goes up when a job starts and down when it succeeds. Once every thread has
        // stopped, it equals the number of jobs that threw: 1 means only index 10 failed and no
        // job was left half run.
        QCOMPARE(running.load(), 1);   // only the failed job never finished
        QVERIFY(finished.load() < 1000);
    }

    // Pinned to two CPUs, the jobs run on two threads, however many CPUs the
    // machine has.
    void threadsFollowTheAffinityMask()
    {
        cpu_set_t saved;
        QCOMPARE(sched_getaffinity(0, sizeof saved, &saved), 0);
        // A process allowed on one CPU cannot be pinned to two below.
        if (CPU_COUNT(&saved) < 2)
            QSKIP("this process may run on one CPU only");
        cpu_set_t two;
        CPU_ZERO(&two);
        // This takes the first two CPUs set in the saved mask and stops as soon as two are chosen.
        for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu)
            if (CPU_ISSET(cpu, &saved))
                CPU_SET(cpu, &two);
        QCOMPARE(sched_setaffinity(0, sizeof two, &two), 0);

        // It is read after narrowing the mask, so it must report the two-CPU count.
        const int threads = ParallelThreadCount();
        std::mutex mutex;
        std::set<std::thread::id> seen;
        ParallelFor(2000, [&](qsizetype) {
            const std::lock_guard<std::mutex> lock(mutex);
            seen.insert(std::this_thread::get_id());
        });
        // The mask is restored before any comparison, because a failing QCOMPARE returns from the
        // function.
        sched_setaffinity(0, sizeof saved, &saved);

        QCOMPARE(threads, 2);
        QVERIFY(seen.size() <= 2);
        // With the original mask back, the count follows it again. For example, 16 allowed CPUs
        // give 8 and 4 give 4.
        QCOMPARE(ParallelThreadCount(), std::min(CPU_COUNT(&saved), 8));
    }
};

QTEST_GUILESS_MAIN(ParallelForTest)
#include "tst_core_parallelfor.moc"
