/*
 * Creates solid and hollow brushes in the shared object table, turns a brush handle into the
 * colour it paints, and supplies fixed system colours and the stock brushes. BrushColor accepts
 * both real brush handles and small integers standing for a system colour index plus one, so
 * FillRect can take either.
 */
#include <port/gdi.h>

#include "gdi/brush.h"
#include "gdi/own_calls.h"

#include <array>

namespace port::gdi {

namespace {
// Every brush, created or stock, is added here; the stock flag keeps stock brushes out of the
// live-object count.
HBRUSH AddBrush(COLORREF color, bool hollow, bool stock) {
    auto brush = std::make_unique<Brush>(color, hollow);
    brush->stock = stock;
    return static_cast<HBRUSH>(AddObject(std::move(brush)));
}

constexpr int kSysColors = 31;
}  // namespace

int Brush::Describe(int size, void* buffer) {
    // Hollow brushes report BS_NULL and solid ones BS_SOLID, with a hatch of 0.
    const LOGBRUSH lb{static_cast<UINT>(hollow ? BS_NULL : BS_SOLID), color, 0};
    return CopyDescription(&lb, sizeof lb, size, buffer);
}

bool BrushColor(HBRUSH brush, COLORREF* color) {
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Handles 1 to kSysColors stand for a system colour index plus one, so a value of 6 reads
    // GetSysColor(5); real handles start far above this range.
    if (value >= 1 && value <= kSysColors) {
        *color = GetSysColor(static_cast<int>(value - 1));
        return true;
    }
    const Brush* b = Find<Brush>(brush);
    if (b == nullptr || b->hollow) return false;
    *color = b->color;
    return true;
}

}  // namespace port::gdi

HBRUSH CreateSolidBrush(COLORREF color) {
    return port::gdi::AddBrush(color, false, false);
}

DWORD GetSysColor(int index) {
    // The light theme's colours; indexes without one are black.
    switch (index) {
        case COLOR_WINDOW:
            return RGB(255, 255, 255);
        case COLOR_MENU:
            return RGB(240, 240, 240);
        case COLOR_BTNFACE:
            return RGB(240, 240, 240);
        case COLOR_BTNSHADOW:
            return RGB(160, 160, 160);
        case COLOR_GRAYTEXT:
            return RGB(109, 109, 109);
        case COLOR_HIGHLIGHT:
            return RGB(0, 120, 215);
        case COLOR_HIGHLIGHTTEXT:
            return RGB(255, 255, 255);
        case COLOR_BACKGROUND:
            return RGB(0, 0, 0);
        case COLOR_ACTIVECAPTION:
            return RGB(153, 180, 209);
        case COLOR_INACTIVECAPTION:
            return RGB(191, 205, 219);
        case COLOR_SCROLLBAR:
            return RGB(200, 200, 200);
        default:
            return RGB(0, 0, 0);
    }
}

HGDIOBJ GetStockObject(int index) {
    // Built on the first call only, so the stock brushes are added to the table once and every
    // call hands back the same handles; the last one is hollow.
    static const std::array<HBRUSH, NULL_BRUSH + 1> brushes = {
        port::gdi::AddBrush(RGB(255, 255, 255), false, true),
        port::gdi::AddBrush(RGB(192, 192, 192), false, true),
        port::gdi::AddBrush(RGB(128, 128, 128), false, true),
        port::gdi::AddBrush(RGB(64, 64, 64), false, true),
        port::gdi::AddBrush(RGB(0, 0, 0), false, true),
        port::gdi::AddBrush(0, true, true),
    };
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return brushes[static_cast<size_t>(index)];
    return nullptr;
}
