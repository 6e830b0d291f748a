/*
 * Holds the fixed data behind the main window's commands: the command table with each action's
 * menu, ribbon place and enable rule, plus menu captions, key bindings, help contexts, ribbon
 * hints and icon names. Each list or map is a function-local static built on its first call, then
 * returned by reference or looked up by name, so all callers share one copy. The tables join on
 * object names: commandKeys and commandIconName use action names like those in commandTable, and
 * ribbonHints uses button names. keysOf turns a key entry into the sequences the current desktop
 * uses.
 */
#include "CommandTable.h"

#include <QHash>
#include <QString>

namespace pw {

// Rows are grouped by menu, File through Help, in the order their items appear. A row with a menu
// but a null page is menu-only, as with OnPC1 and the Settings items after BaudRate1. A row with a
// null menu is ribbon-only, which is why Show IDs has two rows, ShowIDs1 for the menu and ShowIDs
// for the ribbon. A null buttonName means name + "Btn", so ZoomIn1's button is ZoomIn1Btn. "&&" in
// a caption shows as one "&", so "Image && Font File" reads "Image & Font File".
const QList<CommandSpec> &commandTable()
{
    using R = EnableRule;
    // Built once on the first call, so the reference returned below stays valid for the life of
    // the program and the row order never changes between calls.
    static const QList<CommandSpec> table = {
        {"NewProject1", "New Project", "File", "File", "Project", "New", R::Elsewhere},
        {"OpenProject1", "Open Project", "File", "File", "Project", "Open", R::Elsewhere},
        {"SaveAsProject1", "Save As Project...", "File", "File", "Project", "Save As", R::ProjectOpen},
        {"CloseProject1", "Close Project", "File", "File", "Project", "Close", R::ProjectOpen},
        {"Exit1", "Exit", "File", "File", "Program", "Exit", R::Elsewhere},

        {"ImportImage1", "Import Image", "Image", "Image", "Image", "Import", R::ProjectOpen, "ImportImageBtn"},
        {"CreateImage1", "Create Image", "Image", "Image", "Image", "Create", R::ProjectOpen, "CreateImageBtn"},
        {"ReplaceImage1", "Replace Image", "Image", "Image", "Image", "Replace", R::ImageOpen, "ReplaceImageBtn"},
        {"EditImage1", "Modify Image", "Image", "Image", "Image", "Modify", R::ImageOpen, "ModifyImageBtn"},
        {"RemoveImage1", "Delete Image", "Image", "Image", "Image", "Delete", R::ImageOpen, "DeleteImageBtn"},
        {"Download1", "Download", "Image", "Image", "Image", "Load", R::Elsewhere, "DownloadImageBtn"},
        {"Loadfromlibrary1", "Import Image from Library", "Image", "Image", "Library", "Import", R::ProjectOpen, "ImportLibraryBtn"},
        {"Savetolibrary1", "Save Image to Library", "Image", "Image", "Library", "Save", R::ImageOrWindowImage, "SaveLibraryBtn"},
        {"AddArea1", "Add Area", "Image", "Image", "Area", "Add", R::ImageOpen, "AddAreaBtn"},
        {"DeleteArea1", "Delete Area", "Image", "Image", "Area", "Delete", R::AreaSelected, "DeleteAreaBtn"},

        {"MMImportFont", "Import Font", "Font", "Font", "Font", "Import", R::ProjectOpen, "ImportFontBtn"},
        {"MMDeleteFont", "Delete Font", "Font", "Font", "Font", "Delete", R::FontsExist, "DeleteFontBtn"},
        {"MMDownloadFont", "Download", "Font", "Font", "Font", "Load", R::Elsewhere, "DownloadFontBtn"},

        {"NewWindow1", "New Window", "Window", "Window", "Window", "New", R::ProjectOpen, "NewWindowBtn"},
        {"RemoveWindow1", "Remove Window", "Window", "Window", "Window", "Remove", R::WindowOpen, "RemoveWindowBtn"},
        {"CloseWindow1", "Close Window", "Window", "Window", "Window", "Close", R::WindowOpen, "CloseWindowBtn"},
        {"ImportWindow1", "Import Window", "Window", "Window", "Window", "Import", R::ProjectOpen, "ImportWindowBtn"},
        {"ExportWindow1", "Export Window", "Window", "Window", "Window", "Export", R::WindowOpen, "ExportWindowBtn"},
        {"AddImage1", "Add Image to Window", "Window", "Window", "Image", "Add", R::WindowOpen, "AddImageWindowBtn"},
        {"DeleteImage1", "Delete Image from Window", "Window", "Window", "Image", "Delete", R::WindowImageSelected, "DeleteImageWindowBtn"},
        {"OpenImage1", "Open Selected Image", "Window", "Window", "Image", "Open", R::WindowImageSelected, "OpenImageWindowBtn"},

        {"ZoomIn1", "Zoom In", "View", "View", "Zoom", "In", R::ListsNotEmpty},
        {"ZoomOut1", "Zoom Out", "View", "View", "Zoom", "Out", R::ListsNotEmpty},
        {"Zoom1", "Zoom", "View", "View", "Zoom", "Zoom", R::ListsNotEmpty},
        {"ShowAreas1", "No Select", "View", "View", "Selection", "No Select", R::ListsNotEmpty},
        {"SelectAreas1", "Select Areas", "View", "View", "Selection", "Select Areas", R::ListsNotEmpty},
        {"SelectImages1", "Select Images", "View", "View", "Selection", "Select Images", R::ListsNotEmpty},
        {"ImageEditMode", "Image Edit Mode", "View", "View", "Edit Mode", "Image Edit Mode", R::ListsNotEmpty},
        {"WindowEditMode", "Window Edit Mode", "View", "View", "Edit Mode", "Window Edit Mode", R::ListsNotEmpty},
        {"ShowonTarget1", "Show on Target", "View", "View", "Target", "Show On", R::ImagesListed, "ShowOnTargetBtn2"},

        {"CCode1", "C Code", "Generate", "Generate", "Generate", "C Code", R::WindowsListed},
        {"MMImageFiles", "Image Files", "Generate", "Generate", "Generate", "Image Files", R::WindowsListed, "GenerateImageFiles"},
        {"MMFontFiles", "Font Files", "Generate", "Generate", "Generate", "Font Files", R::FontsExist, "GenerateFontFiles"},
        {"ImageFontFile1", "Image && Font File", "Generate", "Generate", "Generate", "Image && Font File", R::Elsewhere, "ImageFontFileBtn"},
        {"ShowIDs1", "Show IDs", "Generate", nullptr, nullptr, nullptr, R::Elsewhere},
        {"ShowIDs", "Show IDs", nullptr, "Generate", "Generate", "Show IDs", R::Elsewhere},

        {"OnTarget1", "On Target", "Test", "Test", "Test", "On Target", R::WindowsListed},
        {"OnPC1", "On PC", "Test", nullptr, nullptr, nullptr, R::Elsewhere},

        {"ComPort1", "ComPort", "Settings", "Settings", "Port Options", "ComPort", R::Elsewhere, "ComPortBtn"},
        {"BaudRate1", "Baud Rate", "Settings", "Settings", "Port Options", "Baud Rate", R::Elsewhere, "BaudRateBtn"},
        {"SnapToGrid1", "Snap To Grid", "Settings", nullptr, nullptr, nullptr, R::Elsewhere},
        {"Orientation1", "Orientation", "Settings", nullptr, nullptr, nullptr, R::Elsewhere},
        {"DebounceTouches1", "Debounce Touches", "Settings", nullptr, nullptr, nullptr, R::Elsewhere},
        {"TouchCount1", "Touch Count", "Settings", nullptr, nullptr, nullptr, R::Elsewhere},

        {"Contents1", "Contents", "Help", nullptr, nullptr, nullptr, R::Elsewhere},
        {"About2", "About", "Help", nullptr, nullptr, nullptr, R::Elsewhere},
    };
    // Callers iterate this single list; nothing here appends to it or rebuilds it.
    return table;
}

// Gives a classic menu name its caption with the mnemonic. Font takes "F&ont" so it does not share
// F with File. An unlisted name comes back unchanged and without a mnemonic.
QString menuCaption(const QString &menu)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("File"), QStringLiteral("&File")},         {QStringLiteral("Image"), QStringLiteral("&Image")},
        {QStringLiteral("Font"), QStringLiteral("F&ont")},         {QStringLiteral("Window"), QStringLiteral("&Window")},
        {QStringLiteral("View"), QStringLiteral("&View")},         {QStringLiteral("Generate"), QStringLiteral("&Generate")},
        {QStringLiteral("Test"), QStringLiteral("&Test")},         {QStringLiteral("Settings"), QStringLiteral("&Settings")},
        {QStringLiteral("Help"), QStringLiteral("&Help")},
    };
    // The second argument is the fallback: an unlisted name such as "Tools" returns "Tools"
    // itself.
    return captions.value(menu, menu);
}

