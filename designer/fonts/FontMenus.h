#pragma once

#include <QString>

#include <functional>

class QMenu;

namespace pw {

class ProjectFonts;

// Called with the caption of the chosen item, "&" marks included (see
// PlainCaption), and its position in its menu (0 is "All Fonts", p > 0 is
// font p - 1).
using FontMenuHandler = std::function<void(const QString &caption, int position)>;

// Refills Submenu (whose first item is "All Fonts") and the shared pop-up
// FontMenu with one item per project font, binds them to Handler, and binds
// FontMenu's own "All Fonts" to Handler too, so the pop-up acts like the
// submenu built last.
void BuildFontMenu(QMenu &submenu, QMenu &fontMenu, const ProjectFonts &fonts,
                   const FontMenuHandler &handler);

} // namespace pw
