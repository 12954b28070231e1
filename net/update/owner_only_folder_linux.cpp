// The package's edition starts no installer, and its data folder is the user's
// own: the folder is made as any other, for the tests of the seal.
#include "net/update/owner_only_folder.h"

#include "base/platform.h"

bool CreateOwnerOnlyFolder(const std::wstring& path) {
    return CreateDirectoryW(path.c_str(), nullptr) != FALSE;
}
