// Device contexts and drawing into a window's surface.

#include "device_context.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

#include "dialog_font.h"
#include "window_presenter.h"

namespace win32 {

namespace {

// The surface a context draws into, sized to its window's client area on
// first use (white); null for the screen or a window that is gone.
win32ui::Surface* surface_of(HDC__& dc) {
    // A memory context owns its surface and draws there; any other context draws into its window's
    // surface.
    if (dc.own) return dc.own.get();
    Window* const window = dc.window == nullptr ? nullptr : find_window(dc.window);
    if (window == nullptr) return nullptr;
    win32ui::Surface& surface = window->state.surface;
    const int width = window->state.rect.right - window->state.rect.left;
    const int height = window->state.rect.bottom - window->state.rect.top;
    // A size change replaces the surface with a white one, so whatever was drawn before is lost. A
    // negative area gives an empty surface.
    if (surface.width != width || surface.height != height)
        surface = {width, height, std::vector<DWORD>(static_cast<std::size_t>(std::max(width * height, 0)), 0xFFFFFF)};
    return &surface;
}

// Reorders a COLORREF, whose low byte is red, into the surface's 0x00RRGGBB layout: RGB(1, 2, 3)
// becomes 0x010203.
DWORD to_pixel(COLORREF colour) {
    return (static_cast<DWORD>(GetRValue(colour)) << 16) | (static_cast<DWORD>(GetGValue(colour)) << 8) |
           GetBValue(colour);
}

COLORREF entry_colour(const PALETTEENTRY& entry) { return RGB(entry.peRed, entry.peGreen, entry.peBlue); }

// The colour a context draws for a COLORREF (see wingdi.h).
COLORREF resolve(const HDC__& dc, COLORREF colour) {
    // The high byte selects the kind of colour: 0x01 is a palette index, 0x02 is a
    // palette-relative RGB, and anything else is plain RGB.
    const DWORD kind = colour >> 24;
    const HPALETTE__* const palette = find_palette(dc.palette);
    if (kind == 0x01) {
        const DWORD index = colour & 0xFFFF;
        // An index past the selected palette's entries, or no palette at all, gives black (0).
        return palette != nullptr && index < palette->entries.size() ? entry_colour(palette->entries[index]) : 0;
    }
    const COLORREF plain = colour & 0xFFFFFF;
    // A palette-relative colour snaps to the nearest palette entry only on a palette display;
    // otherwise its RGB is used as it stands.
    if (kind != 0x02 || palette == nullptr || !palette_display()) return plain;
    const auto distance = [&](const PALETTEENTRY& entry) {
        const int r = entry.peRed - GetRValue(plain), g = entry.peGreen - GetGValue(plain),
                  b = entry.peBlue - GetBValue(plain);
        return r * r + g * g + b * b;
    };
    // "Nearest" means the smallest squared distance in RGB, and on a tie the earliest entry wins.
    return entry_colour(*std::ranges::min_element(palette->entries, {}, distance));
}

// Calls `draw(surface, clipped rect)` for a rectangle within the surface.
template <typename Draw>
bool on_surface(HDC dc_handle, const RECT* rect, Draw draw) {
    // The window lock is held for the whole draw and the present that follows it.
    std::lock_guard lock(window_lock());
    HDC__* const dc = find_dc(dc_handle);
    if (dc == nullptr || rect == nullptr) return false;
    win32ui::Surface* const surface = surface_of(*dc);
    // Drawing with no surface, for the screen or a window that is gone, does nothing but still
    // reports success.
    if (surface == nullptr) return true;
    // The rectangle is clipped to the surface. One lying wholly outside becomes empty or inverted,
    // and the draw loops then skip it.
    const RECT clipped{std::max<LONG>(rect->left, 0), std::max<LONG>(rect->top, 0),
                       std::min(rect->right, static_cast<LONG>(surface->width)),
                       std::min(rect->bottom, static_cast<LONG>(surface->height))};
    draw(*dc, *surface, clipped);
    // Memory contexts are never presented; a window context presents after each draw.
    if (!dc->own)
        if (Window* const window = find_window(dc->window))
            win32ui::detail::present(*window, win32ui::detail::Change::pixels);
    return true;
}

DWORD& at(win32ui::Surface& surface, LONG x, LONG y) {
    return surface.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.width) +
                          static_cast<std::size_t>(x)];
}

void fill(win32ui::Surface& surface, const RECT& area, DWORD pixel) {
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) at(surface, x, y) = pixel;
}

