// Registered window classes, found by name without regard to case.
#pragma once

#include "user/window.h"

namespace port::user {

// The class a CreateWindowExW name (or atom) stands for; null when none.
std::shared_ptr<const WindowClass> FindClass(LPCWSTR name);

}  // namespace port::user
