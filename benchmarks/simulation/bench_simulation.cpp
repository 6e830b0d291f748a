// A live run of a small project against the kit emulator on a
// pseudo-terminal, through the real serial code:
//  1. the CPU time the run costs while it waits for touches, over an idle
//     stretch (60 s unless given), as a share of one core;
//  2. the time from a touch the kit reports to the last frame of the run's
//     answer, for a text touch (one DisplayString) and for a window touch
//     (two RemoveImage and one or two DisplayImage with their replies).
// Usage: bench_simulation [idle seconds] [touches of each kind]

#include "SimulationFixture.h"
#include "SimulationRun.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pw;
using namespace pw::test;

namespace {

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Drives the run from the kit's side: waits for the start, idles, then
// sends touches one at a time, timing each until its last frame arrives.
class Bench : public QObject {
public:
    Bench(KitEmulator &kit, bool &running, int idleSeconds, int touches)
        : m_kit(kit), m_running(running), m_idleMs(idleSeconds * 1000), m_touches(touches)
    {
        connect(&m_kit, &KitEmulator::frameReceived, this, &Bench::onFrame);
    }

    double idleShare = 0;
    std::vector<double> textMs;
    std::vector<double> windowMs;

private:
    enum class Phase { Starting, Idle, Touching, Done };

    void onFrame()
    {
        const qsizetype frames = m_kit.frames().size();
        if (m_phase == Phase::Starting && frames == qsizetype(StartFrames().size())) {
            m_phase = Phase::Idle;
            m_cpuAtStart = CpuSeconds();
            m_clock.start();
            QTimer::singleShot(m_idleMs, this, &Bench::endIdle);
        } else if (m_phase == Phase::Touching && frames >= m_due) {
            (m_lastWasText ? textMs : windowMs).push_back(double(m_touchClock.nsecsElapsed()) / 1e6);
            nextTouch();
        }
    }

    void endIdle()
    {
        const double cpu = CpuSeconds() - m_cpuAtStart;
        idleShare = cpu / (double(m_clock.elapsed()) / 1000.0);
        m_phase = Phase::Touching;
        nextTouch();
    }

    // Text touches on Main, then New Window to Second and back, in turn.
    void nextTouch()
    {
        if (int(textMs.size() + windowMs.size()) >= 2 * m_touches) {
            m_phase = Phase::Done;
            m_running = false;
            return;
        }
        const int step = int(textMs.size() + windowMs.size()) % 4;
        struct Touch { int handle, area, frames; bool text; };
        // Handles: Main's Pad starts as 0x0100; each switch shows new ones.
        const Touch touches[4] = {{m_mainPad, TypeArea, 1, true},
                                  {m_mainPad, NextArea, 3, false},
                                  {m_mainPad + 2, NextArea, 3, false},
                                  {m_mainPad + 3, TypeArea, 1, true}};
        const Touch &touch = touches[step];
        if (step == 3)
            m_mainPad += 3;
        m_lastWasText = touch.text;
        m_due = m_kit.frames().size() + touch.frames;
        m_touchClock.start();
        m_kit.sendTouch(quint16(touch.handle), quint8(touch.area), 0);
    }

    KitEmulator &m_kit;
    bool &m_running;
    int m_idleMs;
    int m_touches;
    Phase m_phase = Phase::Starting;
    double m_cpuAtStart = 0;
    QElapsedTimer m_clock;
    QElapsedTimer m_touchClock;
    qsizetype m_due = 0;
    bool m_lastWasText = false;
    int m_mainPad = FirstHandle;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int idleSeconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
    const int touches = argc > 2 ? std::max(1, atoi(argv[2])) : 100;

    // The kit stays for the idle stretch and the touches after it.
    SimulationSetup setup(true, (idleSeconds + 120) * 1000);
    if (!setup.kit.isValid()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    bool running = true;
    Bench bench(setup.kit, running, idleSeconds, touches);
    RunSimulation(setup.port, running);

    if (!setup.dialogs.messages.isEmpty() || bench.textMs.empty()) {
        std::fprintf(stderr, "the run did not go through: %s\n", qPrintable(setup.dialogs.messages.join(u'|')));
        return 1;
    }
    std::printf("idle %d s: CPU %.2f %% of one core\n", idleSeconds, 100.0 * bench.idleShare);
    std::printf("text touch to last frame: median %.2f ms, max %.2f ms (%zu touches)\n", Median(bench.textMs),
                *std::max_element(bench.textMs.begin(), bench.textMs.end()), bench.textMs.size());
    std::printf("window touch to last frame: median %.2f ms, max %.2f ms (%zu touches)\n", Median(bench.windowMs),
                *std::max_element(bench.windowMs.begin(), bench.windowMs.end()), bench.windowMs.size());
    return 0;
}
