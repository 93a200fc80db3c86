/*
 * Reads host image pixels and turns them into device strips. A sampler gives 0xAARRGGBB rows
 * either straight from memory or through a fill callback. Row_Cache sits in front of the callback:
 * it fetches rows in 16-row blocks and drops the least recently used block once its capacity is
 * reached. attach wires the strip server into a row source, and each acquire runs serve, which
 * sizes the buffer, builds the optional clip region and fills every strip row through fill_row.
 * fill_row first maps each device pixel through Placement_Map and classify into a Sample, then
 * packs the samples in the requested pixel kind. The strip stays in m_strip until release resets
 * it.
 */
#include "image_sampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "plotcfg/smart_pointer.h"

VT_Image_Sampler::VT_Image_Sampler(int32_t width, int32_t height, VT_Image_Row_Filler fill, VT_Image_Rows kind)
    : m_width(width), m_height(height), m_fill(std::move(fill)), m_kind(kind) {}

VT_Image_Sampler::VT_Image_Sampler(int32_t width, int32_t height, std::vector<uint32_t> pixels, VT_Image_Rows kind)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)), m_kind(kind) {}

bool VT_Image_Sampler::read_rows(int32_t first_row, int32_t count, uint32_t* out) const {
    // first_row is known to be non-negative here, so height - first_row cannot overflow; height 10
    // and first_row 8 allow at most 2 rows.
    if (first_row < 0 || count < 0 || count > m_height - first_row) return false;
    if (!m_pixels.empty()) {
        // Rows are stored top first, width apart, so row r starts at r * width; both factors are
        // widened to size_t before multiplying.
        const auto* from = m_pixels.data() + static_cast<std::size_t>(first_row) * static_cast<std::size_t>(m_width);
        std::copy_n(from, static_cast<std::size_t>(count) * static_cast<std::size_t>(m_width), out);
        return true;
    }
    // With no pixels in memory the callback is the only source; an empty filler counts as failure.
    return m_fill && m_fill(first_row, count, out);
}

