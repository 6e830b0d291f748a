#pragma once

#include <QString>

#include <functional>

namespace pw {

// The three calls the designer makes of its help file.
enum class HelpCommand { DisplayTopic, DisplayToc, HelpContext };

using HelpLauncher = std::function<void(const QString &file, HelpCommand command, int context)>;

// Opens the help file in an installed CHM viewer; a message names the file
// when it is missing or no viewer is installed.
void HtmlHelp(const QString &file, HelpCommand command, int context = 0);
// Tests record help calls instead of starting a viewer.
HelpLauncher setHelpLauncher(HelpLauncher launcher);

} // namespace pw
