// "Show desktop": every shown top-level window is minimised; the next call
// restores the ones it minimised (and that still exist).
#pragma once

namespace port::user {

void ToggleShowDesktop();

}  // namespace port::user
