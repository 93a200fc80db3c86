/*
 * Keeps brushes, palettes and device contexts in maps owned by one process-wide Objects, each
 * keyed by the object's own address, so a handle is valid exactly while its map holds it. The
 * entry points below take the window lock before reaching the maps. DeleteObject and GetObjectType
 * try brushes and palettes (and device contexts for the type) first and hand anything else to the
 * bitmap functions.
 */
#include "gdi_objects.h"

#include <algorithm>
#include <map>

#include "window_tree.h"

namespace win32 {

namespace {

struct Objects {
    std::map<HBRUSH, std::unique_ptr<HBRUSH__>> brushes;
    std::map<HPALETTE, std::unique_ptr<HPALETTE__>> palettes;
    std::map<HDC, std::unique_ptr<HDC__>> dcs;
    bool palette_display = false;
};

// Never destroyed: a module may still delete its objects while the process exits.
Objects& objects() {
    static Objects* const instance = new Objects;
    return *instance;
}

// Null for an unknown handle; the pointer is owned by the map, whose key is the object's own
// address, and dies when its entry is erased.
template <typename Map>
auto* find_in(Map& map, HGDIOBJ handle) {
    const auto found = map.find(static_cast<typename Map::key_type>(handle));
    return found == map.end() ? nullptr : found->second.get();
}

template <typename Object, typename Map>
auto add(Map& map, std::unique_ptr<Object> object) {
    const auto handle = static_cast<typename Map::key_type>(object.get());
    map.emplace(handle, std::move(object));
    return handle;
}

constexpr PALETTEENTRY static_colours[20] = {
    {0x00, 0x00, 0x00, 0}, {0x80, 0x00, 0x00, 0}, {0x00, 0x80, 0x00, 0}, {0x80, 0x80, 0x00, 0},
    {0x00, 0x00, 0x80, 0}, {0x80, 0x00, 0x80, 0}, {0x00, 0x80, 0x80, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0xC0, 0xDC, 0xC0, 0}, {0xA6, 0xCA, 0xF0, 0}, {0xFF, 0xFB, 0xF0, 0}, {0xA0, 0xA0, 0xA4, 0},
    {0x80, 0x80, 0x80, 0}, {0xFF, 0x00, 0x00, 0}, {0x00, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0x00, 0},
    {0x00, 0x00, 0xFF, 0}, {0xFF, 0x00, 0xFF, 0}, {0x00, 0xFF, 0xFF, 0}, {0xFF, 0xFF, 0xFF, 0},
};

}  // namespace

// These take no lock; callers hold the window lock, as the entry points below do.
HBRUSH__* find_brush(HGDIOBJ handle) { return find_in(objects().brushes, handle); }
HPALETTE__* find_palette(HGDIOBJ handle) { return find_in(objects().palettes, handle); }
HDC__* find_dc(HDC handle) { return find_in(objects().dcs, handle); }

// A memory context draws into its own 1 × 1 surface of one pixel 0xFFFFFF; any other leaves own
// empty, which GetObjectType reads as a plain context.
HDC make_dc(HWND window, int font_size, bool memory) {
    auto dc = std::make_unique<HDC__>();
    dc->window = window;
    dc->font_size = font_size;
    if (memory) dc->own = std::make_unique<win32ui::Surface>(win32ui::Surface{1, 1, {0xFFFFFF}});
    return add(objects().dcs, std::move(dc));
}

bool delete_dc(HDC handle) { return objects().dcs.erase(handle) == 1; }

bool palette_display() { return objects().palette_display; }

// Indexes 0–9 map to entries 0–9 and 246–255 to entries 10–19, so index 250 gives entry 14; the
// indexes between, and any above 255, have no static colour and give null.
const PALETTEENTRY* static_colour(UINT index) {
    if (index < 10) return &static_colours[index];
    if (index >= 246 && index < 256) return &static_colours[index - 236];
    return nullptr;
}

}  // namespace win32

