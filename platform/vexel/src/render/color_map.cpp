/*
 * Maps 24-bit colours to the colour and palette index that the current colour system needs,
 * caching the results per palette. map drops its cache whenever the colour system, the palette
 * block or the palette's stamp changes. It also copies the palette into m_entries for the
 * nearest-entry search. A lookup tries a one-colour memo first, then a hash cache, and only then
 * map_uncached.
 */
#include "vexel/render_color.h"

#include <algorithm>

namespace {

constexpr uint32_t color_bytes = 0x00FFFFFFu;
constexpr uint32_t opaque = 0xFF000000u;
constexpr uint32_t black = opaque;
constexpr uint32_t white = 0xFFFFFFFFu;

enum Color_System { indexed = 0, rgb_system = 1, bitonal = 2 };

// Squared distance of the colour bytes; at most 3 x 255 x 255.
int32_t distance(uint32_t a, uint32_t b) {
    int32_t sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t d = int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF);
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
        m_has_last = false;
        m_color_system = options.color_system();
        m_palette = palette;
        m_palette_stamp = palette.stamp();
        // A negative palette size is clamped to zero, which leaves no entries.
        m_entries.resize(static_cast<std::size_t>(std::max(palette.size(), 0)));
        for (std::size_t i = 0; i < m_entries.size(); ++i) m_entries[i] = palette.entry(static_cast<int>(i));
    }
    // The top byte is cleared first, so colours that differ only in that byte share one cache
    // entry and one memo.
    rgb &= color_bytes;
    if (m_has_last && rgb == m_last_rgb) return m_last_color;
    const auto [entry, added] = m_cache.try_emplace(rgb);
    if (added) entry->second = map_uncached(rgb);
    m_has_last = true;
    m_last_rgb = rgb;
    m_last_color = entry->second;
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
            // nearest_index is reached only when the palette is non-empty, because it reads
            // m_entries[0].
            const uint32_t background = m_palette.size() > 0 ? m_palette.entry(0) : white;
            if (rgb == (background & color_bytes)) return {background, 0};
            // The ink contrasts with the background: a black background gets white ink and any
            // other background gets black. With a white background, every other colour maps to
            // black.
            const uint32_t ink = (background & color_bytes) == 0 ? white : black;
            return {ink, m_palette.size() > 0 ? nearest_index(ink) : 0};
        }
        default:
            return {rgb | opaque, 0};
    }
}

// Compares squared distances over the low 24 bits and stops at an exact match. Ties keep the lower
// index, since only a strictly smaller distance replaces best. Example: 0x000010 against white and
// black gives 187171 and 256, so index 1 wins.
int32_t VT_Render_Color_Map::nearest_index(uint32_t rgb) const {
    int32_t best = 0;
    int32_t best_distance = distance(rgb, m_entries[0]);
    for (std::size_t i = 1; i < m_entries.size() && best_distance > 0; ++i) {
        const int32_t d = distance(rgb, m_entries[i]);
        if (d < best_distance) {
            best = static_cast<int32_t>(i);
            best_distance = d;
        }
    }
    return best;
}
