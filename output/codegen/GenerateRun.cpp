/*
 * Runs C-code generation in two steps. PrepareCCode builds every file in memory, shows any refusal
 * and asks before replacing files the last run did not write. WritePreparedCCode then writes the
 * files and copies the include files. WriteCCode does both in order, and a caller doing them
 * separately writes only a result PrepareCCode returned. Nothing is written when preparation
 * stops.
 */
#include "GenerateRun.h"

#include "FileNames.h"
#include "Folders.h"
#include "UserDialogs.h"

#include <QFileInfo>

namespace pw {
namespace {

void copyIncludeFiles(const QStringList &names, const CCodeOptions &options, QStringList &warnings)
{
    // When the library folder is the project folder, source and target would be the same file, so
    // nothing is copied.
    if (options.libraryDir == options.projectFolder)
        return;
    for (const QString &name : names) {
        // Names that are not plain file names are reported as warnings and skipped; the rest are
        // copied by name from libraryDir to projectFolder.
        if (!IsPlainFileName(name)) {
            warnings.append(QStringLiteral("The include file \"") + name
                            + QStringLiteral("\" is not a plain file name and was not copied."));
            continue;
        }
        CopyFileWithMessage(options.libraryDir + name, options.projectFolder + name);
    }
}

// A file of the user's that happens to carry a generated name is replaced
// only with the user's word; what the previous run wrote is replaced freely.
bool mayReplaceExistingFiles(const QList<GeneratedFile> &files, const CCodeOptions &options)
{
    for (const GeneratedFile &file : files) {
        // previousFiles is compared by exact path, so the same file spelled another way still
        // needs the user's word.
        if (!QFileInfo::exists(file.path) || options.previousFiles.contains(file.path))
            continue;
        if (!dialogs().confirm(QStringLiteral("\"") + file.path
                               + QStringLiteral("\" already exists and was not written by the "
                                                "last C code generation. Replace it?")))
            return false;
    }
    return true;
}

} // namespace

std::optional<GenerationResult> PrepareCCode(const GeneratorInput &input,
                                             const CCodeOptions &options)
{
    GenerationResult result = GenerateCCodeFiles(input, options);
    if (!result.refusal.isEmpty()) {
        dialogs().message(result.refusal);
        return std::nullopt;
    }
    // One refused replacement stops the whole run, so no file of the set is written.
    if (!mayReplaceExistingFiles(result.files, options))
        return std::nullopt;
    return result;
}

QStringList WritePreparedCCode(const GenerationResult &prepared, const CCodeOptions &options)
{
    for (const GeneratedFile &file : prepared.files)
        WriteFileReplacing(file.path, file.bytes);
    QStringList warnings = prepared.warnings;
    copyIncludeFiles(prepared.includeFiles, options, warnings);
    return warnings;
}

CCodeRun WriteCCode(const GeneratorInput &input, const CCodeOptions &options)
{
    const std::optional<GenerationResult> prepared = PrepareCCode(input, options);
    if (!prepared)
        return {};
    return {true, WritePreparedCCode(*prepared, options)};
}

} // namespace pw
