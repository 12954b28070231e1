// The process entry of the Linux build: hands the command line to the client's
// Windows entry point, as the Windows start-up code does.
#include <port/windows.h>

#include "sys/command_line.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);

int main(int argc, char** argv) {
    port::SetProcessArguments(argc, argv);
    return wWinMain(GetModuleHandleW(nullptr), nullptr, port::CommandLineAfterProgram(),
                    SW_SHOWDEFAULT);
}
