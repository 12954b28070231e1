// "Show desktop": the desktop's own where the display driver has it (a window
// manager's); otherwise every shown top-level window of the program is
// minimised, and the next call restores the ones it minimised (and that still
// exist).
#pragma once

namespace port::user {

void ToggleShowDesktop();

}  // namespace port::user
