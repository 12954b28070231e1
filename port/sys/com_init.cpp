#include <port/com.h>

namespace {
thread_local int t_comUsers = 0;
thread_local int t_oleUsers = 0;

// The first initialisation of a thread succeeds with S_OK, every further one with
// S_FALSE; each must be balanced by an uninitialisation.
HRESULT Enter(int& users) {
    return users++ == 0 ? S_OK : S_FALSE;
}

void Leave(int& users) {
    if (users > 0) --users;
}
}  // namespace

HRESULT CoInitialize(LPVOID) {
    return Enter(t_comUsers);
}

void CoUninitialize() {
    Leave(t_comUsers);
}

HRESULT OleInitialize(LPVOID) {
    // OLE initialises COM for the thread as well.
    Enter(t_comUsers);
    return Enter(t_oleUsers);
}

void OleUninitialize() {
    Leave(t_oleUsers);
    Leave(t_comUsers);
}
