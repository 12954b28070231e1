/*
 * Keeps logical fonts as Font objects in the object table, tells which LOGFONTW a DC draws with,
 * and supplies the stock default font. CreateFontW packs its arguments into a LOGFONTW and passes
 * it to CreateFontIndirectW, which copies it and registers the copy. SelectedFont reads the DC's
 * font slot and falls back to a zeroed LOGFONTW for an invalid DC or a slot without a font.
 */
#include "gdi/font.h"

#include "gdi/dc.h"
#include "gdi/own_calls.h"

#include <cwchar>

namespace port::gdi {

int Font::Describe(int size, void* buffer) {
    return CopyDescription(&logical, sizeof(logical), size, buffer);
}

LOGFONTW SelectedFont(HDC dc) {
    Dc* d = Find<Dc>(dc);
    if (d != nullptr) {
        if (const Font* font = Find<Font>(d->Slot(ObjectKind::Font))) return font->logical;
    }
    // A DC without a selected font draws with the system's default face.
    LOGFONTW fallback{};
    return fallback;
}

HFONT DefaultFont() {
    // The lambda runs once, on the first call, so every DC shares one stock font handle.
    static const HFONT font = [] {
        auto system = std::make_unique<Font>(LOGFONTW{});
        system->stock = true;
        return static_cast<HFONT>(AddObject(std::move(system)));
    }();
    return font;
}

}  // namespace port::gdi

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (font == nullptr) return nullptr;
    LOGFONTW copy = *font;
    // Forced so that a face name filling the whole array still ends inside it.
    copy.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return static_cast<HFONT>(port::gdi::AddObject(std::make_unique<port::gdi::Font>(copy)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // Longer names are cut, as the face name field holds 31 characters.
    if (face != nullptr) std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}
