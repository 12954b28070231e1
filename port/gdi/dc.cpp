/*
 * Creates, resolves and removes device contexts of three targets (memory, window, screen) and
 * keeps the selection count of each object a DC holds. AddDc fills a new DC's slots with the
 * default bitmap (memory DCs only), the white stock brush and the default font, adding one
 * selection to each. SaveDC copies the current state onto a stack and counts its objects again,
 * while RestoreDC and RemoveDc take those counts back through Hold. GetDcTarget turns a DC into
 * pixels, an origin and a clip rectangle for the drawing code.
 */
#include <port/gdi.h>
#include <port/user.h>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/dc_target.h"
#include "gdi/font.h"

#include <algorithm>

namespace port::gdi {

namespace {
HDC AddDc(std::unique_ptr<Dc> dc) {
    if (dc->target == Dc::Target::Memory) {
        dc->Slot(ObjectKind::Bitmap) = DefaultBitmap();
        ++FindObject(DefaultBitmap())->selections;
    }
    // Each slot is chosen by the object's own kind, so the brush lands in the brush slot and the
    // font in the font slot.
    for (const HGDIOBJ stock : {GetStockObject(WHITE_BRUSH), HGDIOBJ(DefaultFont())}) {
        dc->Slot(FindObject(stock)->kind) = stock;
        ++FindObject(stock)->selections;
    }
    return static_cast<HDC>(AddObject(std::move(dc)));
}

// An object counts as selected while the DC or any state SaveDC kept holds it.
void Hold(const DcState& state, int delta) {
    for (HGDIOBJ held : state.selected)
        if (Object* o = FindObject(held)) o->selections += delta;
}

// Releases the holds of the current state and of every saved state before the DC goes, so nothing
// it held stays counted as selected.
bool RemoveDc(HDC handle) {
    Dc* dc = Find<Dc>(handle);
    if (dc == nullptr) return false;
    Hold(dc->state, -1);
    for (const DcState& kept : dc->saved) Hold(kept, -1);
    return RemoveObject(handle);
}

// Shrinks r in place to the overlap: {0,0,10,10} with {5,5,20,20} gives {5,5,10,10} and true,
// while disjoint rectangles leave r inverted and return false.
bool Intersect(RECT* r, const RECT& with) {
    r->left = std::max(r->left, with.left);
    r->top = std::max(r->top, with.top);
    r->right = std::min(r->right, with.right);
    r->bottom = std::min(r->bottom, with.bottom);
    return r->left < r->right && r->top < r->bottom;
}
}  // namespace

HDC CreateWindowDc(std::shared_ptr<Surface> surface, POINT offset, RECT bounds) {
    auto dc = std::make_unique<Dc>(Dc::Target::Window);
    dc->surface = std::move(surface);
    dc->offset = offset;
    dc->bounds = bounds;
    return AddDc(std::move(dc));
}

bool ReleaseWindowDc(HDC handle, RECT* touched) {
    const Dc* dc = Find<Dc>(handle);
    // Only memory DCs are refused, so the screen DC is released here too, reporting its empty
    // bounds.
    if (dc == nullptr || dc->target == Dc::Target::Memory) return false;
    if (touched != nullptr) *touched = dc->bounds;
    return RemoveDc(handle);
}

HDC CreateScreenDc() {
    return AddDc(std::make_unique<Dc>(Dc::Target::Screen));
}

bool GetDcTarget(HDC handle, DcTarget* target) {
    Dc* dc = Find<Dc>(handle);
    if (dc == nullptr || dc->target == Dc::Target::Screen) return false;
    RECT clip;
    if (dc->target == Dc::Target::Memory) {
        Bitmap* bitmap = Find<Bitmap>(dc->Slot(ObjectKind::Bitmap));
        if (bitmap == nullptr) return false;
        // View() hands a bottom-up bitmap's last memory row as the top with a negative stride, so
        // drawing code sees row 0 at the top either way.
        target->pixels = bitmap->View();
        target->origin = dc->state.viewport;
        clip = {0, 0, target->pixels.width, target->pixels.height};
    } else {
        target->pixels = PixelView::Of(*dc->surface);
        // A window DC adds the client origin to the viewport: offset (8, 30) with viewport (2, 0)
        // puts logical (0, 0) at pixel (10, 30).
        target->origin = {dc->offset.x + dc->state.viewport.x, dc->offset.y + dc->state.viewport.y};
        clip = dc->bounds;
    }
    // A window may have shrunk since its DC was made.
    if (!Intersect(&clip, {0, 0, target->pixels.width, target->pixels.height})) clip = {};
    target->clip = clip;
    return true;
}

bool ClipToTarget(const DcTarget& target, RECT* pixels) {
    return Intersect(pixels, target.clip);
}

}  // namespace port::gdi

using port::gdi::Dc;

HDC CreateCompatibleDC(HDC dc) {
    // A null DC is accepted; a non-null one only has to be valid, since the new memory DC takes
    // nothing from it.
    if (dc != nullptr && port::gdi::Find<Dc>(dc) == nullptr) return nullptr;
    return port::gdi::AddDc(std::make_unique<Dc>(Dc::Target::Memory));
}

BOOL DeleteDC(HDC dc) {
    const Dc* d = port::gdi::Find<Dc>(dc);
    // Window and screen DCs go back through ReleaseDC.
    if (d == nullptr || d->target != Dc::Target::Memory) return FALSE;
    return port::gdi::RemoveDc(dc) ? TRUE : FALSE;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    Dc* d = port::gdi::Find<Dc>(dc);
    if (d == nullptr) return FALSE;
    if (previous != nullptr) *previous = d->state.viewport;
    d->state.viewport = {x, y};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) {
    const Dc* d = port::gdi::Find<Dc>(dc);
    if (d == nullptr || origin == nullptr) return FALSE;
    *origin = d->state.viewport;
    return TRUE;
}

int SaveDC(HDC dc) {
    Dc* d = port::gdi::Find<Dc>(dc);
    if (d == nullptr) return 0;
    d->saved.push_back(d->state);
    port::gdi::Hold(d->state, +1);
    // Returns the stack depth after the push, 1 for the first save.
    return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int which) {
    Dc* d = port::gdi::Find<Dc>(dc);
    if (d == nullptr) return FALSE;
    // A negative number counts back from the newest saved state.
    const int count = static_cast<int>(d->saved.size());
    // With three saved states, -1 gives level 3 and -3 gives level 1; level 2 makes saved[1]
    // current, releases saved[2] and keeps only saved[0].
    const int level = which < 0 ? count + which + 1 : which;
    if (level < 1 || level > count) return FALSE;
    // The restored state's holds pass to the current state unchanged, so only the replaced state
    // and the dropped saved states lose theirs.
    port::gdi::Hold(d->state, -1);
    d->state = d->saved[static_cast<size_t>(level - 1)];
    for (int i = level; i < count; ++i) port::gdi::Hold(d->saved[static_cast<size_t>(i)], -1);
    d->saved.resize(static_cast<size_t>(level - 1));
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
    if (port::gdi::Find<Dc>(dc) == nullptr) return 0;
    switch (index) {
        case HORZRES:
            return GetSystemMetrics(SM_CXSCREEN);
        case VERTRES:
            return GetSystemMetrics(SM_CYSCREEN);
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        default:
            return 0;
    }
}

// Drawing into a DIB section is finished when the call returns: nothing waits.
BOOL GdiFlush() {
    return TRUE;
}
