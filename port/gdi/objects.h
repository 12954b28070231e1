// The table of GDI objects. Every object a handle names (DCs, bitmaps, brushes,
// and the fonts, pens and regions other files add) derives from Object, so
// SelectObject, DeleteObject and the live-object count treat them alike.
#pragma once

#include <port/wintypes.h>

#include <cstddef>
#include <memory>

namespace port::gdi {

enum class ObjectKind { Dc, Bitmap, Brush, Pen, Font, Region, Count };

struct Object {
    explicit Object(ObjectKind k) : kind(k) {}
    virtual ~Object() = default;
    const ObjectKind kind;
    bool stock = false;  // stock objects outlive every DeleteObject
    int selections = 0;  // DCs that hold it; such an object cannot be deleted

    // GetObjectW: the size of the description, written into `buffer` when it is
    // not null and holds `size` bytes; 0 when the kind has no description.
    virtual int Describe(int size, void* buffer) { return 0; }
};

// Describe's common tail: copies a description of `size` bytes if it fits.
int CopyDescription(const void* description, int size, int available, void* buffer);

// Takes ownership; the handle stays unique for the life of the process.
HGDIOBJ AddObject(std::unique_ptr<Object> object);
Object* FindObject(HGDIOBJ handle);
// Deletes the object behind the handle; false if the handle names none.
bool RemoveObject(HGDIOBJ handle);
// Objects that exist and are not stock objects.
std::size_t CountLiveObjects();

// The object behind a handle when it is of type T (which names its kKind).
template <class T>
T* Find(HGDIOBJ handle) {
    Object* object = FindObject(handle);
    return object != nullptr && object->kind == T::kKind ? static_cast<T*>(object) : nullptr;
}

}  // namespace port::gdi
