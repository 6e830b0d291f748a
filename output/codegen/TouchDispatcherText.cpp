/*
 * Writes the generated TouchTask, which the library registers as its touch callback: it finds
 * which instance was touched and, in a switch on the current window, runs the actions of the
 * touched area. Dispatcher writes one window's case from the model's sorted actions, nesting
 * instance tests around area tests, and keeps its warnings in its own list. WriteWindowCases runs
 * dispatchers for rounds of windows on several threads and joins their text and warnings in window
 * order. WriteTouchTask wraps the cases in the debounce or plain press logic.
 */
#include "ColorConversion.h"
#include "EnumNames.h"
#include "GeneratorText.h"
#include "ParallelFor.h"

#include <algorithm>
#include <vector>

namespace pw::generator {
namespace {

// The values are the action kinds ActionInput carries, starting at 1; a kind of 0 or below means
// no action, which windowCase skips unless a user call is due.
enum ActionKind {
    NewWindow = 1, AddWindow, RemoveWindow, AddImage, RemoveImage,
    AppendCharacter, DeleteLastCharacter, ClearArea
};

// Writes window cases of TouchTask. It only reads the model, so that
// several can write the cases of different windows at once; the warnings
// wait in its own list.
class Dispatcher {
public:
    explicit Dispatcher(const GeneratorModel &model) : m(model) {}

    void windowCase(CodeText &c, const GeneratorModel::WindowEntry &entry);
    const QStringList &warnings() const { return m_warnings; }

private:
    void actionLines(CodeText &c, const GeneratorModel::WindowEntry &entry,
                     const ActionInput &action, int touchedImageId);
    void textAreaLines(CodeText &c, const GeneratorModel::WindowEntry &entry,
                       const ActionInput &action, int touchedImageId);
    void freeEditStr(CodeText &c, int tabs, const QString &editStr, const QString &index);
    void cleanUpTextBoxes(CodeText &c, const GeneratorModel::WindowEntry &entry);
    void warn(const GeneratorModel::WindowEntry &entry, const QString &section, const QString &what);

