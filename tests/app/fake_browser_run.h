// Starting the fake browser (fake_browser.cpp) and reading what it was given.
#pragma once

#include "app/platform.h"
#include "app/scoped_handle.h"

#include <string>

// The folder of the running test program, ending in "\".
std::wstring ProgramFolder();

// Waits for fake browsers started after construction and reads their records.
class FakeBrowserWatch {
public:
    FakeBrowserWatch();
    // The parameter text (UTF-8) the copy at `program` was started with, once it has
    // signalled; "<not started>" when it does not within half a minute.
    std::string WaitForParameters(const std::wstring& program);

private:
    ScopedHandle m_done;
};
