// Logical fonts: what CreateFontW asked for, kept as given. The typeface that
// draws them is found when text is measured or drawn (text_face.h).
#pragma once

#include <port/gdi.h>

#include "gdi/objects.h"

namespace port::gdi {

struct Font : Object {
    static constexpr ObjectKind kKind = ObjectKind::Font;
    explicit Font(const LOGFONTW& f) : Object(kKind), logical(f) {}
    const LOGFONTW logical;

    int Describe(int size, void* buffer) override;
};

// The font a DC draws with: its selected font, or the default one.
LOGFONTW SelectedFont(HDC dc);
// The stock font every new DC holds, so that selecting a created font hands back
// a handle the caller can select again before deleting its own.
HFONT DefaultFont();

}  // namespace port::gdi
