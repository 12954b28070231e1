// How the web engine draws the pages of the views, from its fastest way to its
// plainest. Some graphics stacks cannot run the engine's accelerated drawing:
// a view whose page process dies before its first page showed takes that for
// such a stack, and the program steps down. The step is remembered, so the next
// start begins there.
#pragma once

#include <functional>

enum class PageRenderer {
    Accelerated = 0,    // as the engine chooses
    NoDmaBuf = 1,       // the DMA-BUF renderer off (from the program's start only)
    NoCompositing = 2,  // compositing off too
};

// At the program's start, before its first view: the step it begins at (from
// its settings; out of range reads as the nearest step) and where a step down
// is remembered.
void StartPageRenderer(int step, std::function<void(int)> remember);

// Whether new views draw without compositing: at that step, or once this run
// stepped down (the DMA-BUF renderer cannot change in a running program).
bool ViewsWithoutCompositing();

// A view's page process died before its first page showed: steps down, says so
// on stderr and remembers the step. False when the view already drew without
// compositing: there is no step left for it.
bool StepDownPageRenderer(bool viewWithoutCompositing);
