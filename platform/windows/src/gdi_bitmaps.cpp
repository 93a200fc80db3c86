// Bitmap objects loaded from a module's resources. A handle is checked
// against the objects made here before use.

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "module_registry.h"
#include "gdi_objects.h"
#include "module_resources.h"
#include "wingdi.h"

// Pixels holds width × height DWORDs copied from the resource, so the object no longer refers to
// the module's data.
struct HBITMAP__ {
    LONG width;
    LONG height;
    std::vector<DWORD> pixels;
};

namespace {

struct Bitmaps {
    std::mutex lock;
    std::map<HBITMAP, std::unique_ptr<HBITMAP__>> objects;
};

// Never destroyed: a module may still delete its bitmaps while the process exits.
Bitmaps& bitmaps() {
    static Bitmaps* const instance = new Bitmaps;
    return *instance;
}

// The caller must hold bitmaps().lock; an unknown handle gives null with ERROR_INVALID_HANDLE.
HBITMAP__* find(HGDIOBJ object) {
    const auto found = bitmaps().objects.find(static_cast<HBITMAP>(object));
    if (found == bitmaps().objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return found->second.get();
}

}  // namespace

// Only numeric resource ids are looked up: a string name, or a bitmap with a non-positive size or
// no pixels, fails with ERROR_RESOURCE_NAME_NOT_FOUND.
HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name) {
    auto object = std::make_unique<HBITMAP__>();
    {
        // The loader lock covers only the resource read and is released before the bitmaps lock is
        // taken, so the two are never held together.
        std::lock_guard lock(win32::loader_lock());
        const RESOURCE_TABLE* const table = win32::resource_table(module);
        if (table == nullptr) return nullptr;
        const BITMAP_RESOURCE* const bitmap =
            IS_INTRESOURCE(name) ? win32::find_bitmap(*table, LOWORD(reinterpret_cast<ULONG_PTR>(name))) : nullptr;
        if (bitmap == nullptr || bitmap->width <= 0 || bitmap->height <= 0 || bitmap->pixels == nullptr) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return nullptr;
        }
        object->width = bitmap->width;
        object->height = bitmap->height;
        // The size is widened before multiplying; a 3 × 2 bitmap copies 6 DWORDs.
        object->pixels.assign(bitmap->pixels,
                              bitmap->pixels + static_cast<std::size_t>(bitmap->width) * bitmap->height);
    }
    std::lock_guard lock(bitmaps().lock);
    const HBITMAP handle = object.get();
    bitmaps().objects.emplace(handle, std::move(object));
    return handle;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID data) {
    std::lock_guard lock(bitmaps().lock);
    const HBITMAP__* const bitmap = find(object);
    // Pixels are reported as 32 bits, so a bitmap 10 wide has 40 bytes per row; a buffer smaller
    // than BITMAP gives 0.
    if (bitmap == nullptr || data == nullptr || size < static_cast<int>(sizeof(BITMAP))) return 0;
    *static_cast<BITMAP*>(data) = {0, bitmap->width, bitmap->height, bitmap->width * 4, 1, 32, nullptr};
    return sizeof(BITMAP);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits) {
    std::lock_guard lock(bitmaps().lock);
    const HBITMAP__* const found = find(bitmap);
    if (found == nullptr || bits == nullptr || count <= 0) return 0;
    // A 3 × 2 bitmap holds 24 bytes: count 10 copies 10, count 100 copies 24.
    const std::size_t bytes = std::min(found->pixels.size() * sizeof(DWORD), static_cast<std::size_t>(count));
    std::memcpy(bits, found->pixels.data(), bytes);
    return static_cast<LONG>(bytes);
}

namespace win32 {

bool delete_bitmap(HGDIOBJ object) {
    std::lock_guard lock(bitmaps().lock);
    // True only when the handle named a bitmap, which DeleteObject relies on after trying brushes
    // and palettes.
    return bitmaps().objects.erase(static_cast<HBITMAP>(object)) == 1;
}

bool is_bitmap(HGDIOBJ object) {
    std::lock_guard lock(bitmaps().lock);
    return bitmaps().objects.contains(static_cast<HBITMAP>(object));
}

}  // namespace win32
