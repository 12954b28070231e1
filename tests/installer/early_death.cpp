// The failing version's earliest death: with TH_FAIL_AT=static in the environment
// it ends while its static objects are built, before its application object
// exists. A file of its own, so that nothing but the program's own first
// construction priority puts the update's count before it.
#include "base/platform.h"

#include <cwchar>

namespace {

constexpr UINT kFailedExitCode = 3;

struct DiesWhileStaticObjectsAreBuilt {
    DiesWhileStaticObjectsAreBuilt() {
        wchar_t stage[16] = {};
        if (GetEnvironmentVariableW(L"TH_FAIL_AT", stage, 16) > 0 &&
            std::wcscmp(stage, L"static") == 0) {
            ExitProcess(kFailedExitCode);
        }
    }
};

const DiesWhileStaticObjectsAreBuilt g_diesEarly;

}  // namespace