namespace render {

// Capacity is the number of 16-row blocks that fit the 8 MiB budget, and never less than 2. For
// width 1000 a block takes 64000 bytes, giving 8388608 / 64001 = 131 blocks. The +1 keeps a zero
// width from dividing by zero.
Row_Cache::Row_Cache(const VT_Image_Sampler& sampler)
    : m_sampler(sampler),
      m_capacity(std::max<std::size_t>(
          2, budget_bytes / (static_cast<std::size_t>(sampler.width()) * block_rows * sizeof(uint32_t) + 1))) {}

const uint32_t* Row_Cache::row(int32_t row) {
    const auto width = static_cast<std::size_t>(m_sampler.width());
    // Images held in memory skip the cache and address the row directly.
    if (const uint32_t* pixels = m_sampler.pixels()) return pixels + static_cast<std::size_t>(row) * width;
    // Row 37 falls in block 2, which holds rows 32 to 47.
    const int32_t block = row / block_rows;
    auto found = m_blocks.find(block);
    if (found == m_blocks.end()) {
        const int32_t first = block * block_rows;
        // The last block may be short: for a 40-row image, block 2 holds only rows 32 to 39.
        const int32_t count = std::min(block_rows, m_sampler.height() - first);
        std::vector<uint32_t> rows(static_cast<std::size_t>(count) * width);
        // The rows are read before anything is evicted, so a failed read leaves the cache
        // unchanged.
        if (!m_sampler.read_rows(first, count, rows.data())) return nullptr;
        // The back of m_order is the least recently used block; the map and the list always hold
        // the same block numbers.
        if (m_blocks.size() >= m_capacity) {
            m_blocks.erase(m_order.back());
            m_order.pop_back();
        }
        m_order.push_front(block);
        // The entry stores its list position, so a later hit can move it to the front in constant
        // time.
        found = m_blocks.emplace(block, std::make_pair(std::move(rows), m_order.begin())).first;
    } else {
        // splice relinks the existing node, so the iterator stored in the map stays valid.
        m_order.splice(m_order.begin(), m_order, found->second.second);
    }
    return found->second.first.data() + static_cast<std::size_t>(row - block * block_rows) * width;
}

bool is_dark(uint32_t rgb) {
    const uint32_t red = rgb >> 16 & 0xFFu, green = rgb >> 8 & 0xFFu, blue = rgb & 0xFFu;
    // Integer weighted gray: pure red gives 7650 / 100 = 76 and counts as dark; pure green gives
    // 150 and does not.
    return (30 * red + 59 * green + 11 * blue) / 100 < 128;
}

Sample classify(VT_Image_Rows kind, uint32_t argb) {
    const uint32_t rgb = argb & 0xFFFFFFu;
    switch (kind) {
    case VT_Image_Rows::opaque: return {Sample::color, rgb};
    case VT_Image_Rows::transparent: return argb >> 24 == 0 ? Sample{} : Sample{Sample::color, rgb};
    // A bitonal pixel is ink only when its alpha is nonzero and its colour is dark; every other
    // bitonal pixel shows nothing.
    case VT_Image_Rows::bitonal: return argb >> 24 != 0 && is_dark(rgb) ? Sample{Sample::ink, 0} : Sample{};
    }
    // Reached only for kind values outside the three listed cases.
    return {};
}

bool Placement_Map::pixel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t& column,
                          int32_t& row) const {
    // Sampling happens at the pixel centre: device pixel (3, 4) is taken at (3.5, 4.5).
    const double cx = x + 0.5, cy = y + 0.5;
    double u = m[0] * cx + m[1] * cy + m[2];
    double v = m[3] * cx + m[4] * cy + m[5];
    const double w = m[6] * cx + m[7] * cy + m[8];
    // An affine matrix leaves w at exactly 1 and skips the division; a w of 0 has no finite image
    // point and counts as outside.
    if (w != 1.0) {
        if (w == 0.0) return false;
        u /= w;
        v /= w;
    }
    // Compared as doubles first, so that far-off points never overflow.
    if (!(u >= 0.0 && u < width && v >= 0.0 && v < height)) return false;
    // u and v are non-negative here, so truncation equals floor: u = 2.7 gives column 2.
    column = static_cast<int32_t>(u);
    row = static_cast<int32_t>(v);
    return true;
}

}  // namespace render

namespace {

using render::Sample;

// Status of a strip that could not be produced; a finished strip carries 0.
constexpr int32_t kStripError = 1;

// Bytes of one strip row of `width` pixels in the request's pixel kind.
std::size_t row_bytes_of(const VT_Strip_Request& request, int32_t width) {
    const auto w = static_cast<std::size_t>(width);
    switch (request.pixel_kind) {
    case VT_STRIP_RGBA: return 4 * w;
    // One-bit rows are padded to whole 32-bit words (width 33 gives 8 bytes); the byte-per-pixel
    // default pads to 4 bytes (width 5 gives 8).
    case VT_STRIP_ONE_BIT: return (w + 31) / 32 * 4;
    default: return (w + 3) / 4 * 4;
    }
}

// Only the first component of a colour triple is used where a single byte value is written.
uint8_t low_byte(const std::array<uint8_t, 3>& value) { return value[0]; }

bool has_clip(const VT_Strip_Request& request) {
    // A clip needs both arrays and at least one contour.
    return request.clip_points && request.clip_point_counts && request.clip_contour_count > 0;
}

// The clip region of a request that carries one; null when out of memory.
VT_Contour_Set_Data* request_clip(const VT_Strip_Request& request) {
    std::vector<float> points;
    int32_t total = 0;
    // Negative counts add nothing to the total.
    for (int32_t i = 0; i < request.clip_contour_count; ++i) total += std::max(request.clip_point_counts[i], 0);
    points.reserve(3 * static_cast<std::size_t>(total));
    // Each x, y pair of the request gains a zero third coordinate.
    for (int32_t i = 0; i < total; ++i)
        points.insert(points.end(), {static_cast<float>(request.clip_points[2 * i]),
                                     static_cast<float>(request.clip_points[2 * i + 1]), 0.0f});
    return new VT_Contour_Set_Data(points.data(), request.clip_contour_count, request.clip_point_counts);
}

}  // namespace

