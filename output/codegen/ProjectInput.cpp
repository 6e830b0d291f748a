/*
 * Reads a project's windows, images, fonts and kit settings into one GeneratorInput for the code
 * generator. readWindow and readImage each fill one entry from their INI files; ReadGeneratorInput
 * runs them over all windows and images in parallel, writing each result into a slot sized in
 * advance, and adds the screen size and kit options afterwards. The two ReadOpenProject variants
 * feed it the open project's lists, one of them leaving the windows' actions unread.
 */
#include "ProjectInput.h"

#include "Actions.h"
#include "ImageFile.h"
#include "IniFile.h"
#include "ParallelFor.h"
#include "Project.h"
#include "ProjectFiles.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "ProjectSettings.h"
#include "WindowFile.h"

namespace pw {
namespace {

ImageInput readImage(const ImageList &images, int pos)
{
    const QString entry = images.ImageFiles[pos];
    ImageInput image;
    image.title = TitleOf(entry);
    image.id = ReadImageIndex(entry);
    const IniFile ini(ImageIniPath(entry));
    image.areaCount = ReadAreaCount(entry);
    // Areas keep the order AreaSections returns, which later code reaches by area position.
    for (const QString &section : AreaSections(ini)) {
        AreaInput area;
        area.name = section;
        area.type = ini.readInteger(section, QStringLiteral("type"), -1);
        area.fgColor = ini.readInteger(section, QStringLiteral("FGcolor"), 0);
        area.bgColor = ini.readInteger(section, QStringLiteral("BGcolor"), 0xFFFFFF);
        area.font = ini.readString(section, QStringLiteral("Font"), DefaultFontName);
        image.areas.append(area);
    }
    return image;
}

WindowInput readWindow(const WindowList &windows, int pos, WindowActions actions)
{
    WindowInput window;
    window.name = TitleOf(windows.GetWindowFile(pos));
    window.id = windows.ReadWindowIndex(pos);
    window.display = windows.ReadWindowDisplay(pos);
    window.clearFirst = windows.ReadClearFirst(pos);
    window.clearColor = windows.ReadClearColor(pos);
    // Instance n stays at row n - 1; the rows end with the last instance that
    // has keys, so a damaged count of millions adds no empty rows.
    const IniFile ini(windows.GetWindowFile(pos));
    const InstanceTable table(ini);
    // With numbers() ending in 3, three rows are made even when instance 2 has no keys; that row
    // takes what the table returns for absent keys, so its x and y default to -1 and its index and
    // id go through ValidIdOrNone from -1.
    const int lastInstance = table.numbers().isEmpty() ? 0 : table.numbers().last();
    for (int n = 1; n <= lastInstance; ++n) {
        InstanceInput instance;
        instance.name = table.text("name", n);
        instance.file = table.text("file", n);
        instance.imageId = ValidIdOrNone(table.integer("index", n, -1));
        instance.id = ValidIdOrNone(table.integer("id", n, -1));
        instance.x = table.integer("x", n, -1);
        instance.y = table.integer("y", n, -1);
        window.instances.append(instance);
    }
    window.includeFiles = ReadIncludeFiles(ini);
    // Include files are read even when actions are skipped; Skip returns the window with an empty
    // action list.
    if (actions == WindowActions::Skip)
        return window;
    const QStringList sections = ActionSectionNames(ini);
    // Each action section becomes one ActionInput in section order, built in place, with the
    // strings moved out of the ActionInfo, which is not used again.
    window.actions.reserve(sections.size());
    for (const QString &section : sections) {
        ActionInfo info = ReadActionOf(ini, section);
        ActionInput &action = window.actions.emplace_back();
        action.section = section;
        action.kind = info.kind;
        action.window = std::move(info.window);
        action.image = std::move(info.image);
        action.x = info.x;
        action.y = info.y;
        action.area = std::move(info.area);
        action.charCode = info.charCode;
        action.user = std::move(info.user);
    }
    return window;
}

} // namespace

QList<FontInput> FontInputs(const ProjectFonts &fonts)
{
    QList<FontInput> inputs;
    for (const TFontInfo &font : fonts.fonts()) {
        FontInput input;
        input.description = font.Description();
        for (int k = 0; k < font.SpecialCharacterCount(); ++k)
            input.specialCharacters.append(font.SpecialCharacterName(k));
        inputs.append(input);
    }
    return inputs;
}

GeneratorInput ReadGeneratorInput(const QString &projectFolder, const ImageList &images,
                                  const WindowList &windows, const QList<FontInput> &fonts,
                                  WindowActions actions)
{
    // Each file is read for many keys: look at it on disk once. The files
    // are independent, so they are read on several threads, each thread in a
    // read scope of its own.
    const IniReadScope oneLookPerFile;
    GeneratorInput input;
    // The vectors are sized before the parallel loops and reached through raw data pointers, so
    // each thread writes only its own slot and the results keep window and image order whatever
    // order the threads finish in.
    input.windows.resize(windows.Count());
    WindowInput *windowInputs = input.windows.data();
    ParallelFor(windows.Count(), [&](qsizetype pos) {
        const IniReadScope scope;
        windowInputs[pos] = readWindow(windows, int(pos), actions);
    });
    input.images.resize(images.Count());
    ImageInput *imageInputs = input.images.data();
    ParallelFor(images.Count(), [&](qsizetype pos) {
        const IniReadScope scope;
        imageInputs[pos] = readImage(images, int(pos));
    });
    input.fonts = fonts;
    // The screen size and kit options are read after the windows and images, on the calling
    // thread.
    const ScreenSize screen = ReadScreenSize(projectFolder);
    input.screenWidth = screen.width;
    input.screenHeight = screen.height;
    input.vertical = ReadOrientationVertical();
    input.fastVerticalDraw = ReadFastDraw();
    input.debounceTouches = ReadDebounce();
    input.touchCount = ReadTouchCount();
    return input;
}

GeneratorInput ReadOpenProject()
{
    return ReadGeneratorInput(ProjectFolder, ProjectImages, ProjectWindows,
                              FontInputs(FontList()));
}

GeneratorInput ReadOpenProjectWithoutActions()
{
    return ReadGeneratorInput(ProjectFolder, ProjectImages, ProjectWindows,
                              FontInputs(FontList()), WindowActions::Skip);
}

} // namespace pw
