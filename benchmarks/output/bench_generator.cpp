// Generates C code for a project of 200 windows x 20 image instances and
// 1024 images x 8 areas, with an action on every area of every instance, and
// prints the median time and peak memory of several runs.

#include "CCodeGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pw;

namespace {

// The four sizes set the scale: 200 × 20 = 4000 instances, 1024 × 8 = 8192 image areas, and one
// action per area of each instance, so 4000 × 8 = 32000 actions.
constexpr int Windows = 200;
constexpr int InstancesPerWindow = 20;
constexpr int Images = 1024;
constexpr int AreasPerImage = 8;

GeneratorInput bigProject()
{
    GeneratorInput input;
    input.debounceTouches = true;
    for (int i = 0; i < Images; ++i) {
        ImageInput image;
        image.title = QStringLiteral("Image %1").arg(i);
        image.id = i;
        image.areaCount = AreasPerImage;
        for (int a = 0; a < AreasPerImage; ++a) {
            AreaInput area;
            area.name = QStringLiteral("Area %1").arg(a);
            area.type = a < 2 ? 1 : 0;   // two text boxes per image
            image.areas.append(area);
        }
        input.images.append(image);
    }
    for (int w = 0; w < Windows; ++w) {
        WindowInput window;
        window.name = QStringLiteral("Window %1").arg(w);
        window.id = w;
        window.clearFirst = true;
        for (int n = 0; n < InstancesPerWindow; ++n) {
            // Instances take the images in turn across all windows: window 3, instance 5 gets (3 ×
            // 20 + 5) % 1024 = 65. The first wrap back to image 0 comes at window 51, instance 4.
            const int image = (w * InstancesPerWindow + n) % Images;
            InstanceInput instance;
            instance.name = QStringLiteral("Inst %1").arg(n);
            instance.file = input.images[image].title;
            instance.imageId = image;
            // Instance IDs run 0..1023, so a project this size repeats them.
            instance.id = (w * InstancesPerWindow + n) % 1024;
            instance.x = n;
            instance.y = n;
            window.instances.append(instance);
            for (int a = 0; a < AreasPerImage; ++a) {
                ActionInput action;
                action.section = instance.name + QStringLiteral("/Area %1").arg(a);
                // Gives kinds 1 to 8, so each instance holds one action of every kind.
                action.kind = a % 8 + 1;
                // Each action points to the next window and the next image; the last ones wrap, so
                // Window 199 points to Window 0 and image 1023 to image 0.
                action.window = QStringLiteral("Window %1").arg((w + 1) % Windows);
                action.image = input.images[(image + 1) % Images].title;
                // Every area target is Area 0 of the same instance, which is one of the two text
                // boxes.
                action.area = instance.name + QStringLiteral("/Area 0");
                action.charCode = 'A' + a;
                // Only area 0's action carries a user name; the others get an empty QString.
                action.user = a == 0 ? QStringLiteral("Beep") : QString();
                window.actions.append(action);
            }
        }
        input.windows.append(window);
    }
    return input;
}

// ru_maxrss is the process's peak resident size, which never falls. The figure therefore covers
// building the input and every run, not the last run alone.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A missing argument gives 5 runs; zero, a negative number or text gives 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // The input is built once, before the loop, so only GenerateCCodeFiles falls inside the timed
    // span.
    const GeneratorInput input = bigProject();
    CCodeOptions options;
    options.projectFolder = options.libraryDir = options.projectDir = QStringLiteral("/tmp/bench/");
    options.libraryFileName = QStringLiteral("gfxlib.c");
    options.mainFileName = QStringLiteral("main.c");

    std::vector<double> times;
    qint64 bytes = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        const GenerationResult result = GenerateCCodeFiles(input, options);
        // Nanoseconds divided by 1e6 gives milliseconds.
        times.push_back(timer.nsecsElapsed() / 1e6);
        // Reset on each run, so the printed size is the last run's output alone.
        bytes = 0;
        for (const GeneratedFile &file : result.files)
            bytes += file.bytes.size();
    }
    // After sorting, index size/2 is the median; with an even count it is the upper middle value,
    // e.g. index 2 of 4.
    std::sort(times.begin(), times.end());
    std::printf("windows %d x %d instances, images %d x %d areas, %d runs\n", Windows,
                InstancesPerWindow, Images, AreasPerImage, runs);
    std::printf("median %.1f ms (min %.1f, max %.1f), output %lld bytes, peak RSS %ld KiB\n",
                times[times.size() / 2], times.front(), times.back(), static_cast<long long>(bytes),
                peakKilobytes());
    return 0;
}
