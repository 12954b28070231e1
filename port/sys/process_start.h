// Starting other programs. A started program is a waitable object that becomes
// signalled when the program ends; a thread of ours reaps it, so none is left a
// zombie, whether or not anyone keeps its handle.
#pragma once

#include <port/process.h>

#include "sys/waitable.h"

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace port {

class ChildProcess : public Waitable {
public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    bool IsSignaled() const override { return finished_; }
    pid_t pid() const { return pid_; }

    // With WaitLock() held.
    bool finished_ = false;
    DWORD exitCode_ = STILL_ACTIVE;

private:
    const pid_t pid_;
};

// Starts `program` (a Unix path) with `arguments` after it; a program of ours sees
// `commandLine` as its Windows command line, exactly. `folder` empty: ours.
// Null, with the last error set, when the program cannot be started.
std::shared_ptr<ChildProcess> StartProcess(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           const std::wstring& commandLine,
                                           const std::string& folder);

// The first executable file of that name in the folders of $PATH, or empty.
std::string FindOnPath(const std::string& name);

// A Windows program name as a Unix path: a path is mapped (a relative one stays
// relative to the current folder), a bare name is looked up on $PATH (empty when
// it is not there).
std::string ResolveProgram(const std::wstring& name);

}  // namespace port
