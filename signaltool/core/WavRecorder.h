#pragma once

#include "AudioFormat.h"
#include "SpscRing.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

typedef struct sf_private_tag SNDFILE;

namespace tonescope {

// Writes what reaches its input to a 16-bit PCM WAV file. The audio thread
// only copies into a ring; a writer thread of the recorder's own does the
// file work, so a slow disk never holds up the sound card.
class WavRecorder {
public:
    explicit WavRecorder(AudioFormat format = kChainFormat);
    ~WavRecorder();

    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    void setFileName(const QString& fileName) { fileName_ = fileName; }
    QString fileName() const { return fileName_; }

    // Creates the file; returns an empty text, or why it could not.
    QString start();
    // Writes what is still queued and closes the file with a correct header.
    void stop();
    bool isRecording() const { return recording_.load(); }

    // Audio thread. Frames that arrive while the ring is full are dropped and counted.
    void write(const int16_t* interleaved, int frames);

    quint64 framesWritten() const { return framesWritten_.load(); }
    quint64 framesDropped() const { return framesDropped_.load(); }

private:
    void writerLoop();
    void drainToFile();

    const AudioFormat format_;
    QString fileName_ = QStringLiteral("Recorded.wav");
    SpscRing<int16_t> ring_;
    std::vector<int16_t> chunk_; // writer thread's staging buffer
    SNDFILE* file_ = nullptr;
    std::thread writer_;
    std::atomic<bool> recording_{false};
    // Between stop() and the writer only; the audio thread never takes the lock.
    std::mutex writerMutex_;
    std::condition_variable writerWake_;
    bool writerRunning_ = false;
    std::atomic<quint64> framesWritten_{0};
    std::atomic<quint64> framesDropped_{0};
};

} // namespace tonescope
