#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pw {

// The rows of the Areas list and what each row holds besides its canvas box:
// for the open image one row per area, for the open window one per action
// row (an area of an image instance). The list widget shows Names.
struct AreaRows {
    QStringList Names;        // area names, or action section names
    QList<int> AreaTypes;     // 0 Button, 1 Text Box, 2 Other
    QList<int> AreaFGColors;  // Windows colour values
    QList<int> AreaBGColors;
    QStringList AreaFonts;    // "Default (8x8)" or a project font's description

    int count() const { return static_cast<int>(Names.size()); }
    bool isRow(int row) const { return row >= 0 && row < count(); }

    void append(const QString &name, int type, int fgColor, int bgColor, const QString &font)
    {
        Names.append(name);
        AreaTypes.append(type);
        AreaFGColors.append(fgColor);
        AreaBGColors.append(bgColor);
        AreaFonts.append(font);
    }

    void removeAt(int row)
    {
        Names.removeAt(row);
        AreaTypes.removeAt(row);
        AreaFGColors.removeAt(row);
        AreaBGColors.removeAt(row);
        AreaFonts.removeAt(row);
    }

    void clear() { *this = AreaRows(); }
};

} // namespace pw
