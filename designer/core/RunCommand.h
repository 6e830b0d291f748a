#pragma once

#include <functional>

namespace pw {

// Runs one user command. An exception ends the command where it stood and
// shows its text in a message box; nothing crosses the event loop. Every
// handler of a menu item, button or dialog runs through it. INI files that
// the command refused to read (IniFile::takeRefusals) are named afterwards.
void runCommand(const std::function<void()> &body);

} // namespace pw
