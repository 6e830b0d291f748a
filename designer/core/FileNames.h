#pragma once

#include <QString>

namespace pw {

// A name typed by the user or read from a project file that becomes part of a
// path (a project, image, window or include-file name) must stay one file in
// its folder: not empty, not "." or "..", no "/" or "\", no control character
// (NUL, line breaks, tabs, ...), and writable in the project files' code page.
bool IsPlainFileName(const QString &name);
// Why name is no plain file name, to show under the field it is typed in
// ("a name cannot hold /"); empty exactly when IsPlainFileName holds.
QString FileNameProblem(const QString &name);

// The path of the file in folder (ends with "/") whose name equals fileName
// without regard to case (the exact spelling first); empty when there is
// none. Names that differ only in case would clash in INI sections and on
// the kit's original platform, so uniqueness checks go through this.
QString FindFileIgnoringCase(const QString &folder, const QString &fileName);

} // namespace pw
