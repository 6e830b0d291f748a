#include "FileNames.h"

#include "CodePage.h"

namespace pw {

bool IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u'\0' || c == u'\r' || c == u'\n')
            return false;
    }
    return fitsCp1252(name);
}

} // namespace pw
