// An installer is started only as a private copy checked against the signed size
// and digest, held so that nobody can change, replace or remove it before it
// starts; the download itself may change as it likes after the copy.
#include "base/platform.h"
#include "net/update/installer_seal.h"
#include "net/update/update_key.h"
#include "tests/net/test_files.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

constexpr char kInstaller[] = "demo installer\n";
// SHA-256 of kInstaller.
const unsigned char kDigest[32] = {0x35, 0xb1, 0x2e, 0x15, 0x78, 0x63, 0x81, 0xbd, 0x22, 0x47, 0x67,
                                   0xdc, 0x00, 0x71, 0x1c, 0x8b, 0x00, 0xe0, 0xb5, 0xfb, 0x95, 0x25,
                                   0x5d, 0xf3, 0xfa, 0x23, 0x4e, 0xf7, 0x41, 0xaf, 0x9e, 0xb4};
constexpr std::uint64_t kSize = sizeof(kInstaller) - 1;

}  // namespace

// Each case writes its own download and seals it into the same folder against kDigest with the
// case's signed size. A copy is made only when the bytes and the size both match, so one byte more
// or less on either side is refused.
TEST(InstallerSeal, OnlyTheSignedBytesAreSealed) {
    const struct {
        const char* name;
        const char* content;
        std::uint64_t size;
        bool sealed;
    } cases[] = {
        {"as signed", kInstaller, kSize, true},
        {"one byte changed", "demo installer!", kSize, false},
        {"one byte more", "demo installer\n\n", kSize, false},
        {"one byte less", "demo installer", kSize, false},
        {"signed size smaller", kInstaller, kSize - 1, false},
        {"signed size larger", kInstaller, kSize + 1, false},
        {"empty", "", kSize, false},
    };
    const std::wstring folder = NewTempFolder();
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The number keeps each case on its own file, so no case meets a download that an earlier
        // case wrote.
        const std::wstring path = folder + L"download" + std::to_wstring(++index) + L".exe";
        ASSERT_TRUE(WriteWholeFile(path, c.content));
        CSealedInstaller installer;
        EXPECT_EQ(installer.Seal(path, folder, c.size, kDigest), c.sealed);
        if (c.sealed) {
            std::string copy;
            // The sealed copy is a new file inside the folder given to Seal, never the download
            // itself, and it holds exactly the download's bytes.
            EXPECT_NE(installer.Path(), path);
            EXPECT_EQ(installer.Path().compare(0, folder.size(), folder), 0);
            ASSERT_TRUE(ReadWholeFile(installer.Path(), &copy));
            EXPECT_EQ(copy, c.content);
        } else {
            EXPECT_TRUE(installer.Path().empty()) << "a refused copy is removed";
        }
    }
}

TEST(InstallerSeal, AMissingDownloadIsNeverSealed) {
    const std::wstring folder = NewTempFolder();
    CSealedInstaller installer;
    EXPECT_FALSE(installer.Seal(folder + L"absent.exe", folder, kSize, kDigest));
}

TEST(InstallerSeal, TheSealedCopyCannotBeChangedReplacedOrRemovedWhileHeld) {
    const std::wstring folder = NewTempFolder();
    const std::wstring download = folder + L"download.exe";
    const std::wstring other = folder + L"other.exe";
    ASSERT_TRUE(WriteWholeFile(download, kInstaller));
    ASSERT_TRUE(WriteWholeFile(other, "evil installer\n"));
    CSealedInstaller installer;
    ASSERT_TRUE(installer.Seal(download, folder, kSize, kDigest));
    const std::wstring copy = installer.Path();

    // The download may be replaced: it is never what starts.
    EXPECT_TRUE(MoveFileExW(other.c_str(), download.c_str(), MOVEFILE_REPLACE_EXISTING));
    // The copy may not be opened for writing, replaced or removed.
    ASSERT_TRUE(WriteWholeFile(other, "evil installer\n"));
    // This open lets others read and write, so a refusal comes from how the copy is already held,
    // not from this request's own sharing.
    const HANDLE writer =
        CreateFileW(copy.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    EXPECT_FALSE(MoveFileExW(other.c_str(), copy.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(DeleteFileW(copy.c_str()));
    std::string content;
    ASSERT_TRUE(ReadWholeFile(copy, &content));
    EXPECT_EQ(content, kInstaller);
}

#ifndef _WIN32
TEST(InstallerSeal, ALinkInTheDownloadsPlaceIsNotFollowed) {
    const std::wstring folder = NewTempFolder();
    const std::wstring target = folder + L"target.exe";
    ASSERT_TRUE(WriteWholeFile(target, kInstaller));
    const std::string unixFolder = "/" + std::string(folder.begin() + 3, folder.end());
    std::string linkPath = unixFolder;
    for (char& c : linkPath) c = c == '\\' ? '/' : c;
    ASSERT_EQ(symlink((linkPath + "target.exe").c_str(), (linkPath + "link.exe").c_str()), 0);
    CSealedInstaller installer;
    // The link points at bytes that match the signed size and digest, so only not following it
    // explains the refusal.
    EXPECT_FALSE(installer.Seal(folder + L"link.exe", folder, kSize, kDigest));
}
#endif

TEST(InstallerSeal, TheBuildPinsAnUpdateKey) {
    // The default test build carries the demo portal's key.
    EXPECT_EQ(UpdatePublicKeys().size(), 1u);
}

TEST(InstallerSeal, ASealedCopyIsRemovedLaterByItsNameOnly) {
    const std::wstring folder = NewTempFolder();
    const std::wstring download = folder + L"download.exe";
    ASSERT_TRUE(WriteWholeFile(download, kInstaller));
    std::wstring name;
    {
        CSealedInstaller installer;
        ASSERT_TRUE(installer.Seal(download, folder, kSize, kDigest));
        name = installer.RelativePath();
        EXPECT_EQ(folder + name, installer.Path());
        EXPECT_FALSE(RemoveSealedCopy(folder, name)) << "held: its installer still runs";
    }
    // Names of any other form are never removed, whatever they point at.
    const std::wstring guid = name.substr(7, 36);
    // Each name differs from the real one in one way: no sealed folder, a parent step, dot steps
    // out of it, another file inside it, a lower-case prefix, a forward slash, or nothing at all.
    const std::wstring other[] = {
        L"download.exe",
        L"..\\download.exe",
        L"Sealed-" + guid + L"\\..\\..\\download.exe",
        L"Sealed-" + guid + L"\\" + guid + L".dll",
        L"sealed-" + guid + name.substr(43),
        L"Sealed-" + guid + L"/" + name.substr(44),
        L"",
    };
    for (const std::wstring& path : other) {
        // Every one is answered with true, yet neither the download nor the sealed copy
        // disappears.
        EXPECT_TRUE(RemoveSealedCopy(folder, path));
        EXPECT_NE(GetFileAttributesW(download.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_NE(GetFileAttributesW((folder + name).c_str()), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_TRUE(RemoveSealedCopy(folder, name));
    EXPECT_EQ(GetFileAttributesW((folder + name).c_str()), INVALID_FILE_ATTRIBUTES);
    // Removing the copy by its name also removes the Sealed-<guid> folder that held it, which is
    // the first 43 characters of the name.
    EXPECT_EQ(GetFileAttributesW((folder + name.substr(0, 43)).c_str()), INVALID_FILE_ATTRIBUTES);
}
