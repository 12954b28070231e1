// The four ways a skin picture reaches a DC, and the nine-slice layout built on
// them. Every draw checks for a picture first and draws nothing without one.
#pragma once

#include "base/platform.h"
#include "ui/dib_image.h"

// The skin's transparent colour: keyed out by DrawKeyed and by the layered front forms.
constexpr COLORREF SKIN_KEY_COLOR = RGB(255, 128, 255);

// Blended with AC_SRC_OVER; per-pixel alpha only when the picture has an alpha channel.
BOOL DrawAlpha(CDibImage* image, HDC hdc, int x, int y, int width, int height, int srcX, int srcY,
               int srcWidth, int srcHeight, BYTE constantAlpha);
// Stretched, leaving out every source pixel of exactly SKIN_KEY_COLOR.
BOOL DrawKeyed(CDibImage* image, HDC hdc, int x, int y, int width, int height, int srcX, int srcY,
               int srcWidth, int srcHeight);
// Stretched and opaque (SRCCOPY).
BOOL DrawStretched(CDibImage* image, HDC hdc, int x, int y, int width, int height, int srcX,
                   int srcY, int srcWidth, int srcHeight);
// Copies width x height from the picture's origin to the DC's origin, whatever is being drawn.
BOOL DrawAtOrigin(CDibImage* image, HDC hdc, int width, int height);

// One of the three stretching draws, chosen by a control for its nine-slice pieces.
struct ImageBlit {
    enum Kind { kAlpha, kKeyed, kStretched };
    Kind kind;
    BYTE constantAlpha;  // kAlpha only
};
BOOL DrawImageBlit(const ImageBlit& blit, CDibImage* image, HDC hdc, const RECT& dst,
                   const RECT& src);

// Which slice axes can be used: the borders must be positive in sum and smaller
// than both the picture and the destination along that axis.
struct SliceAxes {
    bool horizontal;
    bool vertical;
};
SliceAxes ValidSliceAxes(int imageWidth, int imageHeight, const RECT& destination, int left,
                         int top, int right, int bottom);

// The pieces of a nine-slice draw, destination and source rectangles in
// pixels: nine for both axes, three columns or three rows for one, none for
// none. Returns how many of `pieces` it filled.
struct SlicePiece {
    RECT destination;
    RECT source;
};
int NineSlicePieces(int imageWidth, int imageHeight, const RECT& destination, int left, int top,
                    int right, int bottom, SliceAxes axes, SlicePiece pieces[9]);

// Draws the picture over `destination` keeping the borders at their natural size
// on the valid axes: nine pieces for both, three columns or three rows for one,
// nothing for none.
void DrawNineSlice(CDibImage* image, HDC hdc, const RECT& destination, int left, int top, int right,
                   int bottom, SliceAxes axes, const ImageBlit& blit);

// How an image control or a button draws its picture blended into its
// rectangle: nine-sliced on the valid axes (constant alpha `slicedAlpha`),
// otherwise whole, stretched to the rectangle or at natural size at its left
// edge, centred vertically when the rectangle is taller (constant alpha
// `wholeAlpha`). Alpha-blended when `alpha`, colour-keyed otherwise.
struct BlendedPlacement {
    RECT rect;
    int sliceLeft, sliceTop, sliceRight, sliceBottom;
    bool stretch;
    bool alpha;
    BYTE wholeAlpha;
    BYTE slicedAlpha;
};
void DrawBlendedInRect(CDibImage* image, HDC hdc, const BlendedPlacement& placement);
