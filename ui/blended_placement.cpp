// A control's picture blended into the control's rectangle.
#include "ui/image_draw.h"

void DrawBlendedInRect(CDibImage* image, HDC hdc, const BlendedPlacement& p) {
    if (image == nullptr || image->IsNull()) return;
    const int imageWidth = image->GetWidth(), imageHeight = image->GetHeight();
    // An axis counts as sliced only when its borders fit inside both the picture and the
    // rectangle.
    const SliceAxes axes = ValidSliceAxes(imageWidth, imageHeight, p.rect, p.sliceLeft, p.sliceTop,
                                          p.sliceRight, p.sliceBottom);
    const ImageBlit::Kind kind = p.alpha ? ImageBlit::kAlpha : ImageBlit::kKeyed;
    // If either axis is sliced, the nine-slice draw with slicedAlpha replaces the whole-picture
    // draw.
    if (axes.horizontal || axes.vertical) {
        DrawNineSlice(image, hdc, p.rect, p.sliceLeft, p.sliceTop, p.sliceRight, p.sliceBottom,
                      axes, {kind, p.slicedAlpha});
        return;
    }
    RECT to = p.rect;
    // At natural size the picture starts at the left edge. For example, with a rectangle 40 high
    // and a picture 20 high, the top moves down by 10. A shorter rectangle leaves the top
    // unchanged, and the picture runs past its bottom.
    if (!p.stretch) {
        const int height = p.rect.bottom - p.rect.top;
        if (height > imageHeight) to.top += (height - imageHeight) / 2;
        to.right = to.left + imageWidth;
        to.bottom = to.top + imageHeight;
    }
    DrawImageBlit({kind, p.wholeAlpha}, image, hdc, to, {0, 0, imageWidth, imageHeight});
}
