#pragma once

#include <QString>
#include <QStringList>

namespace pw {

// Names of the areas of one image. Each names a section of the image file,
// so they are distinct without regard to case.

// The name of an area type in the Areas list: "Button", "Text Box", "Other",
// and the number for any other value.
QString AreaTypeName(int type);

// "Area n+1" for n names; when another area has that name (compared without
// regard to case), the lowest "Area k" (k from 1) that no name takes.
QString NextAreaName(const QStringList &names);

// Why name cannot be the name of row among names: an empty text when it
// can. Refused: an empty name, blanks around it, the name of another row
// (ignoring case), "Image" and "areas" (the image file's own sections),
// "[", "]" or a line break, and characters the project files cannot hold.
QString AreaNameProblem(const QString &name, int row, const QStringList &names);

} // namespace pw
