// A process killed at any moment of a settings write: no value written before is
// lost, the file always reads whole, and the temporary file the killed write
// left behind is removed by the next writer.
#include "base/platform.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace {

std::wstring Key(int i) {
    return L"K" + std::to_wstring(i);
}

// Long enough that a write takes a while, with text beyond ASCII.
std::wstring Value(int i) {
    return L"游戏-" + std::to_wstring(i) + L"-" + std::wstring(64, L'x');
}

// Writes values from `first` on for ever, reporting each one written on `report`.
[[noreturn]] void WriteUntilKilled(const std::wstring& file, int first, int report) {
    for (int i = first;; ++i) {
        if (!WritePrivateProfileStringW(L"Common", Key(i).c_str(), Value(i).c_str(), file.c_str()))
            _exit(1);
        const char written = 1;
        if (write(report, &written, 1) != 1) _exit(1);
    }
}

// Every line is the section header or one of the values, whole; the numbers of
// the values found.
std::set<int> ReadWholeFile(const std::string& bytes) {
    std::set<int> found;
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line == "[Common]") continue;
        const size_t equals = line.find('=');
        EXPECT_TRUE(equals != std::string::npos && line[0] == 'K') << line;
        if (equals == std::string::npos) continue;
        const std::string number = line.substr(1, equals - 1);
        EXPECT_EQ(line.substr(equals + 1), "游戏-" + number + "-" + std::string(64, 'x')) << line;
        found.insert(std::stoi(number));
    }
    return found;
}

TEST(KilledWriter, NoEarlierValueIsLostAndTheFileAlwaysReadsWhole) {
    ScratchFolder folder;
    const std::wstring file = folder.Path(L"Havlen.ini");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int confirmed = 0;  // values K0 .. K(confirmed - 1) were reported written
    for (int round = 0; round < 50; ++round) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            WriteUntilKilled(file, confirmed, report[1]);
        }
        close(report[1]);
        // The child goes on writing while it is killed: the kill lands anywhere in
        // one of its writes, before, during or after the rename.
        const int before = std::uniform_int_distribution<int>(1, 3)(random);
        char written = 0;
        for (int k = 0; k < before && read(report[0], &written, 1) == 1; ++k) ++confirmed;
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed before it was killed";
        while (read(report[0], &written, 1) == 1) ++confirmed;
        close(report[0]);

        const std::set<int> found = ReadWholeFile(folder.ReadBytes(L"Havlen.ini"));
        for (int i = 0; i < confirmed; ++i)
            ASSERT_EQ(found.count(i), 1u) << "round " << round << ", " << i;
        // The profile functions read the same file.
        WCHAR value[128] = L"";
        GetPrivateProfileStringW(L"Common", Key(confirmed - 1).c_str(), L"lost", value, 128,
                                 file.c_str());
        ASSERT_EQ(std::wstring(value), Value(confirmed - 1)) << "round " << round;
    }
    EXPECT_GE(confirmed, 50);
    // One more write clears whatever temporary file the last kill left.
    ASSERT_TRUE(WritePrivateProfileStringW(L"Common", L"After", L"1", file.c_str()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Native(L"")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(KilledWriter, OnlyTheTemporaryFilesOfWritesAreRemoved) {
    ScratchFolder folder;
    const std::wstring file = folder.Path(L"Havlen.ini");
    for (const wchar_t* name :
         {L"Havlen.ini.writing-Ab12Cd", L"Havlen.ini.writing-zzzzzz", L"Havlen.ini.writing-long123",
          L"Havlen.ini.backup", L"Other.ini.writing-Ab12Cd", L"Havlen.ini.Ab12Cd"}) {
        folder.WriteBytes(name, "left over");
    }
    ASSERT_TRUE(WritePrivateProfileStringW(L"Common", L"Key", L"1", file.c_str()));
    for (const wchar_t* gone : {L"Havlen.ini.writing-Ab12Cd", L"Havlen.ini.writing-zzzzzz"}) {
        EXPECT_FALSE(std::filesystem::exists(folder.Native(gone))) << gone;
    }
    for (const wchar_t* kept : {L"Havlen.ini.writing-long123", L"Havlen.ini.backup",
                                L"Other.ini.writing-Ab12Cd", L"Havlen.ini.Ab12Cd"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.Native(kept))) << kept;
    }
}

}  // namespace
