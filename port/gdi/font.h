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

}  // namespace port::gdi
