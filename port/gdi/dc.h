// Device contexts: what each one draws into and what it has selected.
#pragma once

#include <port/wintypes.h>

#include "gdi/objects.h"
#include "gdi/surface.h"

#include <array>
#include <memory>
#include <vector>

namespace port::gdi {

// Everything SaveDC keeps and RestoreDC brings back. The text code adds its
// attributes (colours, background mode) here.
struct DcState {
    POINT viewport{};  // SetViewportOrgEx
    // One slot per kind of object; the bitmap slot only for memory DCs.
    std::array<HGDIOBJ, static_cast<size_t>(ObjectKind::Count)> selected{};
    COLORREF textColor = 0;           // SetTextColor: black
    COLORREF backColor = 0x00FFFFFF;  // SetBkColor: white
    int backMode = 2;                 // SetBkMode: OPAQUE
};

struct Dc : Object {
    static constexpr ObjectKind kKind = ObjectKind::Dc;
    enum class Target { Memory, Window, Screen };

    explicit Dc(Target t) : Object(kKind), target(t) {}

    const Target target;
    std::shared_ptr<Surface> surface;  // window DCs: the top-level window's surface
    POINT offset{};                    // window DCs: the client origin inside the surface
    RECT bounds{};                     // window DCs: the part of the surface it may touch
    DcState state;
    std::vector<DcState> saved;  // SaveDC's stack

    HGDIOBJ& Slot(ObjectKind kind) { return state.selected[static_cast<size_t>(kind)]; }
};

// A DC on a window's surface, for GetDC and BeginPaint; offset and bounds in
// surface pixels. Released only through ReleaseWindowDc (DeleteDC refuses it),
// which tells the part of the surface the DC could have drawn on.
HDC CreateWindowDc(std::shared_ptr<Surface> surface, POINT offset, RECT bounds);
bool ReleaseWindowDc(HDC dc, RECT* touched = nullptr);
// The DC of the whole screen (GetDC of no window): measures, never draws.
HDC CreateScreenDc();

}  // namespace port::gdi
