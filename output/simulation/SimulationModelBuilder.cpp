/*
 * Turns the project's window and image files into the live run's model. ModelBuilder walks the
 * window list once: for each window with an ID it adds the instances from its [images] table,
 * gives each a copy of its image file's areas through a per-file cache, and then resolves every
 * action section to kit numbers by searching those instances. Actions must come after instances,
 * since findArea looks only at images already added. The overload without arguments gathers the
 * font descriptions itself and passes the project's lists.
 */
#include "SimulationModelBuilder.h"

#include "Actions.h"
#include "ImageFile.h"
#include "IniFile.h"
#include "ProjectFiles.h"
#include "ProjectFonts.h"
#include "ProjectLists.h"
#include "WindowFile.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace pw {

namespace {

// Right and bottom edges from hand-edited numbers must not overflow.
int SaturatedSum(int a, int b)
{
    // Summed in 64 bits and clamped: a left of 2147483000 and a width of 1000 give 2147483647, not
    // a negative edge.
    const qint64 sum = static_cast<qint64>(a) + b;
    return static_cast<int>(std::clamp<qint64>(sum, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

// Holds references to the lists it reads, so it lives for one build call only; the area cache dies
// with it.
class ModelBuilder {
public:
    ModelBuilder(const WindowList &windows, const ImageList &images, const QStringList *fonts)
        : m_windows(windows), m_images(images), m_fonts(fonts)
    {
    }

    std::vector<TWindow> build()
    {
        std::vector<TWindow> model;
        for (int pos = 0; pos < m_windows.Count(); ++pos) {
            const int id = m_windows.ReadWindowIndex(pos);
            if (id == -1)
                continue;
            TWindow window(id);
            // Order matters: readAction finds trigger and target areas among window.Images, which
            // must already be filled.
            addInstances(window, pos);
            addActions(window, pos);
            model.push_back(std::move(window));
        }
        return model;
    }

private:
    // [images] is read once per window, walking only the instance numbers
    // that have keys: a damaged count of millions costs nothing. Missing
    // keys give the instance readers' defaults.
    void addInstances(TWindow &window, int pos)
    {
        const InstanceTable table{IniFile(m_windows.GetWindowFile(pos))};
        for (const int n : table.numbers()) {
            const QString name = table.text("name", n);
            // A row without a name is not added, so no action section can bind to it.
            if (name.isEmpty())
                continue;
            const QString imageFile = m_images.FindImageFile(table.text("file", n));
            TImage image(name, ReadImageIndex(imageFile), table.integer("x", n, -1),
                         table.integer("y", n, -1), ValidIdOrNone(table.integer("id", n, -1)));
            // Copied at once, before the next areasOf call can insert into m_areas and leave the
            // returned reference dangling.
            image.Areas = areasOf(imageFile);
            window.AddImage(image);
        }
    }

    // Instances of one image share its areas as read; each gets its own copy
    // so texts stay apart.
    const std::vector<TArea> &areasOf(const QString &imageFile)
    {
        const auto cached = m_areas.constFind(imageFile);
        // A file seen before, even an empty name or one with no areas, is answered from the cache
        // without reading.
        if (cached != m_areas.constEnd())
            return *cached;
        std::vector<TArea> areas;
        // An empty name would make the readers look at ".img" in the working folder.
        if (!imageFile.isEmpty() && ReadAreaCount(imageFile) > 0) {
            const QStringList names = GetAreaNames(imageFile);
            for (int i = 0; i < names.size(); ++i)
                areas.push_back(readArea(imageFile, names[i], i));
        }
        return *m_areas.insert(imageFile, std::move(areas));
    }

    TArea readArea(const QString &imageFile, const QString &name, int index) const
    {
        TArea area;
        area.Name = name;
        area.Index = index;
        // The type is read by 1-based position and the rest by section name; the name's place in
        // GetAreaNames is the kit's area number.
        area.AreaType = ReadAreaType(imageFile, index + 1);
        area.Left = ReadAreaX(imageFile, name);
        area.Top = ReadAreaY(imageFile, name);
        area.Right = SaturatedSum(area.Left, ReadAreaW(imageFile, name));
        area.Bottom = SaturatedSum(area.Top, ReadAreaH(imageFile, name));
        area.FGColor = ReadAreaColor(imageFile, name, 1);
        area.BGColor = ReadAreaColor(imageFile, name, 0);
        area.FontNumber = ReadAreaFontNumber(imageFile, name, m_fonts);
        return area;
    }

    void addActions(TWindow &window, int pos)
    {
        // The window's own name, so Remove Window finds its ID through the same lookup as other
        // targets.
        const QString ownName = TitleOf(m_windows.GetWindowFile(pos));
        for (const QString &section : m_windows.GetActionSections(pos))
            window.AddAction(readAction(window, pos, section, ownName));
    }

    TAction readAction(const TWindow &window, int pos, const QString &section, const QString &ownName) const
    {
        const ActionInfo stored = m_windows.ReadAction(pos, section);
        TAction action;
        // An action whose trigger area is not found keeps an empty Section, so FindAction never
        // picks it, but its targets are still read.
        if (const Target trigger = findArea(window, section); trigger.image) {
            action.ImageId = trigger.image->ImageId;
            action.Section = section;
            action.AreaIndex = trigger.area->Index;
        }
        action.Kind = stored.kind;
        switch (stored.kind) {
        case ActionAddImage:
            action.X = stored.x;
            action.Y = stored.y;
            // Add Image sets its position, then shares Remove Image's lookup of the target image.
            [[fallthrough]];
        case ActionRemoveImage:
            action.TargetImageId = ReadImageIndex(m_images.FindImageFile(stored.image));
            break;
        case ActionNewWindow:
        case ActionAddWindow:
            action.TargetWindowId = windowIdOf(stored.window);
            break;
        case ActionRemoveWindow:
            action.TargetWindowId = windowIdOf(ownName);
            break;
        case ActionAppendCharacter:
            // A negative charCode means none was stored; otherwise it keeps its low 8 bits, so 65
            // gives 'A'.
            action.HasCharacter = stored.charCode >= 0;
            action.Character = action.HasCharacter ? static_cast<char>(stored.charCode) : '\0';
            // All three text kinds resolve their box from stored.area in this same window; when it
            // is not found the targets stay 0.
            [[fallthrough]];
        case ActionDeleteLastCharacter:
        case ActionClearArea:
            if (const Target box = findArea(window, stored.area); box.image) {
                action.TargetImageId = box.image->ImageId;
                action.TargetInstanceId = box.image->InstanceId;
                action.TargetAreaIndex = box.area->Index;
            }
            break;
        // Unknown kinds keep only their stored Kind, and CarryOut ignores them.
        default:
            break;
        }
        return action;
    }

    struct Target {
        const TImage *image = nullptr;
        const TArea *area = nullptr;
    };

    // The first image of the window named by the part of ref before its first
    // "/" and the first of its areas named by the rest; both compared exactly.
    static Target findArea(const TWindow &window, const QString &ref)
    {
        if (!ref.contains(u'/'))
            return {};
        const QString instance = SectionInstance(ref);
        const QString area = SectionArea(ref);
        for (const TImage &image : window.Images) {
            // An image with the right name but without the area lets the search go on to a later
            // image of the same name.
            if (image.Name != instance)
                continue;
            for (const TArea &a : image.Areas)
                if (a.Name == area)
                    return {&image, &a};
        }
        return {};
    }

    int windowIdOf(const QString &name) const { return m_windows.ReadWindowIndex(m_windows.FindWindowFile(name)); }

    const WindowList &m_windows;
    const ImageList &m_images;
    const QStringList *m_fonts;
    QHash<QString, std::vector<TArea>> m_areas;   // by image file
};

} // namespace

std::vector<TWindow> BuildSimulationModel(const WindowList &windows, const ImageList &images,
                                          const QStringList *fontDescriptions)
{
    return ModelBuilder(windows, images, fontDescriptions).build();
}

std::vector<TWindow> BuildSimulationModel()
{
    // The descriptions exist only for this call; the model keeps just each area's font number.
    QStringList fonts;
    for (const TFontInfo &font : FontList().fonts())
        fonts.append(font.Description());
    return BuildSimulationModel(ProjectWindows, ProjectImages, &fonts);
}

} // namespace pw
