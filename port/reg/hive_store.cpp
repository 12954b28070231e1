/*
 * Maps each root to its hive file under the configuration folder and routes reads and edits
 * through that file. LoadHive parses whatever bytes are read, and for the machine root adds
 * hardware keys on top. UpdateHive parses the stored bytes inside UpdateFile, runs the edit on
 * that fresh copy, and hands back the serialized hive only when the edit succeeded and changed
 * something.
 */
#include "reg/hive_store.h"

#include <port/errors.h>
#include <port/registry.h>

#include "probe/adapter_keys.h"
#include "reg/config_home.h"
#include "sys/atomic_file.h"
#include "sys/folder_chain.h"

#include <string>

namespace port {
namespace {

std::string StoreFolder() {
    const std::string base = ConfigHome();
    return base.empty() ? base : base + "/tovrahavlen/registry";
}

std::string HiveFile(HKEY root) {
    const std::string folder = StoreFolder();
    if (folder.empty()) return folder;
    return folder + (root == HKEY_LOCAL_MACHINE ? "/machine.reg" : "/user.reg");
}

}  // namespace

Hive LoadHive(HKEY root) {
    std::string bytes;
    const std::string file = HiveFile(root);
    // With no configuration folder nothing is read, so the hive parses from empty bytes.
    if (!file.empty()) ReadWholeFile(file, bytes);
    Hive hive = Hive::Parse(bytes);
    if (root == HKEY_LOCAL_MACHINE) AddHardwareKeys(hive);
    return hive;
}

LONG UpdateHive(HKEY root, const std::function<LONG(Hive& hive, bool& changed)>& edit) {
    const std::string file = HiveFile(root);
    // Without a configuration folder, or when the 0700 folder chain cannot be made, the edit never
    // runs.
    if (file.empty() || !MakeFolderChain(StoreFolder(), 0700)) return ERROR_ACCESS_DENIED;
    LONG result = ERROR_SUCCESS;
    const DWORD stored = UpdateFile(file, 0600, [&](std::string& bytes) {
        Hive hive = Hive::Parse(bytes);
        bool changed = false;
        result = edit(hive, changed);
        // Returning false leaves the stored file as it was, while result still carries the edit's
        // own status.
        if (result != ERROR_SUCCESS || !changed) return false;
        bytes = hive.Serialize();
        return true;
    });
    // A storage failure outranks the edit's result.
    return stored != ERROR_SUCCESS ? static_cast<LONG>(stored) : result;
}

}  // namespace port
