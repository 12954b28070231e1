// What the probe program (probe_main.cpp) wrote: its command line, then its arguments.
#pragma once

#include "tests/support/scratch_folder.h"

#include <string>
#include <vector>

std::vector<std::wstring> ProbeRecord(const ScratchFolder& folder, const std::wstring& name);
