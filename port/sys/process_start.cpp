/*
 * Starts programs with posix_spawn and tracks each one as a ChildProcess. StartProcess builds argv
 * with the program first, copies the environment with the command-line variable replaced, and
 * resets the signal mask and handlers. It then hands the child to a detached thread that waits for
 * it, records its exit code under WaitLock and wakes any waiters. ResolveProgram maps a Windows
 * name to a Unix path and searches PATH for a bare name.
 */
#include "sys/process_start.h"

#include <port/errors.h>

#include "sys/command_line.h"
#include "sys/errno_map.h"
#include "sys/path_map.h"
#include "sys/text_convert.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace port {
namespace {

// A normal exit gives its status, and death by a signal gives 128 plus the signal number, so
// signal 9 reads 137. Anything else gives 1.
DWORD ExitCodeOf(int status) {
    if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
    return WIFSIGNALED(status) ? 128u + static_cast<DWORD>(WTERMSIG(status)) : 1u;
}

void Reap(const std::shared_ptr<ChildProcess>& child) {
    // The lambda holds its own shared_ptr, so the object survives until the child is reaped.
    std::thread([child] {
        int status = 0;
        // Retries only on EINTR. Any other failure leaves status at 0, which reads as exit code 0.
        while (waitpid(child->pid(), &status, 0) < 0 && errno == EINTR) {
        }
        // The fields are read only with WaitLock held, so both are set under it before waiters are
        // notified.
        std::lock_guard<std::mutex> lock(WaitLock());
        child->exitCode_ = ExitCodeOf(status);
        child->finished_ = true;
        NotifyWaiters();
    }).detach();
}

// Drops any inherited command-line variable and appends one holding commandLine in UTF-8, so the
// child sees exactly one.
std::vector<std::string> ChildEnvironment(const std::wstring& commandLine) {
    const std::string prefix = std::string(kCommandLineVariable) + "=";
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) entries.emplace_back(*entry);
    }
    entries.push_back(prefix + Utf8FromWide(commandLine));
    return entries;
}

// The pointers point into `texts`, which must outlive them and must not be resized. The trailing
// null ends the list, as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Owns the file actions and attributes for one posix_spawn call. It cannot be copied because each
// must be destroyed exactly once.
class SpawnSettings {
public:
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
        // The child starts with no signal blocked and default handlers, as a new process should.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;
    void ChangeFolder(const std::string& folder) {
        // Applied in the child before the program runs; the parent's folder is unchanged.
        posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
    }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

}  // namespace

std::shared_ptr<ChildProcess> StartProcess(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           const std::wstring& commandLine,
                                           const std::string& folder) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = ChildEnvironment(commandLine);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> environmentPointers = Pointers(environment);
    SpawnSettings settings;
    if (!folder.empty()) settings.ChangeFolder(folder);
    pid_t pid = 0;
    // posix_spawn returns an error number rather than setting errno, so `failed` goes to
    // ErrorFromErrno.
    const int failed = posix_spawn(&pid, program.c_str(), settings.actions(), settings.attributes(),
                                   argvPointers.data(), environmentPointers.data());
    if (failed != 0) {
        SetLastError(ErrorFromErrno(failed, program));
        return nullptr;
    }
    auto child = std::make_shared<ChildProcess>(pid);
    Reap(child);
    return child;
}

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The `<=` test lets an empty trailing entry, as in "/bin:", be reached and skipped. start
    // passes size only after the last entry.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        // An empty or relative entry would make the current folder's files programs
        // the client starts: only absolute folders count.
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder[0] != '/') continue;
        const std::string candidate = folder + "/" + name;
        struct stat status {};
        // Only regular files this user may execute qualify, so a folder with execute permission is
        // skipped.
        if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::string();
}

std::string ResolveProgram(const std::wstring& name) {
    // For example "C:\x.exe" maps to an empty path, since only drive Z exists.
    if (name.find_first_of(L"\\/:") != std::wstring::npos) return UnixPathFromWindows(name);
    return FindOnPath(Utf8FromWide(name));
}

}  // namespace port