// Key entries for everyday commands. Two pairs share a key: Delete for DeleteArea1 and
// DeleteImage1, and F2 for Rename1 and Rename2. Each pair is Focused, so the list or canvas that
// has the focus decides which command a press reaches. The Rename entries have no standard key, so
// keysOf gives them F2 alone.
const QList<CommandKey> &commandKeys()
{
    using K = QKeySequence;
    static const QList<CommandKey> keys = {
        {"NewProject1", K::New, nullptr, KeyScope::Window},
        {"OpenProject1", K::Open, nullptr, KeyScope::Window},
        {"CloseProject1", K::Close, nullptr, KeyScope::Window},
        // The Windows scheme binds nothing to Quit (Alt+F4 closes the window there).
        {"Exit1", K::Quit, "Ctrl+Q", KeyScope::Window},
        {"ZoomIn1", K::ZoomIn, nullptr, KeyScope::Window},
        {"ZoomOut1", K::ZoomOut, nullptr, KeyScope::Window},
        {"DeleteArea1", K::Delete, nullptr, KeyScope::Focused},
        {"DeleteImage1", K::Delete, nullptr, KeyScope::Focused},
        {"Rename1", K::UnknownKey, "F2", KeyScope::Focused},
        {"Rename2", K::UnknownKey, "F2", KeyScope::Focused},
    };
    return keys;
}

