#include "vexel/render_color.h"

VEXEL_NAMESPACE_BEGIN

namespace {

constexpr uint32_t color_bytes = 0x00FFFFFFu;
constexpr uint32_t opaque = 0xFF000000u;
constexpr uint32_t black = opaque;
constexpr uint32_t white = 0xFFFFFFFFu;

enum Color_System { indexed = 0, rgb_system = 1, bitonal = 2 };

int64_t distance(uint32_t a, uint32_t b) {
    int64_t sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int64_t d = int64_t((a >> shift) & 0xFF) - int64_t((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

}  // namespace

VT_Rendition::Color VT_Render_Color_Map::map(const VT_Renderer_Options& options, uint32_t rgb) {
    const VT_Palette& palette = options.palette();
    if (options.color_system() != m_color_system || !m_palette.shares_block_with(palette) ||
        palette.stamp() != m_palette_stamp) {
        m_cache.clear();
        m_color_system = options.color_system();
        m_palette = palette;
        m_palette_stamp = palette.stamp();
    }
    rgb &= color_bytes;
    const auto [entry, added] = m_cache.try_emplace(rgb);
    if (added) entry->second = map_uncached(rgb);
    return entry->second;
}

VT_Rendition::Color VT_Render_Color_Map::map_uncached(uint32_t rgb) const {
    switch (m_color_system) {
        case indexed: {
            if (m_palette.size() == 0) return {rgb | opaque, 0};
            const int32_t index = nearest_index(rgb);
            return {m_palette.entry(index), index};
        }
        case bitonal: {
            const uint32_t background = m_palette.size() > 0 ? m_palette.entry(0) : white;
            if (rgb == (background & color_bytes)) return {background, 0};
            const uint32_t ink = (background & color_bytes) == 0 ? white : black;
            return {ink, m_palette.size() > 0 ? nearest_index(ink) : 0};
        }
        default:
            return {rgb | opaque, 0};
    }
}

int32_t VT_Render_Color_Map::nearest_index(uint32_t rgb) const {
    int32_t best = 0;
    int64_t best_distance = distance(rgb, m_palette.entry(0));
    for (int32_t i = 1; i < m_palette.size() && best_distance > 0; ++i) {
        const int64_t d = distance(rgb, m_palette.entry(i));
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

VEXEL_NAMESPACE_END
