// COM objects the client creates by class id. Only one exists here: the shell's
// automation object, whose one used method shows or restores the desktop.
#pragma once

#include <port/wintypes.h>

#include <cstring>

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10
#define CLSCTX_ALL \
    (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

#define REGDB_E_CLASSNOTREG (static_cast<HRESULT>(0x80040154u))
#define CLASS_E_NOAGGREGATION (static_cast<HRESULT>(0x80040110u))

inline bool IsEqualGUID(REFGUID a, REFGUID b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    ~IUnknown() = default;
};

struct IShellDispatch4 : IUnknown {
    // Minimises every shown window, or brings them back when the desktop is shown.
    virtual HRESULT STDMETHODCALLTYPE ToggleDesktop() = 0;

protected:
    ~IShellDispatch4() = default;
};

extern const IID IID_IUnknown;
extern const CLSID CLSID_Shell;
extern const IID IID_IShellDispatch4;

HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID iid,
                         void** object);
