// Which keys a form hands to its page before the message loop dispatches them: the
// page's editing and form keys, so that typing into a login page works as in a
// browser.
#pragma once

#include "base/platform.h"

// True for a keyboard message the page should see first: every key release, Tab,
// Enter and Delete, and Control with C, V, X or Z.
bool IsPageKey(const MSG* msg);
