// Device contexts, bitmaps, blits, fonts and text (GDI).
#pragma once

#include <port/wintypes.h>

// ---- Device contexts, bitmaps, brushes and the copying blit ----

struct RGBQUAD {
    // Fields run blue, green, red, reserved, so a 32-bit pixel read byte by byte is B, G, R and
    // then the spare byte, the BGRA order in which AC_SRC_ALPHA surfaces keep their alpha last.
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // negative: rows top-down in memory
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Declared with one entry, so a colour table of more entries needs an allocation larger than
    // sizeof(BITMAPINFO), the extra entries following the header directly.
    RGBQUAD bmiColors[1];
};
using LPBITMAPINFO = BITMAPINFO*;
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // Bytes from the start of one pixel row to the start of the next.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};
struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};
struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};
// AlphaBlend takes AC_SRC_OVER in BlendOp, the constant alpha in SourceConstantAlpha and
// AC_SRC_ALPHA in AlphaFormat when the source carries premultiplied per-pixel alpha.
struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};

#define BI_RGB 0L
#define DIB_RGB_COLORS 0
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH

#define SRCCOPY 0x00CC0020u

// Indexes for GetDeviceCaps, not values.
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// System colour indexes; the list is not in numeric order (13 and 14 come after 18), and
// COLOR_3DFACE names the same index as COLOR_BTNFACE.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_3DFACE COLOR_BTNFACE

// A memory DC draws into the bitmap SelectObject last put into it. SelectObject returns the object
// it replaced, which is usually selected back before DeleteDC so that the bitmap can then be
// deleted.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// `bits` receives the address of the pixel memory; whether its first row is the top or the bottom
// of the image follows the sign of biHeight.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
HGDIOBJ GetStockObject(int index);
HBRUSH CreateSolidBrush(COLORREF color);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
// SaveDC returns a level; RestoreDC given that level brings back the state saved there.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int savedDc);
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
int GetDeviceCaps(HDC dc, int index);
BOOL GdiFlush();

// ---- Regions ----

#define NULLREGION 1
// GetRgnBox returns one of these, RGN_ERROR (0) on failure, NULLREGION for an empty region.
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR 0

HRGN CreateRectRgn(int left, int top, int right, int bottom);
// Corners rounded by an ellipse of the given width and height.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight);
int GetRgnBox(HRGN region, LPRECT box);
BOOL PtInRegion(HRGN region, int x, int y);

// GetObject maps to the wide-character version, as the other plain names below do.
#define GetObject GetObjectW

// ---- Fonts and text ----

#define LF_FACESIZE 32
struct LOGFONTW {
    LONG lfHeight;  // > 0: cell height in pixels; < 0: character (em) height; 0: default
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    // One of the FW_* weights, FW_DONTCARE (0) leaving the choice to the font mapper.
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // Holds at most LF_FACESIZE wide characters, terminator included, so 31 of name.
    WCHAR lfFaceName[LF_FACESIZE];
};
struct TEXTMETRICW {
    // tmHeight is tmAscent plus tmDescent, and tmInternalLeading is the part of it above the em
    // height, so lfHeight = -12 asks for a font whose tmHeight - tmInternalLeading is 12.
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define GB2312_CHARSET 134
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

// Modes for SetBkMode: TRANSPARENT leaves the background under text untouched, OPAQUE fills it
// with the SetBkColor colour; CLR_INVALID is what the colour setters return on failure.
#define TRANSPARENT 1
#define OPAQUE 2
#define CLR_INVALID 0xFFFFFFFFu

// DrawTextW format flags, combined with "|". DT_TOP and DT_LEFT are 0, so they are the defaults
// and cannot be tested with "&".
#define DT_TOP 0x00000000u
#define DT_LEFT 0x00000000u
#define DT_CENTER 0x00000001u
#define DT_RIGHT 0x00000002u
#define DT_VCENTER 0x00000004u
#define DT_BOTTOM 0x00000008u
#define DT_WORDBREAK 0x00000010u
#define DT_SINGLELINE 0x00000020u
#define DT_EXPANDTABS 0x00000040u
#define DT_NOCLIP 0x00000100u
// Computes the rectangle the text needs and writes it back into `rect` without drawing.
#define DT_CALCRECT 0x00000400u
// Without it "&x" underlines x and "&&" shows one "&"; DT_HIDEPREFIX drops the "&" but draws no
// underline.
#define DT_NOPREFIX 0x00000800u
#define DT_END_ELLIPSIS 0x00008000u
#define DT_HIDEPREFIX 0x00100000u

// Arguments follow the fields of LOGFONTW in order; `face` is cut to the LF_FACESIZE rule above.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
// Height of the text drawn (or measured with DT_CALCRECT); 0 on failure.
int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
// `count` is in characters; `size` receives the width and height of that run in the font selected
// into `dc`.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
COLORREF SetTextColor(HDC dc, COLORREF color);
// Return the previous colour, or CLR_INVALID when the call fails.
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);

#define CreateFont CreateFontW
#define DrawText DrawTextW
#define GetTextExtentPoint32 GetTextExtentPoint32W
#define GetTextMetrics GetTextMetricsW

// ---- Stretching and blending blits ----
// One pixel rule for all three: a destination pixel shows the source pixel under
// its centre (rounded down) when growing, the last one falling in it when
// shrinking. Only SRCCOPY is supported; negative sizes are refused (FALSE).

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
// AC_SRC_OVER, per-pixel (AC_SRC_ALPHA, premultiplied source) or constant alpha,
// products rounded to nearest. FALSE when the source rectangle leaves the source bitmap.
BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend);
// Leaves out source pixels whose colour, alpha aside, is `transparent`.
BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, UINT transparent);
