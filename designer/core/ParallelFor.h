#pragma once

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace pw {

// The CPUs this thread may run on (its affinity mask), at least 1: a process
// pinned to fewer CPUs than the machine has gains nothing from more threads.
inline int UsableCpuCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Threads ParallelFor runs its jobs on: one per usable CPU, at most eight.
inline int ParallelThreadCount()
{
    return std::min(UsableCpuCount(), 8);
}

// Runs job(i) for every i in 0..count-1 on ParallelThreadCount() threads, the
// calling one among them, and returns when all are done. The first exception
// a job throws is rethrown here once every thread has stopped; jobs not yet
// started then do not start.
template <typename Job> void ParallelFor(qsizetype count, Job job)
{
    const qsizetype threads = std::min<qsizetype>(count, ParallelThreadCount());
    std::atomic<qsizetype> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto work = [&] {
        for (qsizetype i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                next = count;
            }
        }
    };
    std::vector<std::thread> workers;
    for (qsizetype t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread &worker : workers)
        worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace pw
