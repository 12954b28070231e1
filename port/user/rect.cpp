// Rectangle arithmetic; right and bottom edges are outside the rectangle.
#include <port/user.h>

#include "user/own_calls.h"

#include <algorithm>

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (rect == nullptr) return FALSE;
    *rect = {left, top, right, bottom};
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (rect == nullptr) return FALSE;
    *rect = {rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

// Null counts as empty, and so does zero or negative width or height: {5,5,5,9} is empty because
// right equals left.
BOOL IsRectEmpty(const RECT* rect) {
    return rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top;
}

// In {0,0,10,10}, the point (9,9) is inside and (10,0) is not.
BOOL PtInRect(const RECT* rect, POINT point) {
    return rect != nullptr && point.x >= rect->left && point.x < rect->right &&
           point.y >= rect->top && point.y < rect->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top &&
           a->right == b->right && a->bottom == b->bottom;
}

BOOL IntersectRect(LPRECT result, const RECT* a, const RECT* b) {
    if (result == nullptr || a == nullptr || b == nullptr) return FALSE;
    // The overlap is built in a local before anything is written, so result may be the same object
    // as a or b.
    const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                 std::min(a->bottom, b->bottom)};
    // With no overlap, as for {0,0,5,5} and {5,0,9,5} (left 5, right 5), the result is zeroed and
    // FALSE returned.
    if (IsRectEmpty(&r)) {
        *result = {};
        return FALSE;
    }
    *result = r;
    return TRUE;
}

// An empty rectangle adds nothing to a union.
BOOL UnionRect(LPRECT result, const RECT* a, const RECT* b) {
    if (result == nullptr || a == nullptr || b == nullptr) return FALSE;
    if (IsRectEmpty(a) && IsRectEmpty(b)) {
        *result = {};
        return FALSE;
    }
    // When one input is empty the result is a copy of the other; otherwise it is the bounding box,
    // so {0,0,2,2} and {5,5,6,6} give {0,0,6,6}.
    if (IsRectEmpty(a))
        *result = *b;
    else if (IsRectEmpty(b))
        *result = *a;
    else
        *result = {std::min(a->left, b->left), std::min(a->top, b->top),
                   std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}