VT_Image_Strip_Server::VT_Image_Strip_Server(const VT_Image_Sampler& sampler) : m_sampler(sampler), m_rows(sampler) {}

void VT_Image_Strip_Server::attach(VT_Image_Row_Source& source) {
    source.acquire = &acquire;
    source.release = &release;
    source.context = this;
    // The flag is 0 for opaque images and 1 for every other kind.
    source.flag = m_sampler.kind() == VT_Image_Rows::opaque ? 0 : 1;
}

// The context is the server set by attach. An allocation failure anywhere in serve becomes an
// error strip instead of leaving the callback as an exception.
const VT_Image_Strip* VT_Image_Strip_Server::acquire(const VT_Strip_Request* request, void*, void* context) {
    auto* server = static_cast<VT_Image_Strip_Server*>(context);
    try {
        return server->serve(*request);
    } catch (const std::bad_alloc&) {
        server->m_strip = VT_Image_Strip{0, nullptr, 0, kStripError};
        return &server->m_strip;
    }
}

void VT_Image_Strip_Server::release(const VT_Image_Strip*, void*, void* context) {
    // Only the strip record is reset; m_data keeps its storage for the next request.
    static_cast<VT_Image_Strip_Server*>(context)->m_strip = VT_Image_Strip{};
}

const VT_Image_Strip* VT_Image_Strip_Server::serve(const VT_Strip_Request& request) {
    const VT_Image_Rect& rect = request.request;
    const int32_t width = rect.last_column - rect.first_column + 1;
    const int32_t rows = rect.last_row - rect.first_row + 1;
    // The strip is marked as an error up front, so every early return below reports failure.
    m_strip = VT_Image_Strip{0, nullptr, 0, kStripError};
    if (width < 1 || rows < 1) return &m_strip;
    // A strip number of 1 or less starts a new pass, so palette lookups cached for an earlier pass
    // are dropped.
    if (request.strip_number <= 1) m_indices.clear();

    const std::size_t row_bytes = row_bytes_of(request, width);
    // assign zeroes the whole buffer, which the one-bit path relies on because it only ORs bits
    // in.
    m_data.assign(row_bytes * static_cast<std::size_t>(rows), 0);
    m_samples.resize(static_cast<std::size_t>(width));
    const VT_Smart_Pointer<VT_Contour_Set_Data> clip(has_clip(request) ? request_clip(request) : nullptr);
    // A clip that could not be built fails the strip instead of drawing unclipped.
    if (has_clip(request) && !clip) return &m_strip;
    // Strip row i holds device row last_row - i, so the highest device row comes first.
    for (int32_t i = 0; i < rows; ++i)
        if (!fill_row(request, rect.last_row - i, clip.get(), m_data.data() + static_cast<std::size_t>(i) * row_bytes))
            return &m_strip;
    m_strip = VT_Image_Strip{static_cast<int32_t>(row_bytes), m_data.data(), 0, 0};
    return &m_strip;
}

