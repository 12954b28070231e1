// SelectObject, DeleteObject and GetObjectW: what every kind of object shares.
#include <port/gdi.h>

#include "gdi/dc.h"

using port::gdi::Dc;
using port::gdi::ObjectKind;

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    Dc* d = port::gdi::Find<Dc>(dc);
    port::gdi::Object* o = port::gdi::FindObject(object);
    if (d == nullptr || o == nullptr || o->kind == ObjectKind::Dc) return nullptr;
    if (o->kind == ObjectKind::Bitmap) {
        // A bitmap lives in at most one DC, and only a memory DC takes one.
        if (d->target != Dc::Target::Memory) return nullptr;
        if (o->selections > 0 && d->Slot(ObjectKind::Bitmap) != object) return nullptr;
    }
    HGDIOBJ& slot = d->Slot(o->kind);
    const HGDIOBJ previous = slot;
    if (previous == object) return previous;
    if (port::gdi::Object* old = port::gdi::FindObject(previous)) --old->selections;
    ++o->selections;
    slot = object;
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    port::gdi::Object* o = port::gdi::FindObject(object);
    if (o == nullptr || o->kind == ObjectKind::Dc) return FALSE;
    if (o->stock) return TRUE;
    // Deleting what a DC still holds would leave the DC drawing into freed
    // memory: refuse, so the object stays counted as alive.
    if (o->selections > 0) return FALSE;
    return port::gdi::RemoveObject(object) ? TRUE : FALSE;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    port::gdi::Object* o = port::gdi::FindObject(object);
    return o == nullptr ? 0 : o->Describe(size, buffer);
}
