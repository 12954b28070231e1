/*
 * Fills a rectangle with one flat colour through a temporary GDI brush.
 */
#include "ui/solid_fill.h"

#include "base/gdi_object.h"

void FillSolid(HDC hdc, const RECT& box, COLORREF colour) {
    if (box.right <= box.left || box.bottom <= box.top) return;
    const GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    FillRect(hdc, &box, brush.Get());
}
