#include "GenerateRun.h"

#include "FileNames.h"
#include "Folders.h"
#include "UserDialogs.h"


namespace pw {
namespace {

void copyIncludeFiles(const QStringList &names, const CCodeOptions &options, QStringList &warnings)
{
    if (options.libraryDir == options.projectFolder)
        return;
    for (const QString &name : names) {
        if (!IsPlainFileName(name)) {
            warnings.append(QStringLiteral("The include file \"") + name
                            + QStringLiteral("\" is not a plain file name and was not copied."));
            continue;
        }
        CopyFileWithMessage(options.libraryDir + name, options.projectFolder + name);
    }
}

} // namespace

bool WriteCCode(const GeneratorInput &input, const CCodeOptions &options)
{
    GenerationResult result = GenerateCCodeFiles(input, options);
    if (!result.refusal.isEmpty()) {
        dialogs().message(result.refusal);
        return false;
    }
    for (const GeneratedFile &file : std::as_const(result.files))
        WriteFileReplacing(file.path, file.bytes);
    copyIncludeFiles(result.includeFiles, options, result.warnings);
    if (!result.warnings.isEmpty())
        dialogs().message(QStringLiteral("The C code was generated with these warnings:\n\n")
                          + result.warnings.join(u'\n'));
    return true;
}

} // namespace pw
