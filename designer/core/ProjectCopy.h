#pragma once

#include <QString>
#include <QStringList>

namespace pw {

// The files that make up a project in folder (ending "/"): project.ini, each
// image file with its bitmap, each window file with its preview bitmap and
// the include files it names. Names only, sorted; missing files are left out.
QStringList ProjectFileNames(const QString &folder);

// Copies the project's files from one folder into another, replacing files
// of the same name. Returns the names that could not be copied.
QStringList CopyProjectFiles(const QString &from, const QString &to);

} // namespace pw