bool inside(const RECT& area, LONG x, LONG y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// Mixes each of the three colour bytes linearly. Coverage 0 keeps `under` and 255 gives `over`:
// under 0x00, over 0xFF and coverage 128 give (0 * 127 + 255 * 128) / 255 = 0x80.
DWORD blend(DWORD under, DWORD over, int coverage) {
    DWORD mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((under >> shift) & 0xFF), b = static_cast<int>((over >> shift) & 0xFF);
        mixed |= static_cast<DWORD>((a * (255 - coverage) + b * coverage) / 255) << shift;
    }
    return mixed;
}

}  // namespace

DeviceContext::DeviceContext(HWND window) {
    const Window* const found = find_window(window);
    // A window that is not found gets font size 0.
    m_handle = make_dc(window, found == nullptr ? 0 : found->state.font_size, false);
}

DeviceContext::~DeviceContext() { delete_dc(m_handle); }

}  // namespace win32

namespace win32ui {

COLORREF Surface::pixel(int x, int y) const {
    // Outside the surface the function returns CLR_INVALID instead of reading past the pixels.
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    const DWORD value = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)];
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

}  // namespace win32ui

HDC GetDC(HWND window) {
    std::lock_guard lock(win32::window_lock());
    // A null window gets a screen context with font size 8. It has no surface, so drawing with it
    // does nothing.
    if (window == nullptr) return win32::make_dc(nullptr, 8, false);
    const win32::Window* const found = win32::find_window(window);
    return found == nullptr ? nullptr : win32::make_dc(window, found->state.font_size, false);
}

int ReleaseDC(HWND, HDC dc) {
    std::lock_guard lock(win32::window_lock());
    const HDC__* const found = win32::find_dc(dc);
    // Only window contexts are released here. For memory contexts this returns 0; they must go
    // through DeleteDC.
    return found != nullptr && !found->own && win32::delete_dc(dc) ? 1 : 0;
}

HDC CreateCompatibleDC(HDC dc) {
    std::lock_guard lock(win32::window_lock());
    const HDC__* const found = dc == nullptr ? nullptr : win32::find_dc(dc);
    // A source context that is given but not found fails. A null one means the screen, and the new
    // context gets font size 8.
    if (dc != nullptr && found == nullptr) return nullptr;
    return win32::make_dc(nullptr, found == nullptr ? 8 : found->font_size, true);
}

BOOL DeleteDC(HDC dc) {
    std::lock_guard lock(win32::window_lock());
    const HDC__* const found = win32::find_dc(dc);
    return found != nullptr && found->own && win32::delete_dc(dc);
}

int GetDeviceCaps(HDC dc, int index) {
    std::lock_guard lock(win32::window_lock());
    if (win32::find_dc(dc) == nullptr) return 0;
    const bool palette = win32::palette_display();
    switch (index) {
        // A palette display reports 8 bits per pixel and a 256-entry palette with 20 reserved
        // entries; otherwise it reports 32 bits and no palette.
        case BITSPIXEL: return palette ? 8 : 32;
        case RASTERCAPS: return palette ? RC_PALETTE : 0;
        case SIZEPALETTE: return palette ? 256 : 0;
        case NUMRESERVED: return palette ? 20 : 0;
        default: return 0;
    }
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
    std::lock_guard lock(win32::window_lock());
    HDC__* const found = win32::find_dc(dc);
    if (found == nullptr || (palette != nullptr && win32::find_palette(palette) == nullptr)) return nullptr;
    const HPALETTE former = found->palette;
    found->palette = palette;
    return former;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    std::lock_guard lock(win32::window_lock());
    const HDC__* const found = win32::find_dc(dc);
    // Palettes are the only objects a context keeps selected here.
    return found != nullptr && type == OBJ_PAL ? found->palette : nullptr;
}

UINT RealizePalette(HDC dc) {
    std::lock_guard lock(win32::window_lock());
    const HDC__* const found = win32::find_dc(dc);
    const HPALETTE__* const palette = found == nullptr ? nullptr : win32::find_palette(found->palette);
    if (palette == nullptr || !win32::palette_display()) return 0;
    return static_cast<UINT>(palette->entries.size());
}

UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries) {
    std::lock_guard lock(win32::window_lock());
    if (win32::find_dc(dc) == nullptr || !win32::palette_display()) return 0;
    // Null entries asks only for the size of the system palette.
    if (entries == nullptr) return 256;
    UINT copied = 0;
    // Copies from `start` up to index 255, at most `count` entries. An index without a static
    // colour comes back black with zero flags.
    for (UINT index = start; index < 256 && copied < count; ++index, ++copied) {
        const PALETTEENTRY* const fixed = win32::static_colour(index);
        entries[copied] = fixed != nullptr ? *fixed : PALETTEENTRY{0, 0, 0, 0};
    }
    return copied;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    std::lock_guard lock(win32::window_lock());
    HDC__* const found = win32::find_dc(dc);
    if (found == nullptr) return CLR_INVALID;
    // Returns the previous colour. Colours are resolved against the palette only when drawing.
    return std::exchange(found->text, colour);
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    std::lock_guard lock(win32::window_lock());
    HDC__* const found = win32::find_dc(dc);
    if (found == nullptr) return CLR_INVALID;
    return std::exchange(found->back, colour);
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int*) {
    // Without ETO_OPAQUE or ETO_CLIPPED the rectangle is ignored, and this very large one is
    // clipped down to the whole surface.
    const RECT whole{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    const RECT* const area = rect != nullptr && (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0 ? rect : &whole;
    return win32::on_surface(dc, area, [&](HDC__& context, win32ui::Surface& surface, const RECT& clip) {
        if ((options & ETO_OPAQUE) != 0) win32::fill(surface, clip, win32::to_pixel(win32::resolve(context, context.back)));
        if (text == nullptr) return;
        // With ETO_CLIPPED, glyph pixels stay inside the rectangle; otherwise only the surface's
        // edges bound them.
        const RECT bounds = (options & ETO_CLIPPED) != 0 ? clip : RECT{0, 0, surface.width, surface.height};
        const DWORD ink = win32::to_pixel(win32::resolve(context, context.text));
        // Each covered pixel is blended with the text colour by its coverage, so glyphs are
        // smoothed over whatever lies under them. No background is painted behind the text unless
        // ETO_OPAQUE filled it.
        win32::render_text(context.font_size, x, y, std::wstring_view(text, count), [&](int px, int py, int coverage) {
            if (win32::inside(bounds, px, py)) {
                DWORD& pixel = win32::at(surface, px, py);
                pixel = win32::blend(pixel, ink, coverage);
            }
        });
    });
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size) {
    int font_size = 0;
    {
        std::lock_guard lock(win32::window_lock());
        const HDC__* const found = win32::find_dc(dc);
        // A null text with a count of zero measures as empty, while a negative count fails.
        if (found == nullptr || size == nullptr || (text == nullptr && count > 0) || count < 0) return FALSE;
        font_size = found->font_size;
    }
    // The text is measured after the lock is released, using only the font size copied under it.
    const std::optional<win32::FontMetrics> metrics = win32::dialog_font_metrics(font_size);
    size->cx = win32::text_width(font_size, std::wstring_view(text == nullptr ? L"" : text, static_cast<std::size_t>(count)));
    // The height is the font's line height, or 0 when the font has no metrics.
    size->cy = metrics ? metrics->height : 0;
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    return win32::on_surface(dc, rect, [&](HDC__& context, win32ui::Surface& surface, const RECT& clip) {
        // An unknown brush paints nothing, but the call still succeeds.
        if (const HBRUSH__* const found = win32::find_brush(brush))
            win32::fill(surface, clip, win32::to_pixel(win32::resolve(context, found->colour)));
    });
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    return win32::on_surface(dc, rect, [&](HDC__& context, win32ui::Surface& surface, const RECT& clip) {
        const HBRUSH__* const found = win32::find_brush(brush);
        if (found == nullptr) return;
        const DWORD pixel = win32::to_pixel(win32::resolve(context, found->colour));
        // Pixels are tested against the unclipped rectangle's edges, so any edge lying outside the
        // surface is simply not drawn.
        for (LONG y = clip.top; y < clip.bottom; ++y)
            for (LONG x = clip.left; x < clip.right; ++x)
                if (x == rect->left || x == rect->right - 1 || y == rect->top || y == rect->bottom - 1)
                    win32::at(surface, x, y) = pixel;
    });
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    return win32::on_surface(dc, rect, [&](HDC__&, win32ui::Surface& surface, const RECT& clip) {
        // Every other pixel of the border, inverted.
        for (LONG y = clip.top; y < clip.bottom; ++y)
            for (LONG x = clip.left; x < clip.right; ++x) {
                const bool border = x == rect->left || x == rect->right - 1 || y == rect->top || y == rect->bottom - 1;
                // XOR restores a pixel when applied twice, so a second call on the same rectangle
                // erases the first. The (x + y) parity keeps the dotted pattern fixed to the
                // surface.
                if (border && (x + y) % 2 == 0) win32::at(surface, x, y) ^= 0xFFFFFF;
            }
    });
}

COLORREF GetPixel(HDC dc, int x, int y) {
    std::lock_guard lock(win32::window_lock());
    HDC__* const found = win32::find_dc(dc);
    // A screen context or a window that is gone gives CLR_INVALID. Reading a window's pixels may
    // first resize its surface and turn it white through surface_of.
    const win32ui::Surface* const surface = found == nullptr ? nullptr : win32::surface_of(*found);
    return surface == nullptr ? CLR_INVALID : surface->pixel(x, y);
}
