// A small top-down 32-bit DIB section selected into its own memory DC, with
// direct access to its pixels: the fixture every blit test draws from or into.
#pragma once

#include "base/platform.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class TestDib {
public:
    TestDib(int width, int height, std::uint32_t fill = 0) : m_nWidth(width), m_nHeight(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row 0 is the top row and At(x, y) reads
        // index y * width + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_hBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_pPixels = static_cast<std::uint32_t*>(bits);
        m_hDC = CreateCompatibleDC(nullptr);
        // The DC's original bitmap is kept so the destructor can select it back before deleting
        // the DC and then the bitmap.
        m_hOld = SelectObject(m_hDC, m_hBitmap);
        Fill(fill);
    }
    TestDib(const TestDib&) = delete;
    TestDib& operator=(const TestDib&) = delete;
    ~TestDib() {
        SelectObject(m_hDC, m_hOld);
        DeleteDC(m_hDC);
        DeleteObject(m_hBitmap);
    }

    HDC Dc() const { return m_hDC; }
    std::uint32_t& At(int x, int y) { return m_pPixels[y * m_nWidth + x]; }
    void Fill(std::uint32_t value) {
        for (int i = 0; i < m_nWidth * m_nHeight; ++i) m_pPixels[i] = value;
    }
    // Fills the row from x = 0 in list order; pixels past the end of the list keep their value.
    void SetRow(int y, std::initializer_list<std::uint32_t> values) {
        int x = 0;
        for (std::uint32_t v : values) At(x++, y) = v;
    }
    // mask lets a test compare only some bytes; for example, 0x00FFFFFF ignores the top byte of
    // each pixel.
    std::vector<std::uint32_t> Row(int y, std::uint32_t mask = 0xFFFFFFFFu) {
        // GDI may batch drawing calls, and flushing makes pixels drawn through the DC visible in
        // memory before they are read.
        GdiFlush();
        std::vector<std::uint32_t> row;
        for (int x = 0; x < m_nWidth; ++x) row.push_back(At(x, y) & mask);
        return row;
    }

private:
    int m_nWidth, m_nHeight;
    HBITMAP m_hBitmap;
    std::uint32_t* m_pPixels;
    HDC m_hDC;
    HGDIOBJ m_hOld;
};
