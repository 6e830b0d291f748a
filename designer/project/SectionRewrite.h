#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace pw {

class IniDocument;

// INI sections only ever get appended, so renaming one in its place means
// writing it and every section after it again, in order. Sections
// names[from..] are erased and written back with the same keys and values
// under newNames[i]; edit (when given) may change the values of section i
// before they are written.
using SectionValues = QList<QPair<QString, QString>>;
void RewriteSectionsFrom(IniDocument &doc, const QStringList &names, const QStringList &newNames,
                         int from, const std::function<void(int, SectionValues &)> &edit = {});

} // namespace pw
