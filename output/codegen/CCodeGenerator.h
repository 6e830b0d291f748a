#pragma once

#include "GeneratorInput.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace pw {

// What the settings dialog decides for one run. Folders end with "/".
struct CCodeOptions {
    QString projectFolder;
    QString libraryDir;
    QString libraryFileName;   // library source; the header is its ".h"
    QString projectDir;
    QString mainFileName;      // empty: no main project file
    bool useSerial = false;
    bool serialUsb = true;     // "USB - CDC" selected, else RS232
    QString uartText;          // "1" .. "6"
    QString baudText;          // "9600" .. "115200"
    bool useBacklight = false;
    bool includeUserFile = false;
    QString userFile;
    QString userFunction;
    // The files the previous run wrote (PreviouslyGeneratedFiles); any other
    // existing file is replaced only when the user agrees.
    QStringList previousFiles;
};

struct GeneratedFile {
    QString path;
    QByteArray bytes;
};

struct GenerationResult {
    // Set when the project or the names cannot give working code; then there
    // are no files and nothing may be written.
    QString refusal;
    // In writing order: the main project file when asked for, the header,
    // the library source.
    QList<GeneratedFile> files;
    // Distinct include files of the windows, in the order they are included.
    QStringList includeFiles;
    QStringList warnings;
};

// The user's own file, named under "Include User File", as the main project
// file includes it: its file name, with ".c" when it has no extension. Empty
// when no user file is included.
QString IncludedUserFileName(bool includeUserFile, const QString &userFile);
// Why a run with these file names would write over the user's own file;
// empty when none of the main file (when asked for), the header and the
// library source is that file.
QString UserFileRefusal(const QString &libraryFileName, const QString &mainFileName,
                        bool includeUserFile, const QString &userFile);

// Builds every generated file in memory. Writes nothing.
GenerationResult GenerateCCodeFiles(const GeneratorInput &input, const CCodeOptions &options);

} // namespace pw
