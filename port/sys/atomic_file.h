// Stored state (INI files, registry hives) is replaced, never rewritten in place:
// the new bytes go to a temporary file in the same folder, which then takes the
// file's name in one rename. Readers see the old file or the new one, never a
// half-written one. Writers take an exclusive lock on the file first and check
// that the name still points at what they locked (a writer before them may have
// renamed a new file in), so concurrent updates, in any process, never lose one
// another's change. A temporary file left by a writer that was killed before its
// rename is removed by the next writer.
#pragma once

#include <port/wintypes.h>

#include <sys/types.h>

#include <functional>
#include <string>

namespace port {

// False when the file is missing or unreadable.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Calls `edit` with the file's current bytes (empty for a new file) and, when it
// returns true, replaces the file with the edited bytes. A file without write
// permission for anyone is read-only, as Windows' attribute would be, even to
// root. Returns a Windows error code.
DWORD UpdateFile(const std::string& path, mode_t newFileMode,
                 const std::function<bool(std::string& bytes)>& edit);

}  // namespace port
