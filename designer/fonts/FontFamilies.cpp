/*
 * Lists the font families fontconfig reports and narrows them to the names Import Font can offer.
 * InstalledFamilyNames asks fontconfig for each installed font's first family. ImportableFamilies
 * trims, filters, de-duplicates and sorts that raw list, and ImportableFontFamilies chains the
 * two.
 */
#include "FontFamilies.h"

#include "CodePage.h"

#include <QSet>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace pw {

QStringList InstalledFamilyNames()
{
    FcConfig *config = FcConfigGetCurrent();   // loads the configuration on first use
    if (!config)
        return {};
    // Each fontconfig object is owned by a unique_ptr with its destroy function, so every early
    // return releases whatever was already created.
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> all(FcPatternCreate(), FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> keys(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                           FcObjectSetDestroy);
    if (!all || !keys)
        return {};
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(FcFontList(config, all.get(), keys.get()),
                                                                        FcFontSetDestroy);
    QStringList names;
    // A failed FcFontList leaves fonts null, and the loop condition then gives an empty result.
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8 *family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
            names.append(QString::fromUtf8(reinterpret_cast<const char *>(family)));
    }
    return names;
}

QStringList ImportableFamilies(const QStringList &raw)
{
    QStringList families;
    QSet<QString> seen;
    for (const QString &name : raw) {
        const QString family = name.trimmed();
        if (family.isEmpty() || family.startsWith(u'.') || !fitsCp1252(family))
            continue;
        // Repeats are matched on the lowercased name, so Sans and SANS give one entry, spelled as
        // first seen.
        if (!seen.contains(family.toLower())) {
            seen.insert(family.toLower());
            families.append(family);
        }
    }
    std::sort(families.begin(), families.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return families;
}

QStringList ImportableFontFamilies()
{
    return ImportableFamilies(InstalledFamilyNames());
}

} // namespace pw
