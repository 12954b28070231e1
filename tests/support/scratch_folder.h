// A fresh folder under the temp folder for one test, removed with all it holds at
// the end; its files are named by Windows paths (Z:\... on Linux) for the calls
// under test, by native paths for checks that bypass them.
#pragma once

#include <filesystem>
#include <string>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::wstring Path(const std::wstring& name = L"") const;
    std::filesystem::path Native(const std::wstring& name) const;

    void WriteBytes(const std::wstring& name, const std::string& bytes) const;
    std::string ReadBytes(const std::wstring& name) const;

private:
    std::filesystem::path folder_;
};

// The Windows path of the program next to the test (the probe, say).
std::wstring ProgramBesideTest(const std::wstring& name);

// A text that no other test run uses (for registry keys and file names).
std::wstring UniqueName();
