#pragma once

#include <QIcon>
#include <QString>

namespace pw {

// The icon theme the set-up installs; it carries every icon the designer
// names, as pictures Qt reads without further plug-ins.
inline const QString FallbackIconTheme = QStringLiteral("gnome");

// Icons come from the desktop's own theme by their standard (freedesktop)
// names, and from FallbackIconTheme where the desktop lacks one. A platform
// without a desktop (offscreen, a bare X server) names no theme and searches
// no system folder: there the fallback theme is the theme. Call once before
// the first ThemeIcon; calling again changes nothing.
void UseDesktopIconTheme();

// The icon of that standard name; a null icon when no theme has it.
QIcon ThemeIcon(const QString &name);

} // namespace pw
