/*
 * ListProcesses reads each numeric /proc entry. It takes the name from cmdline, or from comm when
 * cmdline gives nothing, and then reads the parent id and thread count from stat. Entries whose
 * name comes out empty are skipped. The list is sorted by numeric id, because ListHostFolder sorts
 * by text and would put "100" before "99".
 */
#include "probe/process_list.h"

#include "probe/host_files.h"
#include "sys/text_convert.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace port {
namespace {

constexpr std::size_t kCommandLineLimit = 4096;

bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

std::string ProgramName(const std::string& folder) {
    const auto commandLine = ReadHostFile(folder + "/cmdline", kCommandLineLimit);
    if (commandLine) {
        // Arguments are separated by zero bytes, so the first one is the program: a cmdline of
        // C:\apps\tool.exe, a zero byte and -x gives "tool.exe".
        const std::string program = commandLine->substr(0, commandLine->find('\0'));
        const std::string name = program.substr(program.find_last_of("/\\") + 1);
        // An empty cmdline, as kernel threads have, or a path ending in a separator falls back to
        // comm.
        if (!name.empty()) return name;
    }
    return ReadHostLine(folder + "/comm").value_or(std::string());
}

// Parent and thread count from "pid (name) state ppid ... num_threads ...": the
// name may hold blanks and parentheses, so the fields are counted after the last ')'.
void ReadStat(const std::string& folder, ProcessFacts& facts) {
    const auto stat = ReadHostFile(folder + "/stat", kCommandLineLimit);
    if (!stat) return;
    const std::size_t close = stat->rfind(')');
    if (close == std::string::npos) return;
    std::istringstream fields(stat->substr(close + 1));
    std::string field;
    // Counting starts at 3 because the text after ')' begins with the state field; a stat cut
    // short leaves the missing fields at 0.
    for (int number = 3; fields >> field; ++number) {
        if (number == 4)
            facts.parentId = static_cast<DWORD>(std::strtoul(field.c_str(), nullptr, 10));
        if (number == 20) {
            facts.threads = static_cast<DWORD>(std::strtoul(field.c_str(), nullptr, 10));
            break;
        }
    }
}

}  // namespace

std::vector<ProcessFacts> ListProcesses() {
    std::vector<ProcessFacts> list;
    for (const std::string& entry : ListHostFolder("/proc")) {
        if (!IsNumber(entry)) continue;
        const std::string folder = "/proc/" + entry;
        ProcessFacts facts;
        facts.id = static_cast<DWORD>(std::strtoul(entry.c_str(), nullptr, 10));
        const std::string name = ProgramName(folder);
        // A process that ended while the list was read.
        if (name.empty()) continue;
        facts.exeName = WideFromUtf8(name);
        ReadStat(folder, facts);
        list.push_back(std::move(facts));
    }
    std::sort(list.begin(), list.end(),
              [](const ProcessFacts& a, const ProcessFacts& b) { return a.id < b.id; });
    return list;
}

}  // namespace port
