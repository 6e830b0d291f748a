#pragma once

#include "CCodeGenerator.h"
#include "CodeText.h"
#include "GeneratorModel.h"

// The writers of the generated files; each formats what the model holds.
namespace pw::generator {

CodeText HeaderText(const GeneratorModel &model, const CCodeOptions &options);
CodeText LibrarySourceText(GeneratorModel &model, const CCodeOptions &options,
                           const QStringList &includeFiles);
// Appends the TouchTask function to c.
void WriteTouchTask(CodeText &c, GeneratorModel &model);
CodeText MainFileText(const GeneratorInput &input, const CCodeOptions &options);

// The separator line of the library source.
inline const QString Separator = QString(79, u'/');

} // namespace pw::generator
