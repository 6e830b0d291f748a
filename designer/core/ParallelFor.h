#pragma once

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace pw {

// Runs job(i) for every i in 0..count-1 on up to eight threads, the calling
// one among them, and returns when all are done. The first exception a job
// throws is rethrown here once every thread has stopped; jobs not yet started
// then do not start.
template <typename Job> void ParallelFor(qsizetype count, Job job)
{
    const qsizetype threads = std::min<qsizetype>(count, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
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
