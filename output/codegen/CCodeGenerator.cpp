/*
 * Checks a C-code run's file names against the project and the user's own file, then builds the
 * main file, header and library source in memory. GenerateCCodeFiles builds a GeneratorModel and
 * asks refusalFor for a reason to stop. Only when there is none does it collect the windows'
 * include files and produce the texts in writing order. The file-name checks and the produced
 * files both come from the same main, header and source names.
 */
#include "CCodeGenerator.h"

#include "CCodeSettings.h"
#include "Folders.h"
#include "GeneratorText.h"

namespace pw {
namespace {

// The project's own files: its settings, windows, images, bitmaps and the
// windows' include files (which are copied into the library folder too).
bool isProjectFileName(const QString &fileName, const GeneratorInput &input)
{
    // project.ini is matched by its whole name, the other project files by extension, so
    // "Main.WIN" counts as a project file too.
    if (fileName.compare(QStringLiteral("project.ini"), Qt::CaseInsensitive) == 0)
        return true;
    for (const char *extension : {".win", ".img", ".bmp"}) {
        if (fileName.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    }
    // Any include file named by any window is protected as well, compared without regard to case.
    for (const WindowInput &window : input.windows) {
        if (window.includeFiles.contains(fileName, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// File names of the run in writing order: main file (when asked for),
// header, library source.
QStringList generatedFileNames(const QString &libraryFileName, const QString &mainFileName)
{
    QStringList names;
    if (!mainFileName.isEmpty())
        names << mainFileName;
    // Example: library "lcd.c" with main "main.c" gives main.c, lcd.h, lcd.c; without a main file
    // only lcd.h and lcd.c.
    names << ReplaceExt(libraryFileName, QStringLiteral("h")) << libraryFileName;
    return names;
}

QStringList generatedFileNames(const CCodeOptions &options)
{
    return generatedFileNames(options.libraryFileName, options.mainFileName);
}

QString refusalFor(const GeneratorModel &model, const CCodeOptions &options)
{
    if (options.libraryFileName.isEmpty())
        return QStringLiteral("No library file name is set, so no C code was generated.");
    // The header is the library name with ".h"; it would replace the source.
    if (options.libraryFileName.endsWith(QStringLiteral(".h"), Qt::CaseInsensitive))
        return QStringLiteral("The library file name must not end in \".h\", since the header "
                              "file would take its place. No C code was generated.");
    // The main file lies in projectDir and the library files in libraryDir, so full paths are
    // compared: the same name in different folders passes.
    if (!options.mainFileName.isEmpty()) {
        const QString main = options.projectDir + options.mainFileName;
        const QString source = options.libraryDir + options.libraryFileName;
        const QString header = ReplaceExt(source, QStringLiteral("h"));
        if (main == source || main == header)
            return QStringLiteral("The project file name must differ from the library's "
                                  "\".c\" and \".h\" files. No C code was generated.");
    }
    const QString userFile = UserFileRefusal(options.libraryFileName, options.mainFileName,
                                             options.includeUserFile, options.userFile);
    if (!userFile.isEmpty())
        return userFile + QStringLiteral(" No C code was generated.");
    for (const QString &name : generatedFileNames(options)) {
        if (isProjectFileName(name, model.input))
            return QStringLiteral("\"") + name
                   + QStringLiteral("\" is a file of the project and is not replaced by generated "
                                    "code; choose another name. No C code was generated.");
    }
    // This is checked after all name checks, so a naming problem is reported even for a project
    // with no usable window.
    if (model.windows.isEmpty())
        return QStringLiteral("No window of the project has a window ID, so no C code was "
                              "generated.");
    return {};
}

// Each include file once, names compared without regard to case.
QStringList includeFilesOf(const GeneratorModel &model)
{
    QStringList names;
    for (const GeneratorModel::WindowEntry &entry : model.windows) {
        // entry.pos indexes input.windows; walking model.windows fixes the order the include files
        // keep in the result.
        for (const QString &name : model.input.windows[entry.pos].includeFiles) {
            if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
                names.append(name);
        }
    }
    return names;
}

} // namespace

QString IncludedUserFileName(bool includeUserFile, const QString &userFile)
{
    if (!includeUserFile || userFile.isEmpty())
        return {};
    const QString name = FileNameOf(StoredNameAsPath(userFile));
    return HasExtension(name) ? name : name + QStringLiteral(".c");
}

QString UserFileRefusal(const QString &libraryFileName, const QString &mainFileName,
                        bool includeUserFile, const QString &userFile)
{
    const QString user = IncludedUserFileName(includeUserFile, userFile);
    if (user.isEmpty() || libraryFileName.isEmpty())
        return {};
    for (const QString &name : generatedFileNames(libraryFileName, mainFileName)) {
        // Only the last path component of each generated name is compared, without case, so
        // "src/USER.C" clashes with "user.c".
        if (FileNameOf(name).compare(user, Qt::CaseInsensitive) == 0)
            return QStringLiteral("\"") + name
                   + QStringLiteral("\" is the user file named under \"Include User File\" and is "
                                    "not replaced by generated code; choose another name.");
    }
    return {};
}

GenerationResult GenerateCCodeFiles(const GeneratorInput &input, const CCodeOptions &options)
{
    GeneratorModel model(input);
    GenerationResult result;
    result.refusal = refusalFor(model, options);
    if (!result.refusal.isEmpty())
        return result;

    result.includeFiles = includeFilesOf(model);
    // User functions count as declared when a user file is included or any window names an include
    // file.
    model.userFunctionsDeclared = options.includeUserFile || !result.includeFiles.isEmpty();
    const QString source = options.libraryDir + options.libraryFileName;
    if (!options.mainFileName.isEmpty())
        result.files.append({options.projectDir + options.mainFileName,
                             generator::MainFileText(input, options).bytes()});
    result.files.append({ReplaceExt(source, QStringLiteral("h")),
                         generator::HeaderText(model, options).bytes()});
    result.files.append({source, generator::LibrarySourceText(model, options, result.includeFiles)
                                     .bytes()});
    // The model's warnings are copied after all three texts are built, so any added while building
    // them are included.
    result.warnings = model.warnings;
    return result;
}

} // namespace pw