namespace win32ui {

void set_palette_display(bool palette_based) {
    std::lock_guard lock(win32::window_lock());
    win32::objects().palette_display = palette_based;
}

}  // namespace win32ui

DWORD GetSysColor(int index) {
    switch (index) {
        case COLOR_WINDOW: return RGB(0xFF, 0xFF, 0xFF);
        case COLOR_HIGHLIGHT: return RGB(0x00, 0x00, 0x80);
        case COLOR_HIGHLIGHTTEXT: return RGB(0xFF, 0xFF, 0xFF);
        case COLOR_BTNFACE: return RGB(0xC0, 0xC0, 0xC0);
        case COLOR_GRAYTEXT: return RGB(0x80, 0x80, 0x80);
        default: return RGB(0, 0, 0);  // window text, button text and the rest
    }
}

// Both stock brushes are made once, on the first call, under the window lock, and marked stock so
// DeleteObject keeps them; any other index returns null.
HGDIOBJ GetStockObject(int object) {
    std::lock_guard lock(win32::window_lock());
    static const HBRUSH white = win32::add(win32::objects().brushes,
                                           std::make_unique<HBRUSH__>(HBRUSH__{RGB(0xFF, 0xFF, 0xFF), true}));
    static const HBRUSH black =
        win32::add(win32::objects().brushes, std::make_unique<HBRUSH__>(HBRUSH__{RGB(0, 0, 0), true}));
    switch (object) {
        case WHITE_BRUSH: return white;
        case BLACK_BRUSH: return black;
        default: return nullptr;
    }
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    std::lock_guard lock(win32::window_lock());
    return win32::add(win32::objects().brushes, std::make_unique<HBRUSH__>(HBRUSH__{colour, false}));
}

// Rejects a null palette, any version but 0x300, or zero entries; the entries are copied before
// the lock is taken.
HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (palette == nullptr || palette->palVersion != 0x300 || palette->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_unique<HPALETTE__>();
    object->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    std::lock_guard lock(win32::window_lock());
    return win32::add(win32::objects().palettes, std::move(object));
}

// With null entries returns the palette's size; otherwise copies from start up to the end, so 16
// entries with start 10 and count 20 copy 6 and return 6, and a start at or past the end gives 0.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
    std::lock_guard lock(win32::window_lock());
    const HPALETTE__* const found = win32::find_palette(palette);
    if (found == nullptr) return 0;
    if (entries == nullptr) return static_cast<UINT>(found->entries.size());
    if (start >= found->entries.size()) return 0;
    const UINT copied = std::min<UINT>(count, static_cast<UINT>(found->entries.size()) - start);
    std::copy_n(found->entries.begin() + start, copied, entries);
    return copied;
}

// Tries brushes, then palettes, then bitmaps; a stock brush reports success but stays, and a
// device context gives FALSE. The window lock is released before delete_bitmap takes the bitmaps
// lock.
BOOL DeleteObject(HGDIOBJ object) {
    {
        std::lock_guard lock(win32::window_lock());
        const HBRUSH__* const brush = win32::find_brush(object);
        if (brush != nullptr) return brush->stock ? TRUE : win32::objects().brushes.erase(static_cast<HBRUSH>(object));
        if (win32::objects().palettes.erase(static_cast<HPALETTE>(object)) == 1) return TRUE;
    }
    return win32::delete_bitmap(object);
}

// A device context with its own surface is a memory context; an unknown handle gives 0, and
// is_bitmap takes the bitmaps lock inside the window lock.
DWORD GetObjectType(HGDIOBJ object) {
    std::lock_guard lock(win32::window_lock());
    if (win32::find_brush(object) != nullptr) return OBJ_BRUSH;
    if (win32::find_palette(object) != nullptr) return OBJ_PAL;
    if (const HDC__* dc = win32::find_dc(static_cast<HDC>(object))) return dc->own ? OBJ_MEMDC : OBJ_DC;
    return win32::is_bitmap(object) ? OBJ_BITMAP : 0;
}
