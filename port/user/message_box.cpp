#include <port/user.h>

#include "driver/display_driver.h"

// The driver shows the box and waits for the user's answer.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    return port::driver::Driver().MessageBox(owner, text ? text : L"", caption ? caption : L"Error",
                                             type);
}
