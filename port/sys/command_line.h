// The process's arguments as Windows would show them: one command line.
#pragma once

#include <port/wintypes.h>

#include <string>
#include <vector>

namespace port {

// A program we start finds its exact Windows command line in this environment
// variable (argv alone cannot carry its quoting).
constexpr const char* kCommandLineVariable = "TH_PORT_COMMAND_LINE";

// Records argv once, at the start of main.
void SetProcessArguments(int argc, char** argv);

// Quotes one argument so that the Windows command-line rules split it back unchanged.
std::wstring QuoteArgument(const std::wstring& argument);

// The command line without the program (what wWinMain receives).
LPWSTR CommandLineAfterProgram();

}  // namespace port
