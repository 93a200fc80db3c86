// Drawing colours as a device asks for them: a drawing colour (24-bit
// 0xRRGGBB) becomes the rendition colour (host value and palette index) of the
// colour system in the device's working renderer options.
//   1 RGB      the host value of the colour (byte 0 blue, 1 green, 2 red,
//              alpha 255); index 0.
//   0 indexed  the nearest entry of the options' palette by squared RGB
//              distance (the first of equally near entries): its index and its
//              host value. With an empty palette: index 0 and the RGB value.
//   2 bitonal  paper or ink. The colour of the palette's background entry 0
//              stays the background (index 0 and that entry); any other colour
//              becomes ink: black (0xFF000000), or white (0xFFFFFFFF) when the
//              background itself is black, so that ink always differs from the
//              paper; its index is the nearest palette entry. An empty palette
//              counts as a white background.
// Any other colour system is treated as RGB (the device reports the invalid
// system when it paints).
// Only the three colour bytes are compared. Results are cached per colour
// until the colour system or the palette changes; the last colour asked for
// is answered without a look into the cache, as images repeat their pixels.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "vexel/palette.h"
#include "vexel/renderer.h"
#include "vexel/rendition.h"

class VEXEL_API VT_Render_Color_Map {
public:
    VT_Rendition::Color map(const VT_Renderer_Options& options, uint32_t rgb);

private:
    VT_Rendition::Color map_uncached(uint32_t rgb) const;
    int32_t nearest_index(uint32_t rgb) const;

    int m_color_system = -1;
    VT_Palette m_palette;  // shares the block of the palette the cache was made for
    uint32_t m_palette_stamp = 0;
    std::vector<uint32_t> m_entries;  // the palette's entries
    std::unordered_map<uint32_t, VT_Rendition::Color> m_cache;
    bool m_has_last = false;
    uint32_t m_last_rgb = 0;
    VT_Rendition::Color m_last_color{};
};
