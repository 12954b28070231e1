/*
 * Reads the owner this process stamps on new objects from its token, builds an access list with a
 * single entry that grants that owner full file access and is inherited by files and subfolders,
 * protects that list from the parent's entries and creates the folder with it. A failure in any
 * step before the folder is made returns false.
 */
#include "net/update/owner_only_folder.h"

#include "base/platform.h"
#include "base/scoped_handle.h"

#include <vector>

namespace {

// The owner this process gives the objects it creates.
bool DefaultOwner(std::vector<unsigned char>* owner) {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return false;
    const ScopedHandle token(raw);
    DWORD size = 0;
    // This first call passes no buffer and only asks how large the owner record is, so its own
    // failure is expected and only a zero size counts as an error.
    GetTokenInformation(token.get(), TokenOwner, nullptr, 0, &size);
    if (size == 0) return false;
    owner->resize(size);
    return GetTokenInformation(token.get(), TokenOwner, owner->data(), size, &size) != FALSE;
}

}  // namespace

bool CreateOwnerOnlyFolder(const std::wstring& path) {
    std::vector<unsigned char> ownerInfo;
    if (!DefaultOwner(&ownerInfo)) return false;
    PSID owner = reinterpret_cast<TOKEN_OWNER*>(ownerInfo.data())->Owner;
    // The ACE's final DWORD is where the SID begins, so it is subtracted before the SID's real
    // length is added.
    const DWORD aclSize =
        sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(owner);
    // The descriptor keeps a pointer into these bytes, so they must stay alive until
    // CreateDirectoryW has run.
    std::vector<unsigned char> aclBytes(aclSize);
    ACL* acl = reinterpret_cast<ACL*>(aclBytes.data());
    SECURITY_DESCRIPTOR descriptor;
    // Nothing inherited from the parent folder, which the player's programs can write.
    if (!InitializeAcl(acl, aclSize, ACL_REVISION) ||
        !AddAccessAllowedAceEx(acl, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE,
                               FILE_ALL_ACCESS, owner) ||
        !InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) ||
        !SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
        return false;
    }
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof(attributes);
    attributes.lpSecurityDescriptor = &descriptor;
    return CreateDirectoryW(path.c_str(), &attributes) != FALSE;
}
