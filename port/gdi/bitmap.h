// Bitmaps: 32 bits per pixel, B, G, R, A, top-down or (DIB sections only)
// bottom-up in memory, as the client asked for.
#pragma once

#include "gdi/objects.h"
#include "gdi/surface.h"

namespace port::gdi {

struct Bitmap : Object {
    static constexpr ObjectKind kKind = ObjectKind::Bitmap;
    Bitmap(int width, int height, bool bottomUpRows, bool section)
        : Object(kKind), storage(width, height), bottomUp(bottomUpRows), dibSection(section) {}

    Surface storage;  // rows in memory order
    const bool bottomUp;
    const bool dibSection;

    int Describe(int size, void* buffer) override;

    PixelView View() {
        PixelView view = PixelView::Of(storage);
        if (bottomUp && storage.height > 0) {
            view.top = storage.Row(storage.height - 1);
            view.stride = -view.stride;
        }
        return view;
    }
};

// The 1 x 1 bitmap every new memory DC starts with.
HBITMAP DefaultBitmap();

}  // namespace port::gdi