// Prefers the desktop's own bindings for the standard key. The fallback is used only when the
// standard key is UnknownKey, or when the desktop binds nothing to it. For example, Exit1 gets
// Ctrl+Q where Quit is unbound, and only the desktop's Quit keys where it is bound. With neither,
// the list is empty.
QList<QKeySequence> keysOf(const CommandKey &key)
{
    QList<QKeySequence> keys;
    // keyBindings can return several sequences for one standard key, and all of them are kept.
    if (key.standard != QKeySequence::UnknownKey)
        keys = QKeySequence::keyBindings(key.standard);
    // PortableText parses the fallback in its fixed English form, so "Ctrl+Q" means the same key
    // in any interface language.
    if (keys.isEmpty() && key.fallback)
        keys.append(QKeySequence(QString::fromLatin1(key.fallback), QKeySequence::PortableText));
    return keys;
}

// Looks up a page or menu name in a fixed map with one context number per top-level name. Any
// other name, including a toolbar caption such as "Project", gives 0.
int helpContextOf(const QString &pageOrMenu)
{
    static const QHash<QString, int> contexts = {
        {QStringLiteral("File"), 15005},   {QStringLiteral("Image"), 15006},
        {QStringLiteral("Font"), 15007},   {QStringLiteral("Window"), 15008},
        {QStringLiteral("View"), 15009},   {QStringLiteral("Generate"), 15010},
        {QStringLiteral("Test"), 15011},   {QStringLiteral("Settings"), 15012},
        {QStringLiteral("Help"), 15013},
    };
    // The match is exact and case-sensitive, so "file" gives 0.
    return contexts.value(pageOrMenu, 0);
}

// Hints exist only for buttons whose caption says too little. Each entry's button equals a
// buttonName given in commandTable, so a hint can be found from a button's object name. The title
// can differ from the caption: the button captioned "Load" next to Download1 is titled "Load
// Images".
const QList<ButtonHint> &ribbonHints()
{
    // Static and returned by reference, like the command table. The strings are literals, so the
    // pointers in each entry stay valid.
    static const QList<ButtonHint> hints = {
        {"ImportFontBtn", "Import Font", "Import a system font into project."},
        {"DeleteFontBtn", "Delete Font",
         "Delete all imported fonts from project, can press down arrow to delete a specific font from project."},
        {"DownloadImageBtn", "Load Images",
         "Load images onto target board, can press down arrow to select a single image to load onto target board."},
        {"DownloadFontBtn", "Load Fonts",
         "Load fonts onto target board, can press down arrow to select a single font to load onto target board."},
        {"GenerateImageFiles", "Generate Image Files",
         "Generates image files that are formatted so that the data contain in the file is compatible with "
         "gfx_LoadImage() function that is part of Velk's gfx_graphics.c graphics library.  The files are named "
         "x.image, x being the image number."},
        {"GenerateFontFiles", "Generate Font Files",
         "Generates font files that are formatted so that the data contain in the file is compatible with "
         "gfx_LoadFont() function that is part of Velk's gfx_graphics.c graphics library.  The files are named "
         "x.font, x being the font number."},
        {"ImageFontFileBtn", "Generate Image and Font File",
         "Generates a single file that includes all images and fonts imported into the project.  Additionally the "
         "first 16 byte is a MD5 Hash of the rest of the file."},
        {"ShowOnTargetBtn2", "Show On Target",
         "Displays selected image/windows on target, this requires that the image and/or images already be loaded "
         "onto target."},
        {"BaudRateBtn", "Set Baud Rate", "Sets baud rate of ComPort used to communicate with target board."},
        {"ComPortBtn", "Set ComPort", "Sets the serial ComPort used to communicate with target board."},
    };
    return hints;
}

