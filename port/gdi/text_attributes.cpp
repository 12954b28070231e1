// The text attributes a DC keeps: colour, background colour and background mode.
#include <port/gdi.h>

#include "gdi/dc.h"

using port::gdi::Dc;

// Each setter stores the new value and returns the one it replaced, so a caller can put it back
// afterwards. An unknown DC returns CLR_INVALID.
COLORREF SetTextColor(HDC dc, COLORREF color) {
    Dc* d = port::gdi::Find<Dc>(dc);
    if (d == nullptr) return CLR_INVALID;
    const COLORREF previous = d->state.textColor;
    d->state.textColor = color;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    Dc* d = port::gdi::Find<Dc>(dc);
    if (d == nullptr) return CLR_INVALID;
    const COLORREF previous = d->state.backColor;
    d->state.backColor = color;
    return previous;
}

int SetBkMode(HDC dc, int mode) {
    Dc* d = port::gdi::Find<Dc>(dc);
    // Returns 0 for an unknown DC or a mode other than TRANSPARENT or OPAQUE; the stored mode then
    // stays as it was.
    if (d == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = d->state.backMode;
    d->state.backMode = mode;
    return previous;
}
