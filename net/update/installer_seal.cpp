/*
 * Copies a downloaded installer into a new "Sealed-<GUID>" folder under a given parent, under a
 * GUID file name, and refuses links. It then reopens the copy with read sharing only and checks
 * its size and SHA-256 through that handle, which m_hold keeps open. Any failure goes through
 * Discard, which drops the handle, deletes the copy and its folder, and clears the paths.
 * RemoveSealedCopy later deletes a copy by the relative name RelativePath gave, but only after
 * checking the name's exact form.
 */
#include "net/update/installer_seal.h"

#include "base/guid_text.h"
#include "net/update/owner_only_folder.h"
#include "net/update/sha256_digest.h"

#include <cstring>
#include <vector>

namespace {

// Both the copy and the digest read in 64 KB chunks.
constexpr DWORD kChunk = 64 * 1024;

// A link in the download's place is not followed: it is refused.
constexpr DWORD kNoLinks = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
constexpr wchar_t kFolderPrefix[] = L"Sealed-";
constexpr wchar_t kCopySuffix[] = L".exe";
constexpr size_t kGuidLength = 36;

// A GUID as CreateGuidString writes it: 8-4-4-4-12 upper-case hexadecimal digits.
bool IsGuidText(const std::wstring& text) {
    // Dashes must be at positions 8, 13, 18 and 23, and upper-case hexadecimal digits everywhere
    // else, so lower-case text fails.
    if (text.size() != kGuidLength) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != L'-' : !((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F')))
            return false;
    }
    return true;
}

// Copies at most `limit` + 1 bytes, so a file that grew is seen without reading it all.
bool CopyBounded(HANDLE from, HANDLE to, std::uint64_t limit) {
    std::vector<unsigned char> buffer(kChunk);
    std::uint64_t copied = 0;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from, buffer.data(), kChunk, &got, nullptr)) return false;
        if (got == 0) return true;
        copied += got;
        // With a limit of 100, a single 150-byte read already fails here. The file is refused as
        // soon as it is seen to be too large.
        if (copied > limit) return false;
        DWORD written = 0;
        if (!WriteFile(to, buffer.data(), got, &written, nullptr) || written != got) return false;
    }
}

// The whole file is read through the given handle. Reading past `size` fails at once, and the
// total must equal `size`: a 999-byte file checked for 1000 fails.
bool DigestOf(HANDLE file, std::uint64_t size, unsigned char (&digest)[32]) {
    CSha256 hasher;
    std::vector<unsigned char> buffer(kChunk);
    std::uint64_t total = 0;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer.data(), kChunk, &got, nullptr)) return false;
        if (got == 0) break;
        total += got;
        if (total > size || !hasher.Update(buffer.data(), got)) return false;
    }
    return total == size && hasher.Finish(digest);
}

}  // namespace

bool CSealedInstaller::Seal(const std::wstring& downloaded, const std::wstring& parentFolder,
                            std::uint64_t size, const unsigned char (&sha256)[32]) {
    // Whatever this object held from an earlier Seal is removed first.
    Discard();
    m_parent = parentFolder;
    // Read sharing only, so no one can write to the download while it is copied.
    const ScopedHandle source(CreateFileW(downloaded.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, kNoLinks, nullptr));
    if (!source.valid()) return false;
    // `parentFolder` must already end in a backslash. Nothing is added between it and the prefix.
    m_folder = parentFolder + kFolderPrefix + CreateGuidString();
    if (!CreateOwnerOnlyFolder(m_folder)) {
        m_folder.clear();
        return false;
    }
    // CREATE_NEW fails on an existing name instead of writing into that file.
    m_path = m_folder + L"\\" + CreateGuidString() + kCopySuffix;
    {
        const ScopedHandle copy(
            CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, kNoLinks, nullptr));
        // The write handle closes at the end of this block. The copy is then reopened for reading
        // only.
        if (!copy.valid() || !CopyBounded(source.get(), copy.get(), size)) {
            Discard();
            return false;
        }
    }
    // The check reads through the handle that keeps everyone else from writing,
    // renaming or removing the copy; the system may still open it to run it.
    m_hold = std::make_unique<ScopedHandle>(CreateFileW(
        m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, kNoLinks, nullptr));
    unsigned char digest[32];
    // A copy of the wrong size or digest is removed.
    if (!m_hold->valid() || !DigestOf(m_hold->get(), size, digest) ||
        std::memcmp(digest, sha256, sizeof(digest)) != 0) {
        Discard();
        return false;
    }
    return true;
}

std::wstring CSealedInstaller::RelativePath() const {
    // This is m_path without the parent prefix. After a failed Seal m_path is empty, and so is the
    // result.
    return m_path.compare(0, m_parent.size(), m_parent) == 0 ? m_path.substr(m_parent.size())
                                                             : std::wstring();
}

bool RemoveSealedCopy(const std::wstring& parentFolder, const std::wstring& relativePath) {
    // The prefix is 7 characters and the suffix 4, so a valid name is 7 + 36 + 1 + 36 + 4 = 84
    // characters.
    const size_t prefix = sizeof(kFolderPrefix) / sizeof(wchar_t) - 1;
    const size_t suffix = sizeof(kCopySuffix) / sizeof(wchar_t) - 1;
    if (relativePath.size() != prefix + kGuidLength + 1 + kGuidLength + suffix ||
        relativePath.compare(0, prefix, kFolderPrefix) != 0 ||
        !IsGuidText(relativePath.substr(prefix, kGuidLength)) ||
        relativePath[prefix + kGuidLength] != L'\\' ||
        !IsGuidText(relativePath.substr(prefix + kGuidLength + 1, kGuidLength)) ||
        relativePath.compare(relativePath.size() - suffix, suffix, kCopySuffix) != 0) {
        // A name of any other form is not touched and counts as nothing left.
        return true;
    }
    const std::wstring copy = parentFolder + relativePath;
    const std::wstring folder = parentFolder + relativePath.substr(0, prefix + kGuidLength);
    // A failed delete matters only while the file is still there. A copy already gone passes.
    if (!DeleteFileW(copy.c_str()) && GetFileAttributesW(copy.c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    // The removal's own result is not used. Success is judged by whether the folder still exists.
    RemoveDirectoryW(folder.c_str());
    return GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}

void CSealedInstaller::Discard() {
    m_hold.reset();
    if (!m_path.empty()) DeleteFileW(m_path.c_str());
    if (!m_folder.empty()) RemoveDirectoryW(m_folder.c_str());
    m_path.clear();
    m_folder.clear();
}
