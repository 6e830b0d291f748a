#pragma once

#include <QStringList>

namespace pw {

// The family names fontconfig knows for the installed fonts: each font's
// first (primary) family name, as fontconfig and every program name it,
// without a foundry. Repeats are left in.
QStringList InstalledFamilyNames();

// The families a project can name, from raw names: each once (the first
// spelling of names that differ only in case), sorted without regard to case;
// hidden names (starting with ".") and names the project files' code page
// cannot hold are left out.
QStringList ImportableFamilies(const QStringList &raw);

// ImportableFamilies of the installed fonts: what Import Font offers.
QStringList ImportableFontFamilies();

} // namespace pw
