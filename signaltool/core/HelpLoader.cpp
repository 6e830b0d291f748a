/*
 * Keeps the loaded help-control library in a file-local pointer and publishes its entry points
 * through the three function pointers. A second load is a no-op. Unloading clears the pointers
 * before it frees the library.
 */
#include "HelpLoader.h"

#include <QFileInfo>
#include <QLibrary>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace HelpLoader {

HtmlHelpFunction HtmlHelp = nullptr;
HtmlHelpFunction HtmlHelpA = nullptr;
HtmlHelpWideFunction HtmlHelpW = nullptr;

namespace {
QLibrary* control = nullptr;
}

QString FindHelpControlPath()
{
#ifdef Q_OS_WIN
    const QSettings key(
        QStringLiteral("HKEY_CLASSES_ROOT\\CLSID\\{adb880a6-d8ff-11cf-9377-00aa003b7a11}\\InprocServer32"),
        QSettings::NativeFormat);
    // The registered path is used only if that file still exists; otherwise the bare file name is
    // handed to the system loader.
    const QString path = key.value(QStringLiteral("Default")).toString();
    return QFileInfo::exists(path) ? path : QString();
#else
    return {}; // no registry, and no help control to find
#endif
}

bool LoadHelpControl()
{
    if (control)
        return true;
#ifdef Q_OS_WIN
    const QString path = FindHelpControlPath();
    auto* library = new QLibrary(path.isEmpty() ? QStringLiteral("hhctrl.ocx") : path);
    if (!library->load()) {
        delete library;
        return false;
    }
    control = library;
    // HtmlHelp is bound to the narrow entry point, the same as HtmlHelpA. An entry point the
    // library lacks is left null by resolve.
    HtmlHelp = reinterpret_cast<HtmlHelpFunction>(control->resolve("HtmlHelpA"));
    HtmlHelpA = reinterpret_cast<HtmlHelpFunction>(control->resolve("HtmlHelpA"));
    HtmlHelpW = reinterpret_cast<HtmlHelpWideFunction>(control->resolve("HtmlHelpW"));
    return true;
#else
    return false;
#endif
}

void UnloadHelpControl()
{
    HtmlHelp = nullptr;
    HtmlHelpA = nullptr;
    HtmlHelpW = nullptr;
    if (control) {
        control->unload();
        delete control;
        control = nullptr;
    }
}

} // namespace HelpLoader
