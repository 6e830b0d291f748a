/*
 * Names the areas of one image: the caption of an area type, a default name for a new area, and
 * the reason a typed name is refused. Both the default and the refusal rest on taken, which checks
 * a name only against the list the caller passes.
 */
#include "AreaNames.h"

#include "CodePage.h"
#include "ImageFile.h"
#include "ProjectFiles.h"

namespace pw {
namespace {

// Row is the entry being renamed and is skipped, so keeping its own name is no clash; -1 skips
// none.
bool taken(const QString &name, int row, const QStringList &names)
{
    for (int i = 0; i < names.size(); ++i)
        if (i != row && SameSectionName(names[i], name))
            return true;
    return false;
}

} // namespace

QString AreaTypeName(int type)
{
    switch (type) {
    case AreaButton: return QStringLiteral("Button");
    case AreaTextBox: return QStringLiteral("Text Box");
    case AreaOther: return QStringLiteral("Other");
    default: return QString::number(type);
    }
}

QString NextAreaName(const QStringList &names)
{
    const QString next = QStringLiteral("Area %1").arg(names.size() + 1);
    if (!taken(next, -1, names))
        return next;
    // Example: names "Area 1" and "Area 3" make "Area 3" taken, so k runs 1, then 2, and "Area 2"
    // is returned.
    for (int k = 1;; ++k) {
        const QString name = QStringLiteral("Area %1").arg(k);
        if (!taken(name, -1, names))
            return name;
    }
}

QString AreaNameProblem(const QString &name, int row, const QStringList &names)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("An area needs a name.");
    if (name.trimmed() != name)
        return QStringLiteral("An area name cannot begin or end with a blank.");
    if (!IsAreaSection(name))
        return QStringLiteral("\"Image\" and \"areas\" cannot name an area.");
    for (const QChar c : name)
        if (c == u'[' || c == u']' || c == u'\r' || c == u'\n')
            return QStringLiteral("An area name cannot hold \"[\", \"]\" or a line break.");
    if (!fitsCp1252(name))
        return QStringLiteral("The area name \"%1\" holds characters the project files cannot store.").arg(name);
    if (taken(name, row, names))
        return QStringLiteral("This image has an area named \"%1\" already.").arg(name);
    return {};
}

} // namespace pw
