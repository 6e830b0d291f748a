#include "WavRecorder.h"

#include <QFile>

#include <sndfile.h>

#include <chrono>
#include <algorithm>

namespace tonescope {

namespace {

// The ring holds about six seconds and the writer empties it every 50 ms:
// over a hundred times what a real-time card can push in between.
constexpr int kRingFrames = 1 << 16;
constexpr int kChunkFrames = 4096;
constexpr auto kWriterPause = std::chrono::milliseconds(50);

} // namespace

WavRecorder::WavRecorder(AudioFormat format)
    : format_(format)
    , ring_(static_cast<std::size_t>(kRingFrames) * format.channels)
    , chunk_(static_cast<std::size_t>(kChunkFrames) * format.channels)
{
}

WavRecorder::~WavRecorder()
{
    stop();
}

QString WavRecorder::start()
{
    stop();
    SF_INFO info{};
    info.samplerate = format_.sampleRate;
    info.channels = format_.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    file_ = sf_open(QFile::encodeName(fileName_).constData(), SFM_WRITE, &info);
    if (!file_)
        return QStringLiteral("Cannot record to \"%1\": %2")
            .arg(fileName_, QString::fromLocal8Bit(sf_strerror(nullptr)));

    ring_.clear();
    framesWritten_.store(0);
    framesDropped_.store(0);
    writerRunning_ = true;
    writer_ = std::thread([this] { writerLoop(); });
    recording_.store(true, std::memory_order_release);
    return {};
}

void WavRecorder::stop()
{
    recording_.store(false, std::memory_order_release);
    if (writer_.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(writerMutex_);
            writerRunning_ = false;
        }
        writerWake_.notify_one(); // so stopping never waits out a pause
        writer_.join();
    }
    if (file_) {
        drainToFile();
        sf_close(file_); // writes the final sizes into the header
        file_ = nullptr;
    }
}

void WavRecorder::write(const int16_t* interleaved, int frames)
{
    if (!recording_.load(std::memory_order_acquire))
        return;
    // Whole frames only, so the channels never slip.
    const std::size_t channels = static_cast<std::size_t>(format_.channels);
    const std::size_t fitting = std::min<std::size_t>(frames, ring_.freeSpace() / channels);
    ring_.push(interleaved, fitting * channels);
    if (fitting < static_cast<std::size_t>(frames))
        framesDropped_.fetch_add(frames - fitting, std::memory_order_relaxed);
}

void WavRecorder::writerLoop()
{
    std::unique_lock<std::mutex> lock(writerMutex_);
    while (writerRunning_) {
        lock.unlock();
        drainToFile();
        lock.lock();
        writerWake_.wait_for(lock, kWriterPause, [this] { return !writerRunning_; });
    }
}

void WavRecorder::drainToFile()
{
    // The producer only ever pushes whole frames, so every pop ends on one.
    std::size_t taken;
    while ((taken = ring_.pop(chunk_.data(), chunk_.size())) > 0) {
        const sf_count_t frames = static_cast<sf_count_t>(taken / format_.channels);
        framesWritten_.fetch_add(static_cast<quint64>(sf_writef_short(file_, chunk_.data(), frames)));
    }
}

} // namespace tonescope
