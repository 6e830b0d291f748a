#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace pw {

class TIdSet;

// The image instances of one window file: naming, deleting with the
// renumbering of the instances after it, and writing back what the editor
// holds of the open window.

// The name of a new instance of image title among the window's instances:
// the title itself, or title + "_" + the smallest k >= 1 that no instance
// bears. Names compare without regard to case, as their action sections do.
QString UniqueInstanceName(const QString &title, const QStringList &names);

// Removes instance n of the window file: the instances after it move down
// one number, its action sections ("<name>/...") are erased and its ID
// leaves usedInstanceIds. Deleting the only instance erases [images] whole.
// False (and nothing changed) when n is not an instance of the file.
bool DeleteInstance(const QString &winPath, int n, TIdSet &usedInstanceIds);

// What the editor holds of the open window until it is saved.
struct InstancePlace {
    QString name;       // row of the Window Images list
    QPoint topLeft;     // its picture's place on the canvas
};
struct WindowEdits {
    QList<InstancePlace> instances;   // in instance order
    QString displayFunction;          // "Also call function:"
    QStringList includeFiles;
};

// Writes the instance names and positions, [images] count and the function
// name; [Include Files] is rewritten only when the list differs from it (an
// empty list equals a missing section). No other key is touched.
void SaveWindowFile(const QString &winPath, const WindowEdits &edits);

// Left and top (x, y; 0 when missing) of every area section of an image
// file, in file order, whatever its [areas] count says.
QList<QPoint> AreaOffsets(const QString &imageIniPath);

} // namespace pw