    const GeneratorModel &m;
    QStringList m_warnings;
};

// The cases of all windows in window order, with their warnings. The cases
// of a round of windows are written on several threads, each on its own,
// then joined; a round at a time, so that only a few wait in memory beside
// the text they join.
void WriteWindowCases(CodeText &c, GeneratorModel &model)
{
    struct WindowCase {
        CodeText text;
        QStringList warnings;
    };
    // Windows are written RoundSize at a time; 70 windows make rounds of 32, 32 and 6.
    constexpr qsizetype RoundSize = 32;
    const GeneratorModel &readOnly = model;
    const qsizetype windows = readOnly.windows.size();
    for (qsizetype first = 0; first < windows; first += RoundSize) {
        std::vector<WindowCase> cases(size_t(std::min(RoundSize, windows - first)));
        ParallelFor(qsizetype(cases.size()), [&readOnly, &cases, first](qsizetype k) {
            const GeneratorModel::WindowEntry &entry = readOnly.windows[first + k];
            // A window without cases leaves its slot with empty text and no warnings, which the
            // join appends as nothing.
            if (!entry.hasCases)
                return;
            Dispatcher dispatcher(readOnly);
            dispatcher.windowCase(cases[size_t(k)].text, entry);
            cases[size_t(k)].warnings = dispatcher.warnings();
        });
        qsizetype roundBytes = 0;
        for (const WindowCase &windowCase : cases)
            roundBytes += windowCase.text.bytes().size();
        // The first round tells about how long the rest will be: the text is
        // made that large at once, a quarter more, since growing it as it
        // comes would copy megabytes again and again. Room never written to
        // takes no memory.
        if (first == 0)
            c.reserve(c.bytes().size() + roundBytes * windows / qsizetype(cases.size()) * 5 / 4 + 4096);
        for (const WindowCase &windowCase : cases) {
            c.append(windowCase.text);
            // Warnings reach the model only here, on the calling thread, in window order.
            for (const QString &warning : windowCase.warnings)
                model.warn(warning);
        }
    }
}

void Dispatcher::warn(const GeneratorModel::WindowEntry &entry, const QString &section,
                      const QString &what)
{
    m_warnings.append(WindowLabel(m.input.windows[entry.pos]) + QStringLiteral(", action \"") + section
                      + QStringLiteral("\": ") + what);
}

// Writes at most one case: the label goes out only before the first action that yields code, so a
// window whose actions all fail writes nothing. Each run of actions on one instance becomes an if
// or else-if on ImageId holding tests on AreaId; actions on X/a1, X/a2 and Y/b1 give if(ImageId ==
// X) { if(AreaId == a1)… else if(AreaId == a2)… } else if(ImageId == Y) { if(AreaId == b1)… } and
// then break.
void Dispatcher::windowCase(CodeText &c, const GeneratorModel::WindowEntry &entry)
{
    const int p = entry.pos;
    bool caseWritten = false;
    bool firstInstanceTest = true;
    bool instanceBlockDue = true;
    bool firstAreaTest = true;
    int currentInstanceId = -1;

    for (const ActionInput *sorted : m.sortedActions(p)) {
        const ActionInput &action = *sorted;
        const QString &section = action.section;
        const int touchedImageId = m.sectionImageId(p, section);
        const int touchedInstanceId = m.sectionInstanceId(p, section);
        // A change of instance opens a new instance block and restarts the area tests; an instance
        // that comes back after another gets a further else-if block of its own.
        if (touchedInstanceId != currentInstanceId) {
            currentInstanceId = touchedInstanceId;
            instanceBlockDue = true;
            firstAreaTest = true;
        }
        // A call that nothing declares would not compile.
        const bool callUser = !action.user.isEmpty() && m.userFunctionsDeclared;
        if (!action.user.isEmpty() && !callUser)
            warn(entry, section, QStringLiteral("it also calls \"") + action.user + u'"'
                                     + GeneratorModel::undeclaredCallLeftOut());
        // An action of no kind is kept only to make its user call.
        if (action.kind <= 0 && !callUser)
            continue;

        // Both tests must name something that exists, or the case is no C.
        const QString instanceName = m.instanceEnumName(p, touchedInstanceId);
        // Without a slash, indexOf gives -1, so mid(0) and left(-1) both give the whole section.
        const qsizetype slash = section.indexOf(u'/');
        const QString areaName = section.mid(slash + 1);
        const int image = m.findImage(m.sectionInstanceImage(p, section.left(slash)));
        const QString areaEnum = m.areaEnumName(touchedImageId, m.areaPosition(image, areaName));
        if (instanceName.isEmpty()) {
            warn(entry, section, QStringLiteral("its image instance is not in the window; "
                                                "no code was generated for it."));
            continue;
        }
        if (areaEnum.isEmpty()) {
            warn(entry, section, QStringLiteral("its area is not in the image; "
                                                "no code was generated for it."));
            continue;
        }

        if (!caseWritten) {
            c.line(3, QStringLiteral("case ") + entry.enumName + u':');
            caseWritten = true;
        }
        if (instanceBlockDue) {
            // The previous instance's block is closed just before the next one opens; the last one
            // is closed after the loop.
            if (!firstInstanceTest)
                c.line(4, QStringLiteral("}"));
            c.line(4, (firstInstanceTest ? QString() : QStringLiteral("else "))
                          + QStringLiteral("if(ImageId == ") + instanceName + u')');
            c.line(4, QStringLiteral("{"));
            firstInstanceTest = false;
            instanceBlockDue = false;
        }
        c.line(5, (firstAreaTest ? QStringLiteral("if(AreaId == ") : QStringLiteral("else if(AreaId == "))
                      + areaEnum + u')');
        firstAreaTest = false;
        c.line(5, QStringLiteral("{"));
        actionLines(c, entry, action, touchedImageId);
        if (callUser) {
            if (action.kind != 0)
                c.empty();
            c.line(6, cnames::CallStatement(action.user));
        }
        // The text-box clean-up follows RemoveWindow() and any user call, inside the same area
        // block.
        if (action.kind == RemoveWindow)
            cleanUpTextBoxes(c, entry);
        c.line(5, QStringLiteral("}"));
    }
    if (caseWritten) {
        c.line(4, QStringLiteral("}"));
        c.line(4, QStringLiteral("break;"));
    }
}

void Dispatcher::actionLines(CodeText &c, const GeneratorModel::WindowEntry &entry,
                             const ActionInput &action, int touchedImageId)
{
    switch (action.kind) {
    case NewWindow:
    case AddWindow: {
        // A target window that cannot be found, or has no entry, writes nothing and no warning.
        // NewWindow passes TRUE so DisplayWindow removes all windows first; AddWindow keeps them
        // and leaves RemoveWindow a window to go back to.
        const int target = m.entryOfPosition(m.findWindow(action.window));
        if (target >= 0)
            c.line(6, QStringLiteral("DisplayWindow(") + m.windows[target].enumName
                          + (action.kind == NewWindow ? QStringLiteral(", TRUE") : QString())
                          + QStringLiteral(");"));
        break;
    }
    case RemoveWindow:
        c.line(6, QStringLiteral("RemoveWindow();"));
        break;
    case AddImage:
    case RemoveImage: {
        if (m.findImage(action.image) < 0) {
            // An empty name or "None" counts as no image chosen, which gets its own warning text.
            const bool chosen = !action.image.isEmpty() && action.image != QLatin1String("None");
            warn(entry, action.section,
                 chosen ? QStringLiteral("its image \"") + action.image
                              + QStringLiteral("\" is not in the project; no code was generated for it.")
                        : QStringLiteral("no image is chosen; no code was generated for it."));
            break;
        }
        const int imageId = m.imageIdOfTitle(action.image);
        const QString image = imageId < 0 ? QString() : m.images.GetEnumName(m.rowOfImageId(imageId));
        if (image.isEmpty()) {
            warn(entry, action.section, QStringLiteral("its image has no valid image ID; "
                                                       "no code was generated for it."));
            break;
        }
        if (action.kind == AddImage)
            c.line(6, QStringLiteral("gfx_DisplayImage(") + image + QStringLiteral(", ")
                          + QString::number(action.x) + QStringLiteral(", ")
                          + QString::number(action.y) + QStringLiteral(");"));
        else
            c.line(6, QStringLiteral("gfx_RemoveImage(gfx_GetImageHandle(") + image
                          + QStringLiteral("), TRUE);"));
        break;
    }
    case AppendCharacter:
    case DeleteLastCharacter:
    case ClearArea:
        textAreaLines(c, entry, action, touchedImageId);
        break;
    default:
        break;
    }
}

// Setting the slot to NULL after freeing it is what lets the next DisplayCharacter start a new
// string there; index is pasted in as text, either a number or the loop variable i.
void Dispatcher::freeEditStr(CodeText &c, int tabs, const QString &editStr, const QString &index)
{
    const QString item = editStr + u'[' + index + u']';
    c.line(tabs, QStringLiteral("if(") + item + QStringLiteral(" != NULL)"));
    c.line(tabs, QStringLiteral("{"));
    c.line(tabs + 1, QStringLiteral("free(") + item + QStringLiteral(");"));
    c.line(tabs + 1, item + QStringLiteral(" = NULL;"));
    c.line(tabs, QStringLiteral("}"));
}

// Append, delete and clear act on an area of an instance of the same window,
// named "instance/area" by the action.
void Dispatcher::textAreaLines(CodeText &c, const GeneratorModel::WindowEntry &entry,
                               const ActionInput &action, int touchedImageId)
{
    const int p = entry.pos;
    const WindowInput &window = m.input.windows[p];
    const QString &target = action.area;
    // A window with no instances or an action without a target writes nothing, and no warning.
    if (window.instances.isEmpty() || target.isEmpty())
        return;
    const qsizetype slash = target.indexOf(u'/');
    const QString instancePart = slash < 0 ? target : target.left(slash);
    const QString areaPart = slash < 0 ? QString() : target.mid(slash + 1);
    // n is the 1-based number of the first instance whose name matches; with no match the function
    // returns without a warning.
    int n = 0;
    for (int i = 1; i <= window.instances.size() && n == 0; ++i) {
        if (window.instances[i - 1].name == instancePart)
            n = i;
    }
    if (n == 0)
        return;
    const int image = m.findImage(window.instances[n - 1].file);
    // An area name the image does not have gives -1 and nothing is written.
    const int k = m.areaPosition(image, areaPart);
    if (k == -1)
        return;

    const int imageId = m.input.images[image].id;
    const QString instanceEnum = m.instanceEnumName(p, m.instanceIdOf(p, n));
    const QString areaEnum = m.areaEnumName(imageId, k);
    if (instanceEnum.isEmpty() || areaEnum.isEmpty()) {
        warn(entry, action.section, QStringLiteral("its target area cannot be named in the "
                                                   "generated code; no code was generated for it."));
        return;
    }
    const AreaInput &area = m.input.images[image].areas[k];
    const QString fg = cnames::Hex4(ColorTo565(area.fgColor));
    const QString bg = cnames::Hex4(ColorTo565(area.bgColor));
    const QString font = m.fontTypeNames.value(m.areaFontNumber(image, areaPart));

    // The text box's slot in the window's EditStr array; anything else has no
    // slot and must not index the array.
    const int slot = m.textAreaNumber(p, target);
    // A slot counts only for type 1 areas below the window's text box count, so editStr is formed
    // for every area but used only when isTextBox holds.
    const bool isTextBox = area.type == 1 && slot < entry.textBoxCount;
    const QString editStr = entry.editStrName + u'[' + QString::number(slot) + u']';

    CodeText lines;
    // When the target area belongs to another image than the touched one, its lines go one tab
    // deeper, at 7 instead of 6, inside a block that looks up that image's handle.
    int depth = imageId != touchedImageId ? 7 : 6;
    switch (action.kind) {
    case AppendCharacter: {
        const QString character = cnames::CharacterConstantBody(action.charCode);
        // Append needs both a text box and a character; the warning names whichever is missing,
        // testing for the text box first.
        if (!isTextBox || character.isEmpty()) {
            warn(entry, action.section,
                 isTextBox ? QStringLiteral("no character is chosen; no code was generated for it.")
                           : QStringLiteral("its target is not a text box; no code was generated for it."));
            return;
        }
        lines.line(depth, QStringLiteral("DisplayCharacter(") + instanceEnum + QStringLiteral(", ")
                              + areaEnum + QStringLiteral(", &") + editStr + QStringLiteral(", '")
                              + character + QStringLiteral("', ") + font + QStringLiteral(", 0x") + fg
                              + QStringLiteral(", 0x") + bg + QStringLiteral(");"));
        break;
    }
    case DeleteLastCharacter:
        if (!isTextBox) {
            warn(entry, action.section,
                 QStringLiteral("its target is not a text box; no code was generated for it."));
            return;
        }
        lines.line(depth, QStringLiteral("RemoveCharacter(") + instanceEnum + QStringLiteral(", ")
                              + areaEnum + QStringLiteral(", &") + editStr + QStringLiteral(", ")
                              + font + QStringLiteral(", 0x") + fg + QStringLiteral(", 0x") + bg
                              + QStringLiteral(");"));
        break;
    default:   // ClearArea: any area can be filled; only a text box holds text
        lines.line(depth, QStringLiteral("gfx_FillArea(GetImageHandle(") + instanceEnum
                              + QStringLiteral("), ") + areaEnum + QStringLiteral(", FILL_ALL, 0, 0x")
                              + bg + QStringLiteral(");"));
        // Clearing a text box also frees its string, so its text starts over.
        if (isTextBox) {
            lines.empty();
            freeEditStr(lines, depth, entry.editStrName, QString::number(slot));
        }
        break;
    }

    // HandleId here is TouchTask's own parameter, reused to hold the looked-up handle; the lines
    // run only when gfx_GetImageHandle finds one for the numeric image ID.
    if (imageId != touchedImageId) {
        c.line(6, QStringLiteral("HandleId = gfx_GetImageHandle(") + QString::number(imageId)
                      + QStringLiteral(");"));
        c.empty();
        c.line(6, QStringLiteral("if(HandleId != 0xFFFF)"));
        c.line(6, QStringLiteral("{"));
        c.append(lines);
        c.line(6, QStringLiteral("}"));
    } else {
        c.append(lines);
    }
}

// After Remove Window the window's own text boxes are emptied; the array is
// the one of this window's entry.
void Dispatcher::cleanUpTextBoxes(CodeText &c, const GeneratorModel::WindowEntry &entry)
{
    // Fewer than two text boxes free slot 0 alone; more use a loop over i, which TouchTask
    // declares when anyWindowHasTextBoxes(2) holds.
    if (m.input.windows[entry.pos].instances.isEmpty() || entry.editStrName.isEmpty())
        return;
    c.empty();
    if (entry.textBoxCount < 2) {
        freeEditStr(c, 6, entry.editStrName, QStringLiteral("0"));
        return;
    }
    c.line(6, QStringLiteral("for(i=0;i<") + QString::number(entry.textBoxCount)
                  + QStringLiteral(";i++)"));
    c.line(6, QStringLiteral("{"));
    freeEditStr(c, 7, entry.editStrName, QStringLiteral("i"));
    c.line(6, QStringLiteral("}"));
}

} // namespace

void WriteTouchTask(CodeText &c, GeneratorModel &model)
{
    const bool debounce = model.input.debounceTouches;
    c.line(QStringLiteral("void TouchTask(HANDLE_ID HandleId, uint8_t AreaId, TOUCH_TYPE Kind, "
                          "uint16_t x, uint16_t y)"));
    c.line(QStringLiteral("{"));
    // With debounce, three static variables remember the handle and area being pressed and how
    // many calls in a row touched them.
    if (debounce) {
        c.line(1, QStringLiteral("static HANDLE_ID pHandle = 0xFFFF;"));
        c.line(1, QStringLiteral("static uint8_t pArea = 0xFF;"));
        c.line(1, QStringLiteral("static uint8_t TouchCount;"));
    }
    c.line(1, QStringLiteral("IMG_ID ImageId;"));
    // The counter of the clean-up loops after Remove Window.
    if (model.anyWindowHasTextBoxes(2))
        c.line(1, QStringLiteral("uint16_t i;"));
    c.empty();
    if (debounce) {
        // A press or pressing on the same handle and area counts up, and reaching TOUCH_COUNT_MIN
        // sets g_IsPressed; a touch elsewhere starts a new count only while nothing is pressed,
        // and any other kind resets all. If TOUCH_COUNT_MIN were 3, the third call on one area
        // would set g_IsPressed.
        c.line(1, QStringLiteral("if((Kind == TOUCH_TYPE_PRESSED) || (Kind == TOUCH_TYPE_PRESSING))"));
        c.line(1, QStringLiteral("{"));
        c.line(2, QStringLiteral("if(pHandle == 0xFFFF)"));
        c.line(2, QStringLiteral("{"));
        c.line(3, QStringLiteral("pHandle = HandleId;"));
        c.line(3, QStringLiteral("pArea = AreaId;"));
        c.line(3, QString());
        c.line(3, QStringLiteral("TouchCount = 1;"));
        c.line(2, QStringLiteral("}"));
        c.line(2, QStringLiteral("else"));
        c.line(2, QStringLiteral("{"));
        c.line(3, QStringLiteral("if((HandleId == pHandle) && (AreaId == pArea))"));
        c.line(3, QStringLiteral("{"));
        c.line(4, QStringLiteral("if(++TouchCount >= TOUCH_COUNT_MIN)"));
        c.line(5, QStringLiteral("g_IsPressed = TRUE;"));
        c.line(3, QStringLiteral("}"));
        c.line(3, QStringLiteral("else if(g_IsPressed == FALSE)"));
        c.line(3, QStringLiteral("{"));
        c.line(4, QStringLiteral("pHandle = HandleId;"));
        c.line(4, QStringLiteral("pArea = AreaId;"));
        c.line(4, QStringLiteral("TouchCount = 1;"));
        c.line(3, QStringLiteral("}"));
        c.line(2, QStringLiteral("}"));
        c.line(1, QStringLiteral("}"));
        c.line(1, QStringLiteral("else"));
        c.line(1, QStringLiteral("{"));
        c.line(2, QStringLiteral("pHandle = 0xFFFF;"));
        c.line(2, QStringLiteral("pArea = 0xFF;"));
        c.line(2, QStringLiteral("TouchCount = 0;"));
        c.line(2, QString());
        c.line(2, QStringLiteral("g_IsPressed = FALSE;"));
        c.line(1, QStringLiteral("}"));
        c.line(1, QString());
        // Actions run only on the call where g_IsPressed turns TRUE, since g_pIsPressed keeps the
        // old value until the end of TouchTask; without debounce they run on every
        // TOUCH_TYPE_PRESSED.
        c.line(1, QStringLiteral("if(g_IsPressed && (g_IsPressed != g_pIsPressed))"));
    } else {
        c.line(1, QStringLiteral("if(Kind == TOUCH_TYPE_PRESSED)"));
    }
    c.line(1, QStringLiteral("{"));
    // ImageId is the instance ID that DisplayImage stored for this handle, or IMG_ID_NONE, and the
    // instance tests compare against it.
    c.line(2, QStringLiteral("ImageId = GetImageId(HandleId);"));
    c.empty();
    c.line(2, QStringLiteral("switch(g_CurrentWindow)"));
    c.line(2, QStringLiteral("{"));
    WriteWindowCases(c, model);
    c.line(2, QStringLiteral("}"));
    c.line(1, QStringLiteral("}"));
    if (debounce) {
        c.line(1, QString());
        // Updating g_pIsPressed last keeps the edge test above true for one call only.
        c.line(1, QStringLiteral("if(g_IsPressed != g_pIsPressed)"));
        c.line(2, QStringLiteral("g_pIsPressed = g_IsPressed;"));
    }
    c.line(QStringLiteral("}"));
}

} // namespace pw::generator
