#pragma once

#include <QString>

namespace pw {

// A name typed by the user or read from a project file that becomes part of a
// path (a project, image, window or include-file name) must stay one file in
// its folder: not empty, not "." or "..", no "/" or "\", no NUL or line break,
// and writable in the project files' code page.
bool IsPlainFileName(const QString &name);

} // namespace pw
