// Nine-slice layout: the borders keep their size, the middle stretches.
#include "ui/image_draw.h"

// The sum of the borders on each axis must be positive and below both the picture size and the
// destination size. For example, borders 5 + 5 on a picture 30 wide are valid on a destination 100
// wide, but not on one 10 wide.
SliceAxes ValidSliceAxes(int imageWidth, int imageHeight, const RECT& destination, int left,
                         int top, int right, int bottom) {
    const int across = left + right, down = top + bottom;
    return {across > 0 && across < imageWidth &&
            across<destination.right - destination.left, down> 0 && down < imageHeight &&
            down < destination.bottom - destination.top};
}

int NineSlicePieces(int imageWidth, int imageHeight, const RECT& destination, int left, int top,
                    int right, int bottom, SliceAxes axes, SlicePiece pieces[9]) {
    // Cuts along one axis: edges of the three bands in the destination and the
    // source, or a single band over the whole length when the axis is not sliced.
    struct Bands {
        int count;
        int to[4];
        int from[4];
    };
    // For example, a sliced axis with start 0, length 100, size 30 and borders 5 and 5 gives
    // destination edges {0,5,95,100} and source edges {0,5,25,30}. Only the middle band stretches.
    auto bands = [](bool sliced, int start, int length, int size, int low, int high) {
        if (!sliced) return Bands{1, {start, start + length}, {0, size}};
        return Bands{3,
                     {start, start + low, start + length - high, start + length},
                     {0, low, size - high, size}};
    };
    // With no valid axis nothing is filled, and DrawNineSlice draws nothing.
    if (!axes.horizontal && !axes.vertical) return 0;
    const Bands columns = bands(axes.horizontal, destination.left,
                                destination.right - destination.left, imageWidth, left, right);
    const Bands rows = bands(axes.vertical, destination.top, destination.bottom - destination.top,
                             imageHeight, top, bottom);
    int count = 0;
    // Pieces are filled row by row. An unsliced axis gives one band, so the count is 9, 3 or 1 x
    // 3, never more than the array holds.
    for (int r = 0; r < rows.count; ++r)
        for (int c = 0; c < columns.count; ++c)
            pieces[count++] = {
                {columns.to[c], rows.to[r], columns.to[c + 1], rows.to[r + 1]},
                {columns.from[c], rows.from[r], columns.from[c + 1], rows.from[r + 1]}};
    return count;
}

void DrawNineSlice(CDibImage* image, HDC hdc, const RECT& destination, int left, int top, int right,
                   int bottom, SliceAxes axes, const ImageBlit& blit) {
    if (image == nullptr || image->IsNull()) return;
    SlicePiece pieces[9];
    const int count = NineSlicePieces(image->GetWidth(), image->GetHeight(), destination, left, top,
                                      right, bottom, axes, pieces);
    // Every piece uses the same blit kind and constant alpha.
    for (int i = 0; i < count; ++i)
        DrawImageBlit(blit, image, hdc, pieces[i].destination, pieces[i].source);
}
