/*
 * Keeps section order while renaming: each section from position from onward is read, erased and
 * appended again under its new name, after the optional edit.
 */
#include "SectionRewrite.h"

#include "IniFile.h"

namespace pw {

void RewriteSectionsFrom(IniDocument &doc, const QStringList &names, const QStringList &newNames,
                         int from, const std::function<void(int, SectionValues &)> &edit)
{
    for (int i = from; i < names.size(); ++i) {
        SectionValues values = doc.sectionValues(names[i]);
        doc.eraseSection(names[i]);
        if (edit)
            edit(i, values);
        for (const auto &[key, value] : values)
            doc.setValue(newNames[i], key, value);
    }
}

} // namespace pw
