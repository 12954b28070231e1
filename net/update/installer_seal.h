// A downloaded installer made safe to start. The download lies in a fixed place
// the user can write, so it is never started itself: it is copied into a fresh
// folder under a random name, the copy is opened without write or delete sharing,
// checked through that handle against the signed size and digest, and held so
// until the installer has started. No process can change, replace or remove the
// copy between the check and the start.
#pragma once

#include "base/scoped_handle.h"

#include <cstdint>
#include <memory>
#include <string>

class CSealedInstaller {
public:
    CSealedInstaller() = default;
    CSealedInstaller(const CSealedInstaller&) = delete;
    CSealedInstaller& operator=(const CSealedInstaller&) = delete;
    // Lets go of the copy; it stays for the installer that runs from it.
    ~CSealedInstaller() = default;

    // Copies `downloaded` (never through a link) into a new folder under
    // `parentFolder` (ending in "\") and checks the copy. False, with the copy
    // removed, when anything fails or the copy is not `size` bytes with the
    // SHA-256 `sha256`.
    bool Seal(const std::wstring& downloaded, const std::wstring& parentFolder, std::uint64_t size,
              const unsigned char (&sha256)[32]);

    // The checked copy to start, while this object holds it.
    const std::wstring& Path() const { return m_path; }
    // The copy's name under the parent folder ("Sealed-<GUID>\<GUID>.exe"): what
    // RemoveSealedCopy takes once the installer that ran from it has ended.
    std::wstring RelativePath() const;

private:
    void Discard();

    std::wstring m_parent;
    std::wstring m_folder;
    std::wstring m_path;
    std::unique_ptr<ScopedHandle> m_hold;
};

// Removes a copy that Seal made under `parentFolder`, named as RelativePath gave
// it, and its folder. A name of any other form is left alone. True when nothing
// of the copy is left; false while it is still in use (its installer runs).
bool RemoveSealedCopy(const std::wstring& parentFolder, const std::wstring& relativePath);
