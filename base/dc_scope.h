// Scoped use of a device context: a window's DC taken and released, a memory DC
// made and deleted, a DC's state saved and restored, an object selected for a while.
#pragma once

#include "base/platform.h"

class WindowDc {
public:
    explicit WindowDc(HWND hwnd) : m_hWnd(hwnd), m_hDC(GetDC(hwnd)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (m_hDC) ReleaseDC(m_hWnd, m_hDC);
    }
    HDC Get() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
};

// A memory DC compatible with another; none is made when it is not wanted.
class MemoryDc {
public:
    explicit MemoryDc(HDC compatibleWith, bool wanted = true)
        : m_hDC(wanted ? CreateCompatibleDC(compatibleWith) : nullptr) {}
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() {
        if (m_hDC != nullptr) DeleteDC(m_hDC);
    }
    HDC Get() const { return m_hDC; }

private:
    HDC m_hDC;
};

class SavedDc {
public:
    explicit SavedDc(HDC hdc) : m_hDC(hdc), m_nSaved(SaveDC(hdc)) {}
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;
    ~SavedDc() {
        if (m_nSaved) RestoreDC(m_hDC, m_nSaved);
    }

private:
    HDC m_hDC;
    int m_nSaved;
};

// Selects the object when there is one; the previous object comes back at the end.
class SelectedObject {
public:
    SelectedObject(HDC hdc, HGDIOBJ object)
        : m_hDC(hdc), m_hOld(object ? SelectObject(hdc, object) : nullptr) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (m_hOld) SelectObject(m_hDC, m_hOld);
    }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};
