// Skin pictures come from "PNG" resources of the module; one bitmap resource
// (RT_BITMAP) is read as a fallback. Decoding is done once, when a form is built.
#pragma once

#include "base/platform.h"
#include "ui/dib_image.h"

// True when a "PNG" resource with that id was decoded into `target`. When only a
// bitmap resource has the id, the bitmap is loaded into `target` and the result
// is false, so callers draw it colour-keyed. A PNG resource that does not decode
// is false too, with an empty target.
bool LoadPngResource(HINSTANCE module, CDibImage* target, UINT resourceId);

// Premultiplies blue, green and red by alpha (truncating), after making every
// pixel inside `clearRect` fully transparent. False for pictures without alpha.
bool PremultiplyAlpha(CDibImage* image, RECT clearRect);
// Premultiplies with rounding, (channel * alpha + 127) / 255, for the
// per-pixel-alpha layered skin. False for pictures without alpha.
bool PremultiplyAlphaRounded(CDibImage* image);

// Decodes a found PNG resource and premultiplies it with rounding, as the
// per-pixel-alpha layered skin is handed over. False when nothing could be decoded.
bool DecodeSkinResource(HMODULE module, HRSRC resource, CDibImage* target);
// Draws a decoded skin at the target's origin at natural size: blended when it
// has alpha, copied otherwise.
void DrawSkinAtOrigin(CDibImage* skin, HDC target);
