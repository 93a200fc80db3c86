// Drawing colours by colour system: the host value in RGB, the nearest
// palette entry when indexed, paper or ink when bitonal.
#include <gtest/gtest.h>

#include "test_device.h"
#include "vexel/render.h"
#include "vexel/render_color.h"

namespace {

// Entries are set at indices 0, 1, 2 and so on in the order given; an empty list leaves the
// palette as default-constructed.
VT_Palette palette_of(std::initializer_list<uint32_t> entries) {
    VT_Palette palette;
    int i = 0;
    for (const uint32_t e : entries) palette.set_entry(i++, e);
    return palette;
}

TEST(ColorMap, MapsByTheColourSystem) {
    const VT_Palette indexed = palette_of({0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0xFF0000FF});
    const VT_Palette white_paper = palette_of({0xFFFFFFFF, 0xFF000000});
    const VT_Palette black_paper = palette_of({0xFF000000, 0xFFFFFFFF});
    const VT_Palette tinted_paper = palette_of({0xFFF0E0D0, 0xFF000000});
    // system is the colour system set on the options (0 indexed, 1 RGB, 2 bitonal, as the case
    // names show); host is the expected rgb of the mapped colour and index the expected palette
    // index.
    struct Case {
        const char* name;
        int system;
        const VT_Palette* palette;
        uint32_t rgb;
        uint32_t host;
        int32_t index;
    };
    // Used where the system ignores the palette, and for the indexed case with no entries, which
    // falls back to the RGB value with index 0.
    const VT_Palette empty;
    // Every expected host value carries 0xFF in its top byte, whatever the input's top byte was;
    // system 5 is expected to behave like RGB.
    for (const Case& c : {
             // Indexed cases take the nearest entry: 0x10F010 goes to entry 4, and 0x0000FF
             // matches entries 3 and 5 equally and takes 3. Bitonal cases give index 0 (paper,
             // entry 0) only for an exact match to entry 0, so 0xFEFEFE on white paper becomes
             // ink, entry 1.
             Case{"rgb keeps the bytes", 1, &empty, 0x102030, 0xFF102030, 0},
             Case{"rgb drops the top byte", 1, &empty, 0x7F0000FF, 0xFF0000FF, 0},
             Case{"indexed exact", 0, &indexed, 0xFF0000, 0xFFFF0000, 2},
             Case{"indexed nearest", 0, &indexed, 0x10F010, 0xFF00FF00, 4},
             Case{"indexed first of equals", 0, &indexed, 0x0000FF, 0xFF0000FF, 3},
             Case{"indexed dark grey to black", 0, &indexed, 0x303030, 0xFF000000, 1},
             Case{"indexed empty palette", 0, &empty, 0x123456, 0xFF123456, 0},
             Case{"bitonal paper stays paper", 2, &white_paper, 0xFFFFFF, 0xFFFFFFFF, 0},
             Case{"bitonal colour is ink", 2, &white_paper, 0xFF0000, 0xFF000000, 1},
             Case{"bitonal near white is ink", 2, &white_paper, 0xFEFEFE, 0xFF000000, 1},
             Case{"bitonal tinted paper", 2, &tinted_paper, 0xF0E0D0, 0xFFF0E0D0, 0},
             Case{"bitonal white on tinted paper is ink", 2, &tinted_paper, 0xFFFFFF, 0xFF000000, 1},
             Case{"bitonal black paper keeps black", 2, &black_paper, 0x000000, 0xFF000000, 0},
             Case{"bitonal ink on black paper is white", 2, &black_paper, 0x00FF00, 0xFFFFFFFF, 1},
             Case{"unknown system as rgb", 5, &indexed, 0x0A0B0C, 0xFF0A0B0C, 0},
         }) {
        SCOPED_TRACE(c.name);
        VT_Renderer_Options options;
        options.set_color_system(c.system);
        options.set_palette(*c.palette);
        // A fresh map for each case, so no cached result from an earlier case can carry over.
        VT_Render_Color_Map map;
        const VT_Rendition::Color color = map.map(options, c.rgb);
        EXPECT_EQ(color.rgb, c.host);
        EXPECT_EQ(color.index, c.index);
    }
}

TEST(ColorMap, CacheFollowsPaletteAndSystemChanges) {
    VT_Renderer_Options options;
    options.set_color_system(0);
    options.set_palette(palette_of({0xFF000000, 0xFFFF0000}));
    VT_Render_Color_Map map;
    // 0xF00000 lies nearer entry 1 than entry 0.
    EXPECT_EQ(map.map(options, 0xF00000).index, 1);

    // The device replaces the palette: the red entry moves.
    options.set_palette(palette_of({0xFFFF0000, 0xFF000000}));
    // The map must notice the replaced palette instead of reusing its cached index 1.
    EXPECT_EQ(map.map(options, 0xF00000).index, 0);

    // The same palette changed in place.
    VT_Palette edited = options.palette();
    // Entry 2 now equals the requested colour exactly, so it must win over the near match at entry
    // 0.
    edited.set_entry(2, 0xFFF00000);
    options.set_palette(edited);
    EXPECT_EQ(map.map(options, 0xF00000).index, 2);

    // Switching to RGB must bypass any cached index and return the input with the top byte filled.
    options.set_color_system(1);
    EXPECT_EQ(map.map(options, 0xF00000).rgb, 0xFFF00000u);
}

// The renderer draws with the mapped colour of the device's working options.
TEST(ColorMap, RendererPaintsWithTheMappedColour) {
    Test_Device device(20, 20, 360, Test_Device::Triangles::forward);
    device.options().set_color_system(0);
    // Entries 2 and 3 are the nearest to the two colours set below, so the painted values show the
    // mapped colour, not the requested one.
    device.options().set_palette(palette_of({0xFFFFFFFF, 0xFF000000, 0xFF0000C0, 0xFFC00000}));
    VT_Renderer renderer(device, 360);
    renderer.set_color(0x0000F0);
    renderer.dot({2, 2, 0});
    renderer.set_color(0xE01010);
    const VT_DC_Point square[] = {{5, 5, 0}, {10, 5, 0}, {10, 10, 0}, {5, 10, 0}};
    const int32_t counts[] = {4};
    renderer.fill(square, counts, VT_Fill_Rule::even_odd);
    EXPECT_EQ(device.at(2, 2).color, 0xFF0000C0u);
    EXPECT_EQ(device.at(7, 7).color, 0xFFC00000u);
    // The rendition keeps the last colour mapped, entry 3 from the fill's colour.
    EXPECT_EQ(renderer.rendition().color().index, 3);
}

}  // namespace