// Maps an object name to a freedesktop theme icon name. Some keys, RecentProjectBtn and
// MenuStyleBtn, are not commandTable names. Several commands share one icon, for example
// edit-delete for RemoveImage1, MMDeleteFont and RemoveWindow1. A name that is not listed, such as
// ShowIDs1 or OnPC1, gets no icon.
QString commandIconName(const QString &command)
{
    static const QHash<QString, QString> icons = {
        {QStringLiteral("NewProject1"), QStringLiteral("document-new")},
        {QStringLiteral("OpenProject1"), QStringLiteral("document-open")},
        {QStringLiteral("RecentProjectBtn"), QStringLiteral("document-open-recent")},
        {QStringLiteral("SaveAsProject1"), QStringLiteral("document-save-as")},
        {QStringLiteral("CloseProject1"), QStringLiteral("window-close")},
        {QStringLiteral("Exit1"), QStringLiteral("application-exit")},
        {QStringLiteral("ImportImage1"), QStringLiteral("insert-image")},
        {QStringLiteral("CreateImage1"), QStringLiteral("image-x-generic")},
        {QStringLiteral("ReplaceImage1"), QStringLiteral("view-refresh")},
        {QStringLiteral("EditImage1"), QStringLiteral("applications-graphics")},
        {QStringLiteral("RemoveImage1"), QStringLiteral("edit-delete")},
        {QStringLiteral("Download1"), QStringLiteral("document-send")},
        {QStringLiteral("Loadfromlibrary1"), QStringLiteral("folder-open")},
        {QStringLiteral("Savetolibrary1"), QStringLiteral("document-save")},
        {QStringLiteral("AddArea1"), QStringLiteral("list-add")},
        {QStringLiteral("DeleteArea1"), QStringLiteral("list-remove")},
        {QStringLiteral("MMImportFont"), QStringLiteral("preferences-desktop-font")},
        {QStringLiteral("MMDeleteFont"), QStringLiteral("edit-delete")},
        {QStringLiteral("MMDownloadFont"), QStringLiteral("document-send")},
        {QStringLiteral("NewWindow1"), QStringLiteral("window-new")},
        {QStringLiteral("RemoveWindow1"), QStringLiteral("edit-delete")},
        {QStringLiteral("CloseWindow1"), QStringLiteral("window-close")},
        {QStringLiteral("ImportWindow1"), QStringLiteral("folder-open")},
        {QStringLiteral("ExportWindow1"), QStringLiteral("document-save")},
        {QStringLiteral("AddImage1"), QStringLiteral("list-add")},
        {QStringLiteral("DeleteImage1"), QStringLiteral("list-remove")},
        {QStringLiteral("OpenImage1"), QStringLiteral("document-open")},
        {QStringLiteral("ZoomIn1"), QStringLiteral("zoom-in")},
        {QStringLiteral("ZoomOut1"), QStringLiteral("zoom-out")},
        {QStringLiteral("Zoom1"), QStringLiteral("system-search")},
        {QStringLiteral("ShowAreas1"), QStringLiteral("process-stop")},
        {QStringLiteral("SelectAreas1"), QStringLiteral("edit-select-all")},
        {QStringLiteral("SelectImages1"), QStringLiteral("insert-image")},
        {QStringLiteral("ImageEditMode"), QStringLiteral("image-x-generic")},
        {QStringLiteral("WindowEditMode"), QStringLiteral("view-restore")},
        {QStringLiteral("ShowonTarget1"), QStringLiteral("video-display")},
        {QStringLiteral("CCode1"), QStringLiteral("text-x-generic")},
        {QStringLiteral("MMImageFiles"), QStringLiteral("image-x-generic")},
        {QStringLiteral("MMFontFiles"), QStringLiteral("font-x-generic")},
        {QStringLiteral("ImageFontFile1"), QStringLiteral("package-x-generic")},
        {QStringLiteral("ShowIDs"), QStringLiteral("format-justify-left")},
        {QStringLiteral("OnTarget1"), QStringLiteral("media-playback-start")},
        {QStringLiteral("ComPort1"), QStringLiteral("network-wired")},
        {QStringLiteral("BaudRate1"), QStringLiteral("preferences-system")},
        {QStringLiteral("MenuStyleBtn"), QStringLiteral("preferences-desktop")},
        {QStringLiteral("Contents1"), QStringLiteral("help-contents")},
        {QStringLiteral("About2"), QStringLiteral("help-about")},
    };
    // Without a default argument, value returns an empty QString for a missing name, and that
    // empty result is the "no icon" answer.
    return icons.value(command);
}

} // namespace pw
