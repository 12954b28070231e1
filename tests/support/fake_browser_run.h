// Starting the fake browser (fake_browser.cpp) and reading what it was given.
#pragma once

#include "base/platform.h"

#include <string>

// The folder of the running test program, ending in "\".
std::wstring ProgramFolder();

// The parameter text (UTF-8) the fake browser copy at `program` was started with,
// once its record exists; "<not started>" when none appears within half a minute.
// The record is removed, so the next start can be waited for.
std::string WaitForParameters(const std::wstring& program);
