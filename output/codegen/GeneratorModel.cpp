/*
 * Turns a GeneratorInput into the tables the text writers read. The constructor runs the build
 * steps in a fixed order. Windows come first, because instances, text-box counts and names are
 * gathered per window entry. Images come before areas, because areas walk the image rows. The name
 * check runs last, once every enum name exists. Items without a usable ID are dropped with a
 * warning. Hash indexes built up front give the look-ups the first-match answers of a linear
 * search.
 */
#include "GeneratorModel.h"

#include "EnumNames.h"

#include <QSet>

#include <algorithm>

namespace pw {
namespace {

// Window, instance and image IDs are accepted only in 0..1023; anything else, including the -1
// that marks a missing value, is left out.
constexpr int MaxId = 1023;
// The kit's "no image" value (IMG_ID_NONE): GetImageId answers it for any
// handle it does not know, so no instance can use it.
constexpr int NoImageId = 0xFF;
// Only the first 1024 images of the list can be found by title.
constexpr int SearchableImages = 1024;
const QString DefaultFont = QStringLiteral("Default (8x8)");

bool isId(int id)
{
    return id >= 0 && id <= MaxId;
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

} // namespace

QString WindowLabel(const WindowInput &window)
{
    return QStringLiteral("Window ") + quoted(window.name);
}

GeneratorModel::GeneratorModel(const GeneratorInput &in)
    : input(in)
{
    // Inserting from the last index down lets earlier entries overwrite later ones, so a repeated
    // title or name maps to its first index. With titles A, B, A the hash ends with A -> 0.
    const int searched = std::min<int>(int(input.images.size()), SearchableImages);
    for (int index = searched - 1; index >= 0; --index)
        m_imageByTitle.insert(input.images[index].title, index);
    for (int pos = int(input.windows.size()) - 1; pos >= 0; --pos)
        m_windowByName.insert(input.windows[pos].name, pos);
    buildWindows();
    buildInstances();
    // Without any images, the image rows and area infos stay empty, so images.Count is 0 and the
    // later area loops do nothing.
    if (!input.images.isEmpty()) {
        buildImages();
        buildAreas();
    }
    countTextBoxes();
    buildFonts();
    checkNameCollisions();
}

void GeneratorModel::buildWindows()
{
    QSet<int> usedIds;
    // A window without a valid ID is skipped without a warning, so positions in input.windows and
    // indexes into windows can differ; m_entryByPosition maps one to the other.
    for (int pos = 0; pos < input.windows.size(); ++pos) {
        const WindowInput &window = input.windows[pos];
        if (!isId(window.id))
            continue;
        WindowEntry entry;
        entry.pos = pos;
        entry.enumName = cnames::WindowEnumName(window.name);
        entry.part = cnames::WindowPart(entry.enumName);
        // Two equal case values would not compile; the first window answers
        // for the ID on the kit anyway.
        entry.hasCases = !usedIds.contains(window.id);
        if (!entry.hasCases)
            warn(WindowLabel(window) + QStringLiteral(" has the ID of an earlier window; it is "
                                                      "left out of the generated functions."));
        usedIds.insert(window.id);
        m_entryByPosition.insert(pos, int(windows.size()));
        windows.append(entry);
        // backgrounds gets one entry per window entry, so entry index i also indexes the
        // background lists.
        backgrounds.Add(window.clearFirst, window.clearColor);
    }
}

void GeneratorModel::buildInstances()
{
    for (const WindowEntry &entry : std::as_const(windows)) {
        const WindowInput &window = input.windows[entry.pos];
        // n is the 1-based instance number, the numbering of index<n> and id<n>.
        for (int n = 1; n <= window.instances.size(); ++n) {
            const InstanceInput &instance = window.instances[n - 1];
            if (!isId(instance.id)) {
                warn(WindowLabel(window) + QStringLiteral(": image instance ") + quoted(instance.name)
                     + QStringLiteral(" has no instance ID and is left out."));
                continue;
            }
            if (instance.id == NoImageId) {
                warn(WindowLabel(window) + QStringLiteral(": image instance ") + quoted(instance.name)
                     + QStringLiteral(" has the instance ID 255, which the kit keeps for no "
                                      "image; it is left out."));
                continue;
            }
            const QString name = cnames::InstanceEnumName(entry.part, instance.name);
            instances.Add(name, instance.id, instance.imageId, entry.pos, n);
            // Two instances with the same ID in one window both get table rows, but the by-ID
            // look-up keeps the first name.
            if (!m_instanceNameById.contains(key(entry.pos, instance.id)))
                m_instanceNameById.insert(key(entry.pos, instance.id), name);
            m_instanceIdByNumber.insert(key(entry.pos, n), instance.id);
            m_instanceNameByNumber.insert(key(entry.pos, n), name);
        }
    }
}

// Rows are indexed by image ID; the IMG enum keeps the image-list order.
void GeneratorModel::buildImages()
{
    // next is the first row not yet created; rows are added so that row r holds image ID r.
    int next = 0;
    for (int index = 0; index < input.images.size(); ++index) {
        const ImageInput &image = input.images[index];
        if (!isId(image.id)) {
            warn(QStringLiteral("Image ") + quoted(image.title)
                 + QStringLiteral(" has no valid image ID and is left out."));
            continue;
        }
        const QString fileName = image.title + QStringLiteral(".img");
        const QString enumName = cnames::ImageEnumName(image.title);
        // For example, IDs 0 then 3 give row 0, then gap rows 1 and 2 with empty names and -1,
        // then row 3, leaving next at 4.
        if (image.id >= next) {
            while (next < image.id) {
                images.Add(QString(), QString(), -1);
                rowImages.append(-1);
                ++next;
            }
            images.Add(fileName, enumName, image.id);
            rowImages.append(index);
            next = image.id + 1;
        } else {
            images.FileNames[image.id] = fileName;
            images.EnumNames[image.id] = enumName;
            images.Ids[image.id] = image.id;
            rowImages[image.id] = index;
        }
        imageLines.append({enumName, image.id, index});
    }
}

void GeneratorModel::buildAreas()
{
    // Walks every row, gaps included, so AreaInfos stays aligned with the rows; a gap or an image
    // without areas gets an info with Count 0.
    for (int row = 0; row < images.Count; ++row) {
        TAreaInfo info;
        const int index = rowImages[row];
        if (index >= 0 && input.images[index].areaCount > 0) {
            const ImageInput &image = input.images[index];
            const QString base = cnames::ImageBase(image.title);
            info.SetCount(image.areaCount);
            for (int k = 0; k < image.areaCount; ++k) {
                // When fewer area sections are listed than the count, the missing positions get
                // empty names. Unnamed areas also stay empty, so the positions keep their numbers.
                const QString name = k < image.areas.size() ? image.areas[k].name : QString();
                info.AddName(name.isEmpty() ? QString() : cnames::AreaEnumName(base, name));
            }
        }
        images.AddAreaInfo(info);
    }
}

void GeneratorModel::countTextBoxes()
{
    // Only instances with a name, and a file that matches a searchable image, count. Type 1 is a
    // Text Box, and only the first areaCount listed areas are checked.
    for (WindowEntry &entry : windows) {
        int count = 0;
        for (const InstanceInput &instance : input.windows[entry.pos].instances) {
            if (instance.name.isEmpty())
                continue;
            const int image = findImage(instance.file);
            if (image < 0)
                continue;
            const ImageInput &img = input.images[image];
            for (int no = 1; no <= img.areaCount && no <= img.areas.size(); ++no) {
                if (img.areas[no - 1].type == 1)
                    ++count;
            }
        }
        entry.textBoxCount = count;
        entry.editStrName = count > 0 ? cnames::EditStrName(entry.part) : QString();
    }
}

void GeneratorModel::buildFonts()
{
    // Entry 0 is the default font, so font number n sits at index n, matching input.fonts[n - 1].
    fontTypeNames.append(cnames::DefaultFontEnumName());
    for (const FontInput &font : input.fonts)
        fontTypeNames.append(cnames::FontEnumName(font.description));
}

void GeneratorModel::claimName(QHash<QString, bool> &used, const QString &name)
{
    // The bool records whether the name was already reported. The first claim inserts false; the
    // second flips it to true and warns; later claims stay silent.
    auto it = used.find(name);
    if (it == used.end()) {
        used.insert(name, false);
    } else if (!it.value()) {
        it.value() = true;
        warn(QStringLiteral("The name ") + name
             + QStringLiteral(" is given to more than one item; rename one of them so that "
                              "the generated code compiles."));
    }
}

void GeneratorModel::checkNameCollisions()
{
    QHash<QString, bool> used;   // name -> already reported
    // Fixed type and member names are claimed up front, so a generated enum name equal to one of
    // them also draws the warning.
    for (const char *fixed : {"WINDOW", "IMG_ID", "IMG", "FONT_TYPE", "IMAGE_HANDLES",
                              "IMG_ID_NONE"})
        used.insert(QString::fromLatin1(fixed), false);
    for (const WindowEntry &entry : std::as_const(windows)) {
        claimName(used, entry.enumName);
        if (!entry.editStrName.isEmpty())
            claimName(used, entry.editStrName);
    }
    for (const QString &name : std::as_const(instances.Names))
        claimName(used, name);
    for (const ImageLine &line : std::as_const(imageLines))
        claimName(used, line.enumName);
    for (int row = 0; row < images.Count; ++row) {
        const TAreaInfo &info = images.AreaInfos[row];
        // Gap rows and images without areas have no area type to claim. A row with Count above 0
        // came from a real image, so rowImages[row] is not -1 below.
        if (info.Count <= 0)
            continue;
        claimName(used, cnames::AreaTypeName(cnames::ImageBase(input.images[rowImages[row]].title)));
        for (const QString &name : info.Names) {
            if (!name.isEmpty())
                claimName(used, name);
        }
    }
    for (const QString &name : std::as_const(fontTypeNames))
        claimName(used, name);
    for (const FontInput &font : input.fonts) {
        if (font.specialCharacters.isEmpty())
            continue;
        const QString part = cnames::FontPart(font.description);
        claimName(used, cnames::SpecialCharacterTypeName(part));
        for (const QString &character : font.specialCharacters)
            claimName(used, cnames::SpecialCharacterEnumName(part, character));
    }
}

bool GeneratorModel::anyWindowHasTextBoxes(int atLeast) const
{
    return std::any_of(windows.begin(), windows.end(),
                       [atLeast](const WindowEntry &e) { return e.textBoxCount >= atLeast; });
}

int GeneratorModel::findImage(const QString &title) const
{
    // An empty title never matches, and titles beyond the first 1024 images are not in the index.
    return title.isEmpty() ? -1 : m_imageByTitle.value(title, -1);
}

int GeneratorModel::imageIdOfTitle(const QString &title) const
{
    const int image = findImage(title);
    return image < 0 ? -1 : input.images[image].id;
}

int GeneratorModel::findWindow(const QString &name) const
{
    return m_windowByName.value(name, -1);
}

int GeneratorModel::entryOfPosition(int pos) const
{
    return m_entryByPosition.value(pos, -1);
}

int GeneratorModel::areaPosition(int image, const QString &areaName) const
{
    // Unlike findArea, this answers -1 when the area count is zero or less, even if area sections
    // are listed. Names match without regard to case.
    if (image < 0 || input.images[image].areaCount <= 0)
        return -1;
    const QList<AreaInput> &areas = input.images[image].areas;
    for (int k = 0; k < areas.size(); ++k) {
        if (areas[k].name.compare(areaName, Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

const AreaInput *GeneratorModel::findArea(int image, const QString &areaName) const
{
    if (image < 0)
        return nullptr;
    for (const AreaInput &area : input.images[image].areas) {
        if (area.name.compare(areaName, Qt::CaseInsensitive) == 0)
            return &area;
    }
    return nullptr;
}

int GeneratorModel::areaFontNumber(int image, const QString &areaName) const
{
    const AreaInput *area = findArea(image, areaName);
    // A missing area uses the default font. The default font, or a description that no project
    // font has, gives 0; otherwise the result is the 1-based number of the first font with that
    // exact description.
    const QString font = area ? area->font : DefaultFont;
    if (font == DefaultFont)
        return 0;
    for (int n = 1; n <= input.fonts.size(); ++n) {
        if (input.fonts[n - 1].description == font)
            return n;
    }
    return 0;
}

int GeneratorModel::textAreaNumber(int pos, const QString &section) const
{
    const qsizetype slash = section.indexOf(u'/');
    const QString instancePart = slash < 0 ? section : section.left(slash);
    const QString areaPart = slash < 0 ? QString() : section.mid(slash + 1);
    // number counts the text-box areas met before the match, walking instances in order and each
    // image's areas in list order. With instances A (text areas t1, t2) and B (t3), section "B/t3"
    // gives 2. With no match, the total count is returned.
    int number = 0;
    for (const InstanceInput &instance : input.windows[pos].instances) {
        if (instance.name.isEmpty())
            continue;
        // An instance with no file falls back to its own name as the image title.
        const int image = findImage(instance.file.isEmpty() ? instance.name : instance.file);
        if (image < 0)
            continue;
        for (const AreaInput &area : input.images[image].areas) {
            if (area.type != 1)
                continue;
            // Section names match as the project's INI files match them.
            if (instance.name.compare(instancePart, Qt::CaseInsensitive) == 0
                && area.name.compare(areaPart, Qt::CaseInsensitive) == 0)
                return number;
            ++number;
        }
    }
    return number;
}

int GeneratorModel::rowOfImageId(int imageId) const
{
    // Gap rows hold -1 in Ids, so the equality check turns them into -1, as it does IDs out of
    // range.
    return imageId >= 0 && imageId < images.Count && images.Ids[imageId] == imageId ? imageId : -1;
}

QString GeneratorModel::areaEnumName(int imageId, int areaPos) const
{
    const int row = rowOfImageId(imageId);
    return row < 0 ? QString() : images.AreaInfos[row].Names.value(areaPos);
}

QString GeneratorModel::instanceEnumName(int pos, int instanceId) const
{
    // Keys pack pos into the high 32 bits and the second value into the low 32, so window 2,
    // instance ID 5 uses 0x0000000200000005.
    return instanceId < 0 ? QString() : m_instanceNameById.value(key(pos, instanceId));
}

QString GeneratorModel::instanceNameOf(int pos, int instanceNo) const
{
    return m_instanceNameByNumber.value(key(pos, instanceNo));
}

int GeneratorModel::instanceIdOf(int pos, int instanceNo) const
{
    return m_instanceIdByNumber.value(key(pos, instanceNo), -1);
}

const InstanceInput *GeneratorModel::sectionInstance(int pos, const QString &section) const
{
    // The section starts with the instance name and "/"; tested in place, as
    // this runs for every action of the project.
    for (const InstanceInput &instance : input.windows[pos].instances) {
        const qsizetype length = instance.name.size();
        // Instance "Btn" and section "Btn/OK" give length 3; section[3] is '/' and the prefix
        // matches. Checking the slash also rejects "Btnx/OK". The match is case-sensitive, and the
        // first instance in order wins.
        if (section.size() > length && section[length] == u'/' && section.startsWith(instance.name))
            return &instance;
    }
    return nullptr;
}

int GeneratorModel::sectionImageId(int pos, const QString &section) const
{
    const InstanceInput *instance = sectionInstance(pos, section);
    return instance ? instance->imageId : -1;
}

int GeneratorModel::sectionInstanceId(int pos, const QString &section) const
{
    const InstanceInput *instance = sectionInstance(pos, section);
    return instance ? instance->id : -1;
}

QString GeneratorModel::sectionInstanceImage(int pos, const QString &instanceName) const
{
    for (const InstanceInput &instance : input.windows[pos].instances) {
        if (instance.name == instanceName)
            return instance.file.isEmpty() ? instanceName : instance.file;
    }
    return {};
}

QList<const ActionInput *> GeneratorModel::sortedActions(int pos) const
{
    QList<const ActionInput *> actions;
    for (const ActionInput &action : input.windows[pos].actions)
        actions.append(&action);
    // stable_sort keeps file order among sections that compare equal without regard to case. The
    // pointers refer into the window's action list in input.
    std::stable_sort(actions.begin(), actions.end(), [](const ActionInput *a, const ActionInput *b) {
        return a->section.compare(b->section, Qt::CaseInsensitive) < 0;
    });
    return actions;
}

} // namespace pw
