// A modal loop of the driver's own (a message box, a pop-up menu): the calling
// thread's messages keep flowing, as in the modal loops of Windows, and GTK's
// events with them. GtkDriver::Modal shows a modal widget through it.
#pragma once

namespace port::driver {

// Reads and dispatches the thread's messages until `done` is set. A WM_QUIT
// met on the way ends the loop and is posted again for the loop outside.
void RunModalLoop(const bool& done);
// Sets `done` and wakes the thread's message loop to see it.
void EndModalLoop(bool& done);

}  // namespace port::driver
