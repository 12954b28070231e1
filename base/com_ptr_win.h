// Ownership of COM objects and OLE automation values for the Windows browser host:
// every interface pointer, BSTR and VARIANT is released by its owner's destructor.
#pragma once

#include "base/platform.h"

#include <string>
#include <utility>

// Holds one reference to an interface.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference the caller already holds (a new object, an out parameter).
    explicit ComPtr(T* adopted) : m_p(adopted) {}
    ComPtr(const ComPtr& other) : m_p(other.m_p) {
        if (m_p) m_p->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~ComPtr() {
        if (m_p) m_p->Release();
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // The slot for an out parameter; whatever was held is released first.
    T** put() {
        *this = ComPtr();
        return &m_p;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }

    // The same object's interface U, empty when it has none.
    template <class U>
    ComPtr<U> As() const {
        ComPtr<U> other;
        if (m_p) m_p->QueryInterface(__uuidof(U), other.put_void());
        return other;
    }

private:
    T* m_p = nullptr;
};

// A VARIANT cleared (and whatever it owns freed) when it goes.
class ScopedVariant : public VARIANT {
public:
    ScopedVariant() { VariantInit(this); }
    // A BSTR holding `text`.
    explicit ScopedVariant(const std::wstring& text) : ScopedVariant() { SetText(text); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
    ~ScopedVariant() { VariantClear(this); }

    void SetText(const std::wstring& text) {
        VariantClear(this);
        vt = VT_BSTR;
        bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
};

// A BSTR freed when it goes.
class ScopedBstr {
public:
    explicit ScopedBstr(const wchar_t* text) : m_text(SysAllocString(text)) {}
    ScopedBstr(const ScopedBstr&) = delete;
    ScopedBstr& operator=(const ScopedBstr&) = delete;
    ~ScopedBstr() { SysFreeString(m_text); }
    BSTR get() const { return m_text; }

private:
    BSTR m_text;
};
