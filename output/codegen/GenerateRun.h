#pragma once

#include "CCodeGenerator.h"
#include "GeneratorInput.h"

#include <QStringList>

#include <optional>

namespace pw {

// Builds the files of a run and settles whether they may be written: a
// refusal is shown in one message, and an existing file that the previous
// run did not write may be replaced only when the user agrees. Writes
// nothing; empty when nothing may be written.
std::optional<GenerationResult> PrepareCCode(const GeneratorInput &input,
                                             const CCodeOptions &options);

// Writes prepared files, then copies the windows' include files into the
// library folder when it is not the project folder. Returns the warnings of
// the run for the caller to show. A file that cannot be written throws
// pw::Error.
QStringList WritePreparedCCode(const GenerationResult &prepared, const CCodeOptions &options);

// What one C code run did.
struct CCodeRun {
    bool written = false;   // the generated files were written
    QStringList warnings;   // empty on a clean run
};

// PrepareCCode, then WritePreparedCCode when allowed.
CCodeRun WriteCCode(const GeneratorInput &input, const CCodeOptions &options);

} // namespace pw
