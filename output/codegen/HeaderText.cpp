/*
 * Writes the generated header: the include guard, optional font and touch settings, and the enums
 * for windows, instances, images, areas, fonts and special characters. It then writes the shared
 * globals, the edit-string arrays and the function prototypes. Every value comes from the
 * GeneratorModel, so the header matches the tables the library source is written from. The model
 * decides which items exist, and these helpers only format them in a fixed order.
 */
#include "EnumNames.h"
#include "GeneratorText.h"

#include <algorithm>

namespace pw::generator {
namespace {

void writeFontCharacterLimit(CodeText &h, const GeneratorInput &input)
{
    // most is the largest special-character list of any font. With 4 the line reads
    // MAX_FONT_CHARACTERS 99; with none the define is not written.
    int most = 0;
    for (const FontInput &font : input.fonts)
        most = std::max(most, int(font.specialCharacters.size()));
    if (most == 0)
        return;
    h.line(QStringLiteral("#define MAX_FONT_CHARACTERS ") + QString::number(95 + most));
    h.empty();
}

void writeEnums(CodeText &h, const GeneratorModel &model)
{
    h.line(QStringLiteral("typedef enum {"));
    for (const GeneratorModel::WindowEntry &entry : model.windows)
        h.line(1, entry.enumName + QStringLiteral(" = ")
                      + QString::number(model.input.windows[entry.pos].id + 1) + u',');
    h.line(QStringLiteral("} WINDOW;"));
    h.empty();
    // The first window entry in window order becomes the starting window.
    h.line(QStringLiteral("WINDOW g_CurrentWindow = ") + model.windows.first().enumName + u';');
    h.line(QStringLiteral("WINDOW g_PreviousWindow = 0;"));
    h.line(QStringLiteral("WINDOW g_pWindow = 0;"));
    h.empty();

    h.line(QStringLiteral("typedef enum {"));
    for (int row = 0; row < model.instances.Count(); ++row)
        h.line(1, model.instances.Names[row] + QStringLiteral(" = ")
                      + QString::number(model.instances.Ids[row]) + u',');
    h.line(1, QStringLiteral("IMG_ID_NONE = 0xFF,"));
    h.line(QStringLiteral("} IMG_ID;"));
    h.empty();

    // An enum without members is no C, so an empty list gets no block.
    if (!model.imageLines.isEmpty()) {
        h.line(QStringLiteral("typedef enum {"));
        // Image enum values are image IDs, listed in image-list order rather than by row.
        for (const GeneratorModel::ImageLine &line : model.imageLines)
            h.line(1, line.enumName + QStringLiteral(" = ") + QString::number(line.id) + u',');
        h.line(QStringLiteral("} IMG;"));
        h.empty();
    }

    for (int row = 0; row < model.images.Count; ++row) {
        const TAreaInfo &info = model.images.AreaInfos[row];
        // An area enum is written only for images that have areas and at least one named area.
        // Values are area positions, so unnamed positions leave holes: names at 0 and 2 give
        // values 0 and 2.
        const bool named = std::any_of(info.Names.begin(), info.Names.end(),
                                       [](const QString &n) { return !n.isEmpty(); });
        if (info.Count <= 0 || !named)
            continue;
        h.line(QStringLiteral("typedef enum {"));
        for (int k = 0; k < info.Names.size(); ++k) {
            if (!info.Names[k].isEmpty())
                h.line(1, info.Names[k] + QStringLiteral(" = ") + QString::number(k) + u',');
        }
        // A row with Count above 0 comes from a real image, so rowImages[row] indexes input.images
        // here.
        const QString title = model.input.images[model.rowImages[row]].title;
        h.line(QStringLiteral("} ") + cnames::AreaTypeName(cnames::ImageBase(title)) + u';');
        h.empty();
    }

    h.line(QStringLiteral("typedef enum {"));
    h.line(1, cnames::DefaultFontEnumName() + QStringLiteral(" = 0,"));
    // Font values follow fontTypeNames, whose entry 0 is the default font written above.
    for (int n = 1; n < model.fontTypeNames.size(); ++n)
        h.line(1, model.fontTypeNames[n] + QStringLiteral(" = ") + QString::number(n) + u',');
    h.line(QStringLiteral("} FONT_TYPE;"));
    h.empty();

    for (const FontInput &font : model.input.fonts) {
        if (font.specialCharacters.isEmpty())
            continue;
        const QString part = cnames::FontPart(font.description);
        h.line(QStringLiteral("typedef enum {"));
        for (int k = 0; k < font.specialCharacters.size(); ++k)
            h.line(1, cnames::SpecialCharacterEnumName(part, font.specialCharacters[k])
                          + QStringLiteral(" = ") + QString::number(127 + k) + u',');
        h.line(QStringLiteral("} ") + cnames::SpecialCharacterTypeName(part) + u';');
        h.empty();
    }
}

void writeEditStrArrays(CodeText &h, const GeneratorModel &model)
{
    bool any = false;
    for (const GeneratorModel::WindowEntry &entry : model.windows) {
        if (entry.textBoxCount < 1)
            continue;
        const int count = entry.textBoxCount;
        // For a count of 3 this gives char *NAME[3] = {NULL, NULL, NULL};, with the repeat
        // supplying the first count - 1 entries.
        h.line(QStringLiteral("char *") + entry.editStrName + u'[' + QString::number(count) + u']'
               + QStringLiteral(" = {") + QStringLiteral("NULL, ").repeated(count - 1)
               + QStringLiteral("NULL};"));
        any = true;
    }
    if (any)
        h.empty();
}

} // namespace

CodeText HeaderText(const GeneratorModel &model, const CCodeOptions &options)
{
    const GeneratorInput &input = model.input;
    // The guard name is derived from the library file name and wrapped in double underscores
    // below.
    const QString guard = cnames::HeaderGuardName(options.libraryFileName);
    CodeText h;
    h.line(QStringLiteral("#ifndef __") + guard + QStringLiteral("__"));
    h.line(QStringLiteral("#define __") + guard + QStringLiteral("__"));
    h.empty();
    writeFontCharacterLimit(h, input);
    // With debouncing on, any earlier TOUCH_UPDATE_RATE is undefined first, so the 0 below is
    // defined without a redefinition clash.
    if (input.debounceTouches) {
        h.line(QStringLiteral("#ifdef TOUCH_UPDATE_RATE"));
        h.line(QStringLiteral(" #undef TOUCH_UPDATE_RATE"));
        h.line(QStringLiteral("#endif"));
        h.empty();
        h.line(QStringLiteral("#define TOUCH_UPDATE_RATE\t\t0"));
        h.empty();
    }
    h.line(QStringLiteral("#include <gfx_graphics.h>"));
    h.empty();
    writeEnums(h, model);

    h.line(QStringLiteral("typedef struct {"));
    h.line(1, QStringLiteral("HANDLE_ID Handle;"));
    h.line(1, QStringLiteral("IMG_ID ImageId;"));
    h.line(QStringLiteral("} IMAGE_HANDLES;"));
    h.empty();
    h.line(QStringLiteral("IMAGE_HANDLES *g_ImageHandles = NULL;"));
    h.line(QStringLiteral("uint16_t g_ImageHandlesCount = 0;"));
    h.empty();
    writeEditStrArrays(h, model);
    if (input.debounceTouches) {
        h.line(QStringLiteral("int1 g_IsPressed = FALSE;"));
        h.line(QStringLiteral("int1 g_pIsPressed = FALSE;"));
        h.empty();
        // TOUCH_COUNT_MIN is only a default: a definition made before this header wins over the
        // project's touch count.
        h.line(QStringLiteral("#ifndef TOUCH_COUNT_MIN"));
        h.line(QStringLiteral(" #define TOUCH_COUNT_MIN\t\t") + QString::number(input.touchCount));
        h.line(QStringLiteral("#endif"));
        h.empty();
    }
    // Empty strings give blank lines, and the last entry closes the include guard opened at the
    // top.
    for (const char *prototype : {
             "void InitGraphics(void);",
             "void DisplayWindow(WINDOW Index, int1 RemoveWindows = FALSE);",
             "void RemoveWindow(void);",
             "void DisplayTask(void);",
             "",
             "void AssociateHandleToImageId(HANDLE_ID Handle, IMG_ID Id);",
             "IMG_ID GetImageId(HANDLE_ID Handle);",
             "HANDLE_ID GetImageHandle(IMG_ID ImageId);",
             "void DisplayImage(IMG_ID Image);",
             "void RemoveImage(IMG_ID ImageId, int1 Redraw);",
             "void RemoveAllImages(void);",
             "void DisplayCharacter(IMG_ID ImageId, uint8_t AreaId, char **EditStr, char Character, "
             "uint8_t Font, uint16_t fColor, uint16_t bColor);",
             "void RemoveCharacter(IMG_ID ImageId, uint8_t AreaId, char **EditStr, uint8_t Font, "
             "uint16_t fColor, uint16_t bColor);",
             "void TouchTask(HANDLE_ID HandleId, uint8_t AreaId, TOUCH_TYPE Kind, uint16_t x, "
             "uint16_t y);",
             "",
             "#endif"})
        h.line(QString::fromLatin1(prototype));
    return h;
}

} // namespace pw::generator
