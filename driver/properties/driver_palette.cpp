/*
 * Builds the 256-entry logical palette for palette-based displays and keeps it in a module global
 * that driver_palette() hands out. The system's static colours are read into both ends of the
 * table, and the middle is filled from own_colors(): a 6x6x6 cube at 10-225 and twenty greys at
 * 226-245. The ranges meet exactly, since 10 + 216 = 226 and 226 + 20 = 246, so every entry from 0
 * to 255 is set once. After the first successful call, later calls change nothing.
 */
#include "properties/driver_palette.h"

#include <vector>

#include "vexel/color_cube.h"
#include "vexel/palette.h"

namespace {

constexpr int kPaletteSize = 256;
constexpr int kStaticLowCount = 10;      // entries 0-9 and
constexpr int kStaticHighFirst = 246;    // 246-255 are the system's
constexpr int kCubeLevels = 6;
constexpr int kCubeFirst = 10;
constexpr int kGreyFirst = 226;
// Each grey step is step * 255 / 19 in integer arithmetic: step 1 gives 13, and step 19 gives 255.
constexpr int kGreySteps = 20;

// Never deleted: the boxes of every later dialog draw with it.
CPalette* g_driver_palette = nullptr;

// The cube and the grey ramp as host colours (byte 0 blue, 1 green, 2 red).
VT_Palette own_colors() {
    VT_Palette colors;
    colors.set_size(kPaletteSize);
    colors.install(VT_Color_Cube(VT_Int_RGB{kCubeLevels, kCubeLevels, kCubeLevels}, 1.0f, kCubeFirst));
    for (int step = 0; step < kGreySteps; ++step) {
        const auto grey = static_cast<uint32_t>(step * 255 / (kGreySteps - 1));
        // The grey is stored as the same byte in blue, green and red, with the top byte set.
        colors.set_entry(kGreyFirst + step, 0xFF000000u | grey << 16 | grey << 8 | grey);
    }
    return colors;
}

}  // namespace

CPalette* driver_palette() { return g_driver_palette; }

void create_driver_palette(const CDC& display) {
    // The palette is only made on a 256-entry display and never replaced once it exists.
    if (g_driver_palette != nullptr || display.GetDeviceCaps(SIZEPALETTE) != kPaletteSize) return;

    // LOGPALETTE already holds one PALETTEENTRY, so room is added for the other 255.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + (kPaletteSize - 1) * sizeof(PALETTEENTRY));
    auto* const logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = kPaletteSize;
    PALETTEENTRY* const entries = logical->palPalEntry;
    GetSystemPaletteEntries(display.GetSafeHdc(), 0, kStaticLowCount, entries);
    GetSystemPaletteEntries(display.GetSafeHdc(), kStaticHighFirst, kPaletteSize - kStaticHighFirst,
                            entries + kStaticHighFirst);

    const VT_Palette colors = own_colors();
    // Only the non-static entries are overwritten, moving each host colour's byte 2 into red and
    // byte 0 into blue.
    for (int index = kStaticLowCount; index < kStaticHighFirst; ++index) {
        const uint32_t color = colors.entry(index);
        entries[index] = {static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8), static_cast<BYTE>(color),
                          PC_NOCOLLAPSE};
    }
    auto* const palette = new CPalette;
    // If creation fails, the global stays null, so a later call tries again.
    if (palette->CreatePalette(logical))
        g_driver_palette = palette;
    else
        delete palette;
}
