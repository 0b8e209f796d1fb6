#pragma once
// Ending the whole program from inside a dialog (the login's version and date
// checks, the fourth wrong password). Every such end goes through EndProgram, so
// tests can watch for it instead of losing their process.
#include <functional>

// Ends the program with exitCode: the data module's connections are closed and
// the process ends at once, without the main window's closing question. With a
// handler installed the handler is called instead and EndProgram returns, so a
// caller always returns straight after calling it.
void EndProgram(int exitCode = 1);

// Installs the handler that EndProgram calls; an empty one puts back the real end.
void SetEndProgramHandler(std::function<void(int)> handler);

// The real end: disconnects both databases, releases what the start registered
// with AtProgramEnd, and ends the process.
[[noreturn]] void EndProcess(int exitCode);
// Work to do before the process ends (for example releasing the single-instance lock).
void AtProgramEnd(std::function<void()> work);
