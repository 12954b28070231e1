#include "net/update/installer_seal.h"

#include "base/guid_text.h"
#include "net/update/sha256_digest.h"

#include <cstring>
#include <vector>

namespace {

constexpr DWORD kChunk = 64 * 1024;

// A link in the download's place is not followed: it is refused.
constexpr DWORD kNoLinks = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;

// Copies at most `limit` + 1 bytes, so a file that grew is seen without reading it all.
bool CopyBounded(HANDLE from, HANDLE to, std::uint64_t limit) {
    std::vector<unsigned char> buffer(kChunk);
    std::uint64_t copied = 0;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from, buffer.data(), kChunk, &got, nullptr)) return false;
        if (got == 0) return true;
        copied += got;
        if (copied > limit) return false;
        DWORD written = 0;
        if (!WriteFile(to, buffer.data(), got, &written, nullptr) || written != got) return false;
    }
}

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
    Discard();
    const ScopedHandle source(CreateFileW(downloaded.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, kNoLinks, nullptr));
    if (!source.valid()) return false;
    m_folder = parentFolder + L"Sealed-" + CreateGuidString();
    if (!CreateDirectoryW(m_folder.c_str(), nullptr)) {
        m_folder.clear();
        return false;
    }
    m_path = m_folder + L"\\" + CreateGuidString() + L".exe";
    {
        const ScopedHandle copy(
            CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, kNoLinks, nullptr));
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
    if (!m_hold->valid() || !DigestOf(m_hold->get(), size, digest) ||
        std::memcmp(digest, sha256, sizeof(digest)) != 0) {
        Discard();
        return false;
    }
    return true;
}

void CSealedInstaller::Discard() {
    m_hold.reset();
    if (!m_path.empty()) DeleteFileW(m_path.c_str());
    if (!m_folder.empty()) RemoveDirectoryW(m_folder.c_str());
    m_path.clear();
    m_folder.clear();
}