bool VT_Image_Strip_Server::fill_row(const VT_Strip_Request& request, int32_t y, const VT_Contour_Set_Data* clip,
                                     uint8_t* out) {
    const render::Placement_Map map(request.matrix);
    const int32_t x0 = request.request.first_column;
    const std::size_t width = m_samples.size();
    // cached_row saves a cache lookup while consecutive pixels fall in the same image row; -1
    // never matches a real row.
    int32_t cached_row = -1;
    const uint32_t* pixels = nullptr;
    for (std::size_t j = 0; j < width; ++j) {
        const int32_t x = x0 + static_cast<int32_t>(j);
        int32_t column = 0, row = 0;
        Sample& sample = m_samples[j];
        // Each sample is reset first, so a pixel skipped by the map or the clip shows nothing.
        sample = Sample{};
        if (!map.pixel(x, y, m_sampler.width(), m_sampler.height(), column, row)) continue;
        // The clip is tested at the pixel's integer coordinates, not at its centre.
        if (clip && !clip->point_inside(static_cast<float>(x), static_cast<float>(y), 0.0f)) continue;
        if (row != cached_row) {
            // One unreadable image row fails the whole strip.
            if (!(pixels = m_rows.row(row))) return false;
            cached_row = row;
        }
        sample = render::classify(m_sampler.kind(), pixels[column]);
    }

    for (std::size_t j = 0; j < width; ++j) {
        const Sample& sample = m_samples[j];
        switch (request.pixel_kind) {
        case VT_STRIP_RGBA: {
            uint8_t* p = out + 4 * j;
            if (sample.kind == Sample::nothing) {
                std::copy(request.background.begin(), request.background.end(), p);
                // A pixel that shows nothing takes the background colour with alpha 0.
                p[3] = 0;
            } else if (sample.kind == Sample::ink) {
                std::copy(request.foreground.begin(), request.foreground.end(), p);
                p[3] = 0xFF;
            } else {
                p[0] = static_cast<uint8_t>(sample.rgb >> 16);
                p[1] = static_cast<uint8_t>(sample.rgb >> 8);
                p[2] = static_cast<uint8_t>(sample.rgb);
                p[3] = 0xFF;
                // An opaque pixel of the key colour would vanish: one step
                // of blue keeps it.
                if (std::equal(p, p + 3, request.key.begin())) p[2] ^= 1;
            }
            break;
        }
        case VT_STRIP_ONE_BIT:
            // A colour sample sets its bit only when it is dark, and nothing leaves the zeroed bit
            // clear. Bits run from the most significant: pixel 9 sets 0x40 in byte 1.
            if (sample.kind == Sample::ink || (sample.kind == Sample::color && render::is_dark(sample.rgb)))
                out[j / 8] |= static_cast<uint8_t>(0x80u >> (j % 8));
            break;
        default:
            if (request.bits_per_pixel == 8) {
                // Palette indices; what shows nothing takes the background.
                out[j] = sample.kind == Sample::nothing ? low_byte(request.background)
                         : sample.kind == Sample::ink   ? low_byte(request.foreground)
                                                        : palette_index(request, sample.rgb);
            } else {
                // Bitonal values one byte each: 0 leaves the page alone.
                const bool dark = sample.kind == Sample::ink || render::is_dark(sample.rgb);
                out[j] = sample.kind == Sample::nothing ? 0
                         : dark                         ? low_byte(request.foreground)
                                                        : low_byte(request.background);
            }
            break;
        }
    }
    return true;
}

// The nearest entry of the request's palette by squared distance, the first
// of equally near ones; 0 without a palette.
uint8_t VT_Image_Strip_Server::palette_index(const VT_Strip_Request& request, uint32_t rgb) {
    // Each colour is searched once per pass; later requests for it hit m_indices.
    if (const auto found = m_indices.find(rgb); found != m_indices.end()) return found->second;
    const int red = static_cast<int>(rgb >> 16 & 0xFFu), green = static_cast<int>(rgb >> 8 & 0xFFu),
              blue = static_cast<int>(rgb & 0xFFu);
    int best = 0;
    // -1 means no entry seen yet, so the first entry always wins, and a later one wins only with a
    // strictly smaller distance.
    int best_distance = -1;
    // At most 256 entries are searched, so the winning index always fits a byte.
    const int entries = request.palette ? std::min(request.palette_entries, 256) : 0;
    for (int i = 0; i < entries; ++i) {
        const uint8_t* e = request.palette + 3 * i;
        // For colour (10, 20, 30) and entry (12, 20, 27) the distance is 4 + 0 + 9 = 13.
        const int d = (e[0] - red) * (e[0] - red) + (e[1] - green) * (e[1] - green) + (e[2] - blue) * (e[2] - blue);
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    const auto index = static_cast<uint8_t>(best);
    m_indices.emplace(rgb, index);
    return index;
}
