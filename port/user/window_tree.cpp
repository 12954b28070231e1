/*
 * Stacks windows in vectors of handles, top first: one shared z-order for top-level windows and
 * one children list per parent, touched only under the caller's lock. Top-level placement picks a
 * slot by band, with topmost windows ahead of the rest, and then KeepOwnedAboveLocked lifts each
 * owned window found below its owner to just above it. The topmost style passes from owner to
 * owned windows, while children have no bands.
 */
#include "user/window_tree.h"

#include <algorithm>

namespace port::user {

namespace {

// A non-top-level window's parent must be registered, because the lookup result is dereferenced.
std::vector<HWND>& SiblingsLocked(const Window& w) {
    if (w.TopLevel()) return TheState().zOrder;
    return FindLocked(w.parent)->children;
}

// Unknown handles, null included, count as not topmost.
bool Topmost(HWND h) {
    const Window* w = FindLocked(h);
    return w != nullptr && (w->exStyle & WS_EX_TOPMOST) != 0;
}

// Recurses through OwnedLocked, which lists only top-level windows, so owned windows follow their
// owner's band.
void SetTopmostLocked(Window& w, bool topmost) {
    w.exStyle = topmost ? (w.exStyle | WS_EX_TOPMOST) : (w.exStyle & ~WS_EX_TOPMOST);
    for (HWND owned : OwnedLocked(w.handle)) SetTopmostLocked(*FindLocked(owned), topmost);
}

// Owned windows stand above their owners and share their band; one pass moves
// each owned window found below its owner to just above it, keeping their order.
void KeepOwnedAboveLocked() {
    std::vector<HWND>& z = TheState().zOrder;
    // A new pass starts after each move, because erase and insert shift the indices; the loop ends
    // after a pass with no move.
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t i = 0; i < z.size() && !moved; ++i) {
            Window* w = FindLocked(z[i]);
            auto owner = std::find(z.begin(), z.end(), w->owner);
            // W moves only when its owner sits above it, so z = [O, A, W] with W owned by O
            // becomes [W, O, A].
            if (w->owner == nullptr || owner == z.end() || owner > z.begin() + static_cast<long>(i))
                continue;
            const HWND h = z[i];
            z.erase(z.begin() + static_cast<long>(i));
            owner = std::find(z.begin(), z.end(), w->owner);
            z.insert(owner, h);
            // This only promotes: a non-topmost owner leaves w's band as it is.
            if (Topmost(w->owner) && !Topmost(h)) SetTopmostLocked(*w, true);
            moved = true;
        }
    }
}

void PutLocked(std::vector<HWND>& siblings, HWND h, size_t at) {
    // Removing h first means a repeated put never duplicates it; the clamp applies after removal,
    // so [A, B, C] with A put at 3 gives [B, C, A].
    siblings.erase(std::remove(siblings.begin(), siblings.end(), h), siblings.end());
    siblings.insert(siblings.begin() + static_cast<long>(std::min(at, siblings.size())), h);
}

// The first place below every topmost window (children have no bands).
size_t TopOfBand(const std::vector<HWND>& siblings, HWND h, bool topmost) {
    // Counts the topmost top-level siblings other than h, so [T1, T2, N] with both T topmost gives
    // 2, and child siblings always give 0.
    if (topmost) return 0;
    size_t at = 0;
    for (HWND s : siblings)
        if (s != h && Topmost(s) && FindLocked(s)->TopLevel()) ++at;
    return at;
}

}  // namespace

void InsertLocked(Window& w) {
    // The owner's topmost style is inherited before the band is chosen.
    if (w.TopLevel() && w.owner != nullptr && Topmost(w.owner)) w.exStyle |= WS_EX_TOPMOST;
    std::vector<HWND>& siblings = SiblingsLocked(w);
    PutLocked(siblings, w.handle, TopOfBand(siblings, w.handle, w.TopLevel() && Topmost(w.handle)));
    if (w.TopLevel()) KeepOwnedAboveLocked();
}

void UnlinkLocked(Window& w) {
    std::vector<HWND>& siblings = SiblingsLocked(w);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w.handle), siblings.end());
}

void PlaceLocked(Window& w, HWND after) {
    std::vector<HWND>& siblings = SiblingsLocked(w);
    if (!w.TopLevel()) {
        // HWND_BOTTOM goes last, and an after that is not in the list goes first.
        if (after == HWND_BOTTOM) return PutLocked(siblings, w.handle, siblings.size());
        auto it = std::find(siblings.begin(), siblings.end(), after);
        return PutLocked(siblings, w.handle,
                         it == siblings.end() ? 0 : static_cast<size_t>(it - siblings.begin()) + 1);
    }
    if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        SetTopmostLocked(w, after == HWND_TOPMOST);
        PutLocked(siblings, w.handle, TopOfBand(siblings, w.handle, after == HWND_TOPMOST));
    } else if (after == HWND_TOP) {
        PutLocked(siblings, w.handle, TopOfBand(siblings, w.handle, Topmost(w.handle)));
    } else if (after == HWND_BOTTOM) {
        SetTopmostLocked(w, false);
        PutLocked(siblings, w.handle, siblings.size());
    } else if (FindLocked(after) != nullptr && after != w.handle) {
        // Below a given window, in that window's band.
        SetTopmostLocked(w, Topmost(after));
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w.handle), siblings.end());
        auto it = std::find(siblings.begin(), siblings.end(), after);
        if (it != siblings.end()) ++it;
        siblings.insert(it, w.handle);
    }
    // This also runs when nothing moved, as for an unknown after or after == w.
    KeepOwnedAboveLocked();
}

std::vector<HWND> OwnedLocked(HWND owner) {
    std::vector<HWND> owned;
    if (owner == nullptr) return owned;
    for (HWND h : TheState().zOrder)
        if (FindLocked(h)->owner == owner) owned.push_back(h);
    return owned;
}

// Walks up the parent chain, so any ancestor counts, not only the direct parent.
bool IsChildLocked(HWND parent, HWND window) {
    for (const Window* w = FindLocked(window); w != nullptr && w->parent != nullptr;
         w = FindLocked(w->parent))
        if (w->parent == parent) return true;
    return false;
}

}  // namespace port::user
