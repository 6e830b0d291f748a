#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace pw {

// The paint program the designer hands pictures to: VelkPaint in the
// executable's folder; else the program named by [Tools] PaintProgram of the
// settings file (a path, or a name looked up on the PATH); else the first of
// pinta, kolourpaint and gimp on the PATH. Empty when there is none.
QString FindPaintProgram();

// Starts the paint program without a picture (Create Image), or on
// picturePath (Modify Image), which it gets as its one argument: no shell
// sees the path. The designer does not wait for it. A message says so when
// no paint program is found or it does not start.
void CreateImageInPaintProgram();
void ModifyImageInPaintProgram(const QString &picturePath);

// How a program is started (detached). Tests record the calls instead;
// an empty starter restores the real one.
using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
ProgramStarter setProgramStarter(ProgramStarter starter);

} // namespace pw
