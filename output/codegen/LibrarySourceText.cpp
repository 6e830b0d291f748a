/*
 * Builds the text of the generated C library source that runs the display. Each write function
 * appends one C function, or a group of them, to a shared CodeText, and LibrarySourceText calls
 * them in a fixed order, ending with the touch handler. Fixed C bodies come from tables of tab
 * depth and text through writeFixed, while the window, image and text-box parts are looped out of
 * the GeneratorModel. The generated functions share globals: g_CurrentWindow, g_PreviousWindow and
 * g_pWindow track which window shows, and g_ImageHandles with g_ImageHandlesCount ties display
 * handles to image instance IDs. Writers that meet something they cannot name add a warning to the
 * model instead of writing code.
 */
#include "EnumNames.h"
#include "Folders.h"
#include "GeneratorText.h"

#include <QSet>

#include <initializer_list>

namespace pw::generator {
namespace {

// One line of a fixed block: leading tabs and text ({n, ""} is a line of n
// tabs only).
struct Fixed {
    int tabs;
    const char *text;
};

// Writes the table lines in order, each at its own tab depth; the texts are read as Latin-1, so
// the tables must hold only Latin-1 characters.
void writeFixed(CodeText &c, std::initializer_list<Fixed> lines)
{
    for (const Fixed &l : lines)
        c.line(l.tabs, QString::fromLatin1(l.text));
}

// Frames the block between two Separator lines; each entry already carries its own // prefix, so
// the strings are written as they stand.
void writeComment(CodeText &c, std::initializer_list<const char *> lines)
{
    c.line(Separator);
    for (const char *l : lines)
        c.line(QString::fromLatin1(l));
    c.line(Separator);
}

void writeHead(CodeText &c, const CCodeOptions &options, const QStringList &includeFiles)
{
    c.line(QStringLiteral("#include \"") + ReplaceExt(options.libraryFileName, QStringLiteral("h"))
           + u'"');
    c.line(QStringLiteral("#include <gfx_graphics.c>"));
    c.empty();
    // With no extra include files the head stops after the blank line, and the warning comment is
    // left out as well.
    if (includeFiles.isEmpty())
        return;
    c.line(QStringLiteral("//Warning the following include files are copied from the "
                          "Panelwright's Project folder"));
    c.line(QStringLiteral("//to the Library's folder every time the Panelwright is used to "
                          "generate C Code."));
    // Each project include file is written in the given order, quoted as given.
    for (const QString &name : includeFiles)
        c.line(QStringLiteral("#include \"") + name + u'"');
    c.empty();
}

void writeInitGraphics(CodeText &c, const GeneratorInput &input)
{
    writeComment(c, {"// InitGraphics()",
                     "//",
                     "// Used to initialize the display and touch settings for the gfx_graphics.c",
                     "// driver.  The global variable TouchCal of type TOUCH_CAL must be declared and",
                     "// initialized before this function is called.",
                     "//"});
    c.line(QStringLiteral("void InitGraphics(void)"));
    c.line(QStringLiteral("{"));
    c.line(1, QStringLiteral("gfx_InitGraphics(TouchCal);"));
    // Only vertical projects write an orientation line; it comes right after gfx_InitGraphics.
    if (input.vertical)
        c.line(1, QStringLiteral("gfx_DisplayOrientation = DISPLAY_VERTICAL;"));
    c.empty();
    // Only the last argument of the callback registration depends on the debounce option: FALSE
    // when TouchTask does its own debouncing, TRUE otherwise.
    c.line(1, input.debounceTouches ? QStringLiteral("gfx_SetTouchCallback(TouchTask, TRUE, FALSE);")
                                    : QStringLiteral("gfx_SetTouchCallback(TouchTask, TRUE, TRUE);"));
    c.line(QStringLiteral("}"));
    c.empty();
}

void writeDisplayWindow(CodeText &c)
{
    writeComment(c, {"// DisplayWindow()",
                     "//",
                     "// Used to specify the Window to be displayed by the DisplayTask() function.",
                     "// Also has optional parameter to specify whether to remove all windows from",
                     "// display.",
                     "//",
                     "// Parameters:",
                     "//    Index - the Index of the Window to display.",
                     "//",
                     "//    RemoveWindows - optional parameter specifying whether to remove windows",
                     "//                    that are already being displayed.  TRUE - remove windows,",
                     "//                    FALSE - don't remove windows.  Defaults to FALSE.",
                     "//"});
    // The generated body draws nothing; it only changes g_CurrentWindow, and DisplayTask draws
    // once it sees that differ from g_PreviousWindow. With RemoveWindows set, every image goes and
    // both history values are zeroed; otherwise the window being left is kept in g_pWindow for
    // RemoveWindow to return to, and asking for the window already current leaves g_pWindow as it
    // was.
    writeFixed(c, {{0, "void DisplayWindow(WINDOW Index, int1 RemoveWindows = FALSE)"},
                   {0, "{"},
                   {1, "if(RemoveWindows)"},
                   {1, "{"},
                   {2, "RemoveAllImages();"},
                   {2, "g_PreviousWindow = 0;"},
                   {2, "g_pWindow = 0;"},
                   {1, "}"},
                   {1, "else if(Index != g_CurrentWindow)"},
                   {2, "g_pWindow = g_CurrentWindow;"},
                   {1, ""},
                   {1, "g_CurrentWindow = Index;"},
                   {0, "}"},
                   {0, ""}});
}

// Instance enum names of a window's instances in [images] order; instances
// without a row in the instance table have no name to call.
QStringList instanceNames(const GeneratorModel &model, int pos)
{
    QStringList names;
    const int count = int(model.input.windows[pos].instances.size());
    // Instance numbers are 1-based, matching the row n - 1 that readWindow gives instance n, so
    // the loop runs from 1 to count inclusive.
    for (int n = 1; n <= count; ++n) {
        const QString name = model.instanceNameOf(pos, n);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

void writeRemoveWindow(CodeText &c, const GeneratorModel &model)
{
    writeComment(c, {"// RemoveWindow()",
                     "//",
                     "// Used to remove the last Window that was displayed with the DisplayWindow()",
                     "// function.",
                     "//"});
    c.line(QStringLiteral("void RemoveWindow(void)"));
    c.line(QStringLiteral("{"));
    c.line(1, QStringLiteral("switch(g_CurrentWindow)"));
    c.line(1, QStringLiteral("{"));
    // Windows whose entry has no cases get no case label, so RemoveWindow removes none of their
    // images but still restores the window history below.
    for (const GeneratorModel::WindowEntry &entry : model.windows) {
        if (!entry.hasCases)
            continue;
        c.line(2, QStringLiteral("case ") + entry.enumName + u':');
        const QStringList names = instanceNames(model, entry.pos);
        // Every removal but the last passes FALSE as its redraw argument: names A, B, C give
        // RemoveImage(A, FALSE), RemoveImage(B, FALSE), RemoveImage(C, TRUE). A case with no named
        // instances holds only its break.
        for (int i = 0; i < names.size(); ++i)
            c.line(3, QStringLiteral("RemoveImage(") + names[i]
                          + (i + 1 < names.size() ? QStringLiteral(", FALSE);")
                                                  : QStringLiteral(", TRUE);")));
        c.line(3, QStringLiteral("break;"));
    }
    c.line(1, QStringLiteral("}"));
    c.line(1, QString());
    // Setting both values to g_pWindow makes them equal, so the next DisplayTask sees no change
    // and draws nothing.
    c.line(1, QStringLiteral("g_CurrentWindow = g_pWindow;"));
    c.line(1, QStringLiteral("g_PreviousWindow = g_pWindow;"));
    c.line(QStringLiteral("}"));
    c.empty();
}

void writeDisplayTask(CodeText &c, GeneratorModel &model)
{
    writeComment(c, {"// DisplayTask()",
                     "//",
                     "// Task function that displays the Window specified by the DisplayWindow()",
                     "// function.  This should be called once per iteration of the programs main",
                     "// loop.",
                     "//"});
    c.line(QStringLiteral("void DisplayTask(void)"));
    c.line(QStringLiteral("{"));
    c.line(1, QStringLiteral("if(g_CurrentWindow != g_PreviousWindow)"));
    c.line(1, QStringLiteral("{"));
    c.line(2, QStringLiteral("switch(g_CurrentWindow)"));
    c.line(2, QStringLiteral("{"));
    // e indexes model.windows and is the key of the background table, while entry.pos indexes
    // model.input.windows; the code keeps the two indexes apart.
    for (int e = 0; e < model.windows.size(); ++e) {
        const GeneratorModel::WindowEntry &entry = model.windows[e];
        if (!entry.hasCases)
            continue;
        const WindowInput &window = model.input.windows[entry.pos];
        c.line(3, QStringLiteral("case ") + entry.enumName + u':');
        // A window with no instances gets a case holding only break: no clear, no images and no
        // display call.
        if (!window.instances.isEmpty()) {
            // The clear comes before the images, so they are drawn on the cleared screen.
            if (model.backgrounds.GetClearFirst(e))
                c.line(4, QStringLiteral("gfx_ClearScreen(0x")
                              + cnames::Hex4(model.backgrounds.Color565(e))
                              + QStringLiteral(", FALSE);"));
            for (const QString &name : instanceNames(model, entry.pos))
                c.line(4, QStringLiteral("DisplayImage(") + name + QStringLiteral(");"));
            // The window's display function is called after its images, and only when the user
            // functions are declared; otherwise the call is left out and a warning says so.
            if (!window.display.isEmpty() && model.userFunctionsDeclared) {
                c.empty();
                c.line(4, cnames::CallStatement(window.display));
            } else if (!window.display.isEmpty()) {
                model.warn(WindowLabel(window) + QStringLiteral(" calls \"") + window.display
                           + QStringLiteral("\" when it is drawn") + GeneratorModel::undeclaredCallLeftOut());
            }
        }
        c.line(4, QStringLiteral("break;"));
    }
    c.line(2, QStringLiteral("}"));
    c.empty();
    // Copying current into previous inside the if makes each window change draw once, on the first
    // DisplayTask after it.
    c.line(2, QStringLiteral("g_PreviousWindow = g_CurrentWindow;"));
    c.line(1, QStringLiteral("}"));
    c.line(QStringLiteral("}"));
    c.empty();
    c.line(Separator);
    c.empty();
}

// The generated table grows by one entry per registration through realloc. A handle of 0xFFFF is
// never recorded, and when realloc fails the old table and count stay as they were. Since realloc
// of NULL allocates, the table needs no setup after RemoveImage or RemoveAllImages have set it to
// NULL.
void writeHandleTable(CodeText &c)
{
    // GetImageId scans from the start and returns the first entry for a handle, or IMG_ID_NONE.
    // GetImageHandle scans from the end, so the newest entry for an image ID wins, and it returns
    // 0xFFFF when none matches; its signed int16_t index is what lets that loop stop below zero.
    writeFixed(c, {{0, "void AssociateHandleToImageId(HANDLE_ID Handle, IMG_ID Id)"},
                   {0, "{"},
                   {1, "IMAGE_HANDLES *Ptr;"},
                   {0, ""},
                   {1, "if(Handle != 0xFFFF)"},
                   {1, "{"},
                   {2, "Ptr = realloc(g_ImageHandles, sizeof(IMAGE_HANDLES) * (g_ImageHandlesCount + 1));"},
                   {0, ""},
                   {2, "if(Ptr != NULL)"},
                   {2, "{"},
                   {3, "g_ImageHandles = Ptr;"},
                   {0, ""},
                   {3, "g_ImageHandles[g_ImageHandlesCount].Handle = Handle;"},
                   {3, "g_ImageHandles[g_ImageHandlesCount].ImageId = Id;"},
                   {0, ""},
                   {3, "g_ImageHandlesCount++;"},
                   {2, "}"},
                   {1, "}"},
                   {0, "}"},
                   {0, ""},
                   {0, "IMG_ID GetImageId(HANDLE_ID Handle)"},
                   {0, "{"},
                   {1, "uint16_t i;"},
                   {1, "IMG_ID Id = IMG_ID_NONE;"},
                   {0, ""},
                   {1, "for(i=0;i<g_ImageHandlesCount;i++)"},
                   {1, "{"},
                   {2, "if(g_ImageHandles[i].Handle == Handle)"},
                   {2, "{"},
                   {3, "Id = (IMG_ID)g_ImageHandles[i].ImageId;"},
                   {3, "break;"},
                   {2, "}"},
                   {1, "}"},
                   {0, ""},
                   {1, "return(Id);"},
                   {0, "}"},
                   {0, ""},
                   {0, "HANDLE_ID GetImageHandle(IMG_ID ImageId)"},
                   {0, "{"},
                   {1, "int16_t i;"},
                   {1, "HANDLE_ID Handle = 0xFFFF;"},
                   {1, ""},
                   {1, "for(i=(g_ImageHandlesCount - 1);i>=0;i--)"},
                   {1, "{"},
                   {2, "if(g_ImageHandles[i].ImageId == ImageId)"},
                   {2, "{"},
                   {3, "Handle = g_ImageHandles[i].Handle;"},
                   {3, "break;"},
                   {2, "}"},
                   {1, "}"},
                   {1, ""},
                   {1, "return(Handle);"},
                   {0, "}"},
                   {0, ""}});
}

// The generated DisplayImage has one case per instance-table row, keyed by the instance's enum
// name. Each case draws the instance's image at its stored x and y and records the returned handle
// against the Image argument, so GetImageId can later turn a touched handle back into the
// instance.
void writeDisplayImage(CodeText &c, GeneratorModel &model)
{
    c.line(QStringLiteral("void DisplayImage(IMG_ID Image)"));
    c.line(QStringLiteral("{"));
    c.line(1, QStringLiteral("switch(Image)"));
    c.line(1, QStringLiteral("{"));
    QSet<int> casesWritten;
    for (int row = 0; row < model.instances.Count(); ++row) {
        // Each row names a window position and a 1-based instance number, hence n - 1 to reach the
        // instance.
        const int pos = model.instances.WindowNos[row];
        const int n = model.instances.InstanceNos[row];
        const InstanceInput &instance = model.input.windows[pos].instances[n - 1];
        // An empty enum name means the instance's image ID matches no project image; that instance
        // gets a warning and no case.
        const QString image = model.images.GetEnumName(model.rowOfImageId(instance.imageId));
        if (image.isEmpty()) {
            model.warn(WindowLabel(model.input.windows[pos]) + QStringLiteral(": image instance \"")
                       + instance.name
                       + QStringLiteral("\" shows an image that is not in the project; it is "
                                        "never displayed."));
            continue;
        }
        // A repeated instance ID would be a second case of the same value.
        if (casesWritten.contains(model.instances.Ids[row])) {
            model.warn(WindowLabel(model.input.windows[pos]) + QStringLiteral(": image instance \"")
                       + instance.name
                       + QStringLiteral("\" repeats the instance ID of another instance; it is "
                                        "never displayed."));
            continue;
        }
        // Only the IDs of rows that were written are remembered, so a row skipped for a missing
        // image does not block a later row with the same ID.
        casesWritten.insert(model.instances.Ids[row]);
        c.line(2, QStringLiteral("case ") + model.instances.Names[row] + u':');
        c.line(3, QStringLiteral("AssociateHandleToImageId(gfx_DisplayImage(") + image
                      + QStringLiteral(", ") + QString::number(instance.x) + QStringLiteral(", ")
                      + QString::number(instance.y) + QStringLiteral("), Image);"));
        c.line(3, QStringLiteral("break;"));
    }
    c.line(1, QStringLiteral("}"));
    c.line(QStringLiteral("}"));
    c.empty();
}

// Compacts the table in place, so a handle listed twice leaves no stale
// entry behind and the count always matches the entries kept.
void writeRemoveImage(CodeText &c)
{
    // All entries that carry the image's newest handle are removed with two indexes: i reads and j
    // writes the kept entries. Handles 5, 7, 5, 9 with 5 removed keep 7, 9 and set the count to 2.
    // An ID with no handle removes nothing, and an emptied table is freed and set to NULL.
    writeFixed(c, {{0, "void RemoveImage(IMG_ID ImageId, int1 Redraw)"},
                   {0, "{"},
                   {1, "uint16_t i,j;"},
                   {1, "HANDLE_ID Handle;"},
                   {0, ""},
                   {1, "Handle = GetImageHandle(ImageId);"},
                   {1, ""},
                   {1, "if(Handle != 0xFFFF)"},
                   {1, "{"},
                   {2, "gfx_RemoveImage(Handle, Redraw);"},
                   {2, ""},
                   {2, "for(i=0,j=0;i<g_ImageHandlesCount;i++)"},
                   {2, "{"},
                   {3, "if(g_ImageHandles[i].Handle != Handle)"},
                   {3, "{"},
                   {4, "if(j != i)"},
                   {5, "memcpy(&g_ImageHandles[j], &g_ImageHandles[i], sizeof(IMAGE_HANDLES));"},
                   {4, "j++;"},
                   {3, "}"},
                   {2, "}"},
                   {2, ""},
                   {2, "g_ImageHandlesCount = j;"},
                   {2, ""},
                   {2, "if(g_ImageHandlesCount == 0)"},
                   {2, "{"},
                   {3, "free(g_ImageHandles);"},
                   {3, "g_ImageHandles = NULL;"},
                   {2, "}"},
                   {1, "}"},
                   {0, "}"},
                   {0, ""}});
}

void writeRemoveAllImages(CodeText &c, const GeneratorModel &model)
{
    c.line(QStringLiteral("void RemoveAllImages(void)"));
    c.line(QStringLiteral("{"));
    // The loop form below is the one that uses i, and it is declared only when
    // anyWindowHasTextBoxes(2) holds; TouchTask declares its own i under the same test.
    if (model.anyWindowHasTextBoxes(2)) {
        c.line(1, QStringLiteral("uint16_t i;"));
        c.empty();
    }
    // Every window with an EditStr array has its strings freed and set to NULL, so
    // DisplayCharacter starts each text box afresh afterwards; a single text box is freed without
    // a loop.
    for (const GeneratorModel::WindowEntry &entry : model.windows) {
        const QString &e = entry.editStrName;
        if (e.isEmpty())
            continue;
        if (entry.textBoxCount == 1) {
            c.line(1, QStringLiteral("if(") + e + QStringLiteral("[0] != NULL)"));
            c.line(1, QStringLiteral("{"));
            c.line(2, QStringLiteral("free(") + e + QStringLiteral("[0]);"));
            c.line(2, e + QStringLiteral("[0] = NULL;"));
            c.line(1, QStringLiteral("}"));
        } else {
            c.line(1, QStringLiteral("for(i=0;i<") + QString::number(entry.textBoxCount)
                          + QStringLiteral(";i++)"));
            c.line(1, QStringLiteral("{"));
            c.line(2, QStringLiteral("if(") + e + QStringLiteral("[i] != NULL)"));
            c.line(2, QStringLiteral("{"));
            c.line(3, QStringLiteral("free(") + e + QStringLiteral("[i]);"));
            c.line(3, e + QStringLiteral("[i] = NULL;"));
            c.line(2, QStringLiteral("}"));
            c.line(1, QStringLiteral("}"));
        }
        c.empty();
    }
    // The handle table is emptied in the same call that clears the display's images, so the two
    // end empty together.
    writeFixed(c, {{1, "if(g_ImageHandles != NULL)"},
                   {1, "{"},
                   {2, "free(g_ImageHandles);"},
                   {2, "g_ImageHandles = NULL;"},
                   {2, "g_ImageHandlesCount = 0;"},
                   {1, "}"},
                   {0, ""},
                   {1, "gfx_RemoveAllImages();"},
                   {0, "}"},
                   {0, ""}});
}

// The generated function appends one character to the text box's heap string and redraws the whole
// string. A NULL string gets malloc(2), room for the character and its terminator; an existing one
// grows to its length plus 2, so "AB" grows to 4 bytes with the character at index 2 and the
// terminator at 3. If allocation fails, *EditStr and the display are left unchanged.
void writeDisplayCharacter(CodeText &c)
{
    writeFixed(c, {{0, "void DisplayCharacter(IMG_ID ImageId, uint8_t AreaId, char **EditStr, char Character, uint8_t Font, uint16_t fColor, uint16_t bColor)"},
                   {0, "{"},
                   {1, "char *TempStr;"},
                   {1, "uint16_t Index;"},
                   {0, ""},
                   {1, "if(*EditStr == NULL)"},
                   {1, "{"},
                   {2, "TempStr = malloc(2);"},
                   {2, "Index = 0;"},
                   {1, "}"},
                   {1, "else"},
                   {1, "{"},
                   {2, "TempStr = *EditStr;"},
                   {2, "Index = strlen(TempStr);"},
                   {2, "TempStr = realloc(TempStr, Index + 2);"},
                   {1, "}"},
                   {0, ""},
                   {1, "if(TempStr != NULL)"},
                   {1, "{"},
                   {2, "TempStr[Index++] = Character;"},
                   {2, "TempStr[Index] = '\\0';"},
                   {2, "*EditStr = TempStr;"},
                   {0, ""},
                   {2, "gfx_DisplayString(GetImageHandle(ImageId), AreaId, Font, fColor, bColor, TempStr);"},
                   {1, "}"},
                   {0, "}"},
                   {0, ""}});
}

// Keeps the string when the shrinking realloc fails, and treats an empty
// string like a one-character one instead of writing before its start.
void writeRemoveCharacter(CodeText &c)
{
    // The area is filled with the background colour first, so the shorter string is drawn on a
    // clear area. "ABC" becomes "AB" in a 3-byte block and is redrawn; a string of one character,
    // or none, is freed and *EditStr set to NULL, leaving the area blank.
    writeFixed(c, {{0, "void RemoveCharacter(IMG_ID ImageId, uint8_t AreaId, char **EditStr, uint8_t Font, uint16_t fColor, uint16_t bColor)"},
                   {0, "{"},
                   {1, "uint16_t Index;"},
                   {1, "char *TempStr;"},
                   {0, ""},
                   {1, "if(*EditStr != NULL)"},
                   {1, "{"},
                   {2, "TempStr = *EditStr;"},
                   {2, "Index = strlen(TempStr);"},
                   {0, ""},
                   {2, "gfx_FillArea(GetImageHandle(ImageId), AreaId, FILL_ALL, 0, bColor);"},
                   {0, ""},
                   {2, "if(Index > 1)"},
                   {2, "{"},
                   {3, "Index--;"},
                   {3, "TempStr[Index] = '\\0';"},
                   {3, "TempStr = realloc(TempStr, Index + 1);"},
                   {0, ""},
                   {3, "if(TempStr != NULL)"},
                   {4, "*EditStr = TempStr;"},
                   {0, ""},
                   {3, "gfx_DisplayString(GetImageHandle(ImageId), AreaId, Font, fColor, bColor, *EditStr);"},
                   {2, "}"},
                   {2, "else"},
                   {2, "{"},
                   {3, "free(TempStr);"},
                   {3, "*EditStr = NULL;"},
                   {2, "}"},
                   {1, "}"},
                   {0, "}"},
                   {0, ""}});
}

} // namespace

// The parts are appended in this fixed order to one CodeText, and the warnings from the window
// parts and TouchTask reach the model in the same order.
CodeText LibrarySourceText(GeneratorModel &model, const CCodeOptions &options,
                           const QStringList &includeFiles)
{
    CodeText c;
    writeHead(c, options, includeFiles);
    writeInitGraphics(c, model.input);
    writeDisplayWindow(c);
    writeRemoveWindow(c, model);
    writeDisplayTask(c, model);
    writeHandleTable(c);
    writeDisplayImage(c, model);
    writeRemoveImage(c);
    writeRemoveAllImages(c, model);
    writeDisplayCharacter(c);
    writeRemoveCharacter(c);
    WriteTouchTask(c, model);
    return c;
}

} // namespace pw::generator
