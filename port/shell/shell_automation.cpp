// The shell's automation object, as far as the client uses it.
#include <port/automation.h>
#include <port/errors.h>

#include "user/show_desktop.h"

#include <atomic>
#include <new>

// The identifiers that QueryInterface and CoCreateInstance compare against.
const IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const CLSID CLSID_Shell = {
    0x13709620, 0xC279, 0x11CE, {0xA4, 0x9E, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const IID IID_IShellDispatch4 = {
    0xEFD84B2D, 0x4BCF, 0x4298, {0xBE, 0x25, 0xEB, 0x54, 0x2A, 0x59, 0xFB, 0xDA}};

namespace {

class ShellAutomation final : public IShellDispatch4 {
public:
    // Hands out the same object for IUnknown and IShellDispatch4 and counts the new reference; any
    // other interface gives E_NOINTERFACE and a null pointer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IShellDispatch4)) {
            *object = static_cast<IShellDispatch4*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    // Deletes the object when the last reference goes; the destructor is private, so this is the
    // only way to destroy it.
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --m_references;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE ToggleDesktop() override {
        port::user::ToggleShowDesktop();
        return S_OK;
    }

private:
    ~ShellAutomation() = default;
    std::atomic<ULONG> m_references{0};
};

}  // namespace

HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD, REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!IsEqualGUID(classId, CLSID_Shell)) return REGDB_E_CLASSNOTREG;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    auto* shell = new (std::nothrow) ShellAutomation;
    if (shell == nullptr) return E_OUTOFMEMORY;
    // Holding a reference across QueryInterface keeps the object alive: if the interface is
    // refused, the Release below brings the count from 1 to 0 and deletes it, and on success the
    // caller is left with the one reference QueryInterface added.
    shell->AddRef();
    const HRESULT result = shell->QueryInterface(iid, object);
    shell->Release();
    return result;
}
