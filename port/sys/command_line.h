// The process's arguments as Windows would show them: one command line.
#pragma once

#include <port/wintypes.h>

#include <string>
#include <vector>

namespace port {

// Records argv once, at the start of main.
void SetProcessArguments(int argc, char** argv);

// Quotes one argument so that the Windows command-line rules split it back unchanged.
std::wstring QuoteArgument(const std::wstring& argument);

// The command line without the program (what wWinMain receives).
LPWSTR CommandLineAfterProgram();

}  // namespace port
