// Memory the platform hands out for the caller to free (CommandLineToArgvW).
#include <port/process.h>

#include <cstdlib>

HLOCAL LocalFree(HLOCAL memory) {
    std::free(memory);
    return nullptr;
}
