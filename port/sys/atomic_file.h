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

// Only a regular file is read: it is opened without waiting (a FIFO with no
// writer would block for ever) and checked before a byte is read (a device may
// never end). A folder, FIFO, device or socket gives ERROR_BAD_FILE_TYPE.
// Returns a Windows error code.
DWORD ReadRegularFile(const std::string& path, std::string& bytes);
// False when the file is missing, unreadable or not a regular file.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Calls `edit` with the file's current bytes (empty for a new file) and, when it
// returns true, replaces the file with the edited bytes. A file without write
// permission for anyone is read-only, as Windows' attribute would be, even to
// root. A path that names anything but a regular file is never written through:
// ERROR_BAD_FILE_TYPE. Returns a Windows error code.
DWORD UpdateFile(const std::string& path, mode_t newFileMode,
                 const std::function<bool(std::string& bytes)>& edit);

}  // namespace port
