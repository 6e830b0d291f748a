#pragma once

#include <QString>

// Loads the HTML Help control at start and releases it at exit. Nothing in
// the program calls it; a missing control changes nothing. Only Windows has
// such a control, so elsewhere every call here is a quiet no-op.
namespace HelpLoader {

using HtmlHelpFunction = void* (*)(void* caller, const char* file, unsigned command, quintptr data);
using HtmlHelpWideFunction = void* (*)(void* caller, const wchar_t* file, unsigned command, quintptr data);

extern HtmlHelpFunction HtmlHelp;
extern HtmlHelpFunction HtmlHelpA;
extern HtmlHelpWideFunction HtmlHelpW;

// Where the system registered the control; empty when it is not registered
// or its file is missing.
QString FindHelpControlPath();

// Returns whether the control is loaded afterwards.
bool LoadHelpControl();
void UnloadHelpControl();

// Loads at construction and unloads at destruction, for main().
class Session {
public:
    Session() { LoadHelpControl(); }
    ~Session() { UnloadHelpControl(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

} // namespace HelpLoader
