#pragma once

#include "GeneratorInput.h"

#include <QString>

namespace pw {

// The enums the generator writes for windows, image instances, images, areas
// and fonts, as text for the user (CR LF line ends; the last line has none).
QString EnumListingText(const GeneratorInput &input);

} // namespace pw
