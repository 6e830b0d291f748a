#pragma once

#include "CCodeGenerator.h"
#include "GeneratorInput.h"

namespace pw {

// Generates and, only when generation succeeds, writes the files, then copies
// the windows' include files into the library folder when it is not the
// project folder. A refusal or the warnings of the run are shown in one
// message each; nothing is shown on a clean success. A file that cannot be
// written throws pw::Error. Returns true when the files were written.
bool WriteCCode(const GeneratorInput &input, const CCodeOptions &options);

} // namespace pw
