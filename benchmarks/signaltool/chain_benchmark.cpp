// How much CPU the window costs per second of audio: the chain pulled
// offline for 60 s of audio while recording, with both scopes taking their
// samples and painting at their refresh rate. Run by hand:
//   tonescope_benchmark [seconds]
#include "CpuClock.h"
#include "OfflineSoundBackend.h"
#include "PowerButton.h"
#include "ScopeView.h"
#include "UiPrompts.h"
#include "Unit1.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace tonescope;

namespace {

class RecordingPrompts : public UiPrompts {
public:
    explicit RecordingPrompts(QString file)
        : file_(std::move(file))
    {
    }
    QString chooseFileToPlay(QWidget*) override { return {}; }
    QString chooseRecordingFile(QWidget*) override { return file_; }
    std::optional<int> chooseCaptureDevice(QWidget*, const QVector<CaptureDevice>&, int) override { return {}; }
    void showError(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }

private:
    QString file_;
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;

    QTemporaryDir dir;
    OfflineSoundBackend soundCard;
    RecordingPrompts prompts(dir.filePath(QStringLiteral("benchmark.wav")));
    TForm1 form(soundCard, prompts);
    form.resize(840, 520);
    form.show();
    form.VrPowerButton1->click(); // record, so capture feeds the input scope

    const int rate = kChainFormat.sampleRate;
    const int callbackFrames = 256;
    // One second of a 250 Hz tone as the capture input, looped.
    std::vector<int16_t> input(2 * rate);
    for (int i = 0; i < rate; ++i)
        input[2 * i] = input[2 * i + 1] = int16_t(std::lrint(3000 * std::sin(2 * M_PI * 250 * i / rate)));

    QImage output(form.SLScope1->size(), QImage::Format_ARGB32_Premultiplied);
    QImage capture(form.SLScope2->size(), QImage::Format_ARGB32_Premultiplied);
    const long long framesPerRefresh = static_cast<long long>(rate) * ScopeView::kRefreshIntervalMs / 1000;

    const double start = cpuSeconds();
    long long frames = 0;
    long long nextRefresh = framesPerRefresh;
    int inputPosition = 0;
    int paints = 0;
    while (frames < static_cast<long long>(seconds) * rate) {
        soundCard.pullOutput(callbackFrames, callbackFrames);
        for (int pushed = 0; pushed < callbackFrames;) {
            const int n = std::min(callbackFrames - pushed, rate - inputPosition);
            soundCard.pushCapture(input.data() + 2 * inputPosition, n);
            inputPosition = (inputPosition + n) % rate;
            pushed += n;
        }
        frames += callbackFrames;
        if (frames >= nextRefresh) {
            nextRefresh += framesPerRefresh;
            form.SLScope1->refresh();
            form.SLScope2->refresh();
            form.SLScope1->render(&output);
            form.SLScope2->render(&capture);
            ++paints;
        }
    }
    form.VrPowerButton1->click(); // finish the file; its writing counts too
    const double cpu = cpuSeconds() - start;

    // Offline the chain runs far faster than real time, so the recorder's
    // writer may fall behind and drop; at real time it idles between passes.
    std::printf("audio: %d s at %d Hz, %d paints of each scope, %llu frames recorded, %llu dropped\n", seconds,
                rate, paints, static_cast<unsigned long long>(form.rig().recorder().framesWritten()),
                static_cast<unsigned long long>(form.rig().recorder().framesDropped()));
    std::printf("CPU: %.3f s in all, %.2f ms per second of audio (%.3f%% of one core in real time)\n", cpu,
                1000.0 * cpu / seconds, 100.0 * cpu / seconds);
    return 0;
}
