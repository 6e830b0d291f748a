#include "CommandTable.h"

#include <QHash>
#include <QString>

namespace pw {

const QList<CommandSpec> &commandTable()
{
    using R = EnableRule;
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
    return table;
}

int helpContextOf(const QString &pageOrMenu)
{
    static const QHash<QString, int> contexts = {
        {QStringLiteral("File"), 15005},   {QStringLiteral("Image"), 15006},
        {QStringLiteral("Font"), 15007},   {QStringLiteral("Window"), 15008},
        {QStringLiteral("View"), 15009},   {QStringLiteral("Generate"), 15010},
        {QStringLiteral("Test"), 15011},   {QStringLiteral("Settings"), 15012},
        {QStringLiteral("Help"), 15013},
    };
    return contexts.value(pageOrMenu, 0);
}

} // namespace pw
