/*
 * Turns a job's bands into PWG Raster pages. init_page opens a page and builds its channel table.
 * band_out writes rows from top to bottom, fills skipped rows with white and encodes band rows
 * through the encoder sub-module. terminate_page pads the page to the printable height and closes
 * it. The header goes out before the first row; it takes its width from the first band, or the
 * printable width for a page with no band.
 */
#include "job.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "engine_error.h"
#include "page_header.h"

namespace qx {

namespace {

constexpr uint8_t kWhite = 0xFF;

}  // namespace

// m_modules is built from m_settings.modules, which works because m_settings is declared first and
// is therefore moved in before it. The ink set is checked before the stream opens, so a mismatched
// ink record fails before anything reaches the output.
Job::Job(JobSettings settings) : m_settings(std::move(settings)), m_modules(m_settings.modules) {
    check_ink_set();
    m_stream = std::make_unique<PwgStream>(m_settings.output);
}

void Job::check_ink_set() const {
    const QxInkSetModule& ink_set = m_modules.ink_set();
    const std::vector<uint16_t>& codes = m_settings.black_ink_codes;
    if (std::find(codes.begin(), codes.end(), ink_set.black_ink_code) == codes.end())
        throw EngineError(ENGINE_CALL_VIOLATION,
                          "ink record: black ink code " + std::to_string(codes.front()) +
                              " does not suit ink set \"" + ink_set.name +
                              "\", which prints with " + std::to_string(ink_set.black_ink_code));
}

// Pre-increment, so the first call of a kind answers 1, as the fault rules number calls.
int Job::count_call(EngineCall call) { return ++m_calls[static_cast<size_t>(call)]; }

Job::Page& Job::open_page() {
    if (!m_page) throw EngineError(ENGINE_CALL_VIOLATION, "no page is open (InitPage first)");
    m_stream->check_usable();
    return *m_page;
}

void Job::init_page(const PageSettings& page) {
    if (m_page) throw EngineError(ENGINE_CALL_VIOLATION, "a page is open (TerminatePage first)");
    m_stream->check_usable();
    Page& opened = m_page.emplace();
    opened.settings = page;
    m_modules.tone().build_channel_table(page.gamma, m_settings.colour_density,
                                        opened.channel_table.data());
}

void Job::write_header(Page& page, int32_t width) {
    if (width > kMaxPageWidth)
        throw EngineError(ENGINE_CALL_VIOLATION, "band: width " + std::to_string(width) +
                                                     " is more than " +
                                                     std::to_string(kMaxPageWidth));
    page.row.resize(static_cast<size_t>(width) * static_cast<size_t>(page_channels(m_settings)));
    cups_page_header2_t header = make_page_header(m_settings, page.settings, width);
    m_stream->write_header(header);
    page.width = width;
    page.header_written = true;
}

void Job::write_white_rows(Page& page, int32_t until) {
    if (page.rows_written >= until) return;
    std::fill(page.row.begin(), page.row.end(), kWhite);
    // Marks the row as white, so a later band row that covers no page column counts as repeated
    // and goes out as this white row.
    page.encoded_pixels.clear();
    page.encoded_first = page.encoded_last = 0;
    for (; page.rows_written < until; ++page.rows_written) m_stream->write_row(page.row.data(), page.row.size());
}

// Places a band row at columns band.left onwards; columns outside the page
// are dropped, columns the band does not cover are white. A row whose pixels
// equal those of the row before (blank rows, most of all) is not encoded
// again.
void Job::write_band_row(Page& page, const Band& band, const uint8_t* pixels) {
    int64_t first = std::max<int64_t>(0, band.left);
    int64_t last = std::min<int64_t>(page.width, int64_t{band.left} + band.width);
    // Example on a page 100 wide: left -10 with width 50 gives columns 0..39, taken from band
    // pixel 10 on. Left 90 gives columns 90..99. Left 120 leaves no column, and the row is white.
    if (first >= last) first = last = 0;
    const auto bytes = static_cast<size_t>(last - first) * 4;
    const uint8_t* source = bytes > 0 ? pixels + (first - band.left) * 4 : nullptr;
    // encoded_first starts at -1 on a new page, and first is never negative, so the first band row
    // of a page never counts as repeated.
    const bool repeated = first == page.encoded_first && last == page.encoded_last &&
                          (bytes == 0 || std::memcmp(page.encoded_pixels.data(), source, bytes) == 0);
    if (!repeated) {
        std::fill(page.row.begin(), page.row.end(), kWhite);
        page.encoded_pixels.assign(source, source + bytes);
        page.encoded_first = first;
        page.encoded_last = last;
        if (bytes > 0) {
            const int channels = page_channels(m_settings);
            m_modules.encoder().encode_row(source, static_cast<int32_t>(last - first), channels,
                                          page.channel_table.data(), page.row.data() + first * channels);
        }
    }
    m_stream->write_row(page.row.data(), page.row.size());
    ++page.rows_written;
}

void Job::band_out(const Band& band) {
    Page& page = open_page();
    // Rows already written cannot be written again, so bands must arrive top to bottom. A band may
    // start on the next row or lower.
    if (band.top < page.rows_written)
        throw EngineError(ENGINE_CALL_VIOLATION,
                          "band: destination row " + std::to_string(band.top) + " lies above row " +
                              std::to_string(page.rows_written) + ", the next row to be written");
    if (!page.header_written) write_header(page, band.width);
    const int32_t height = m_settings.printable_height;
    // Band rows at or below printable_height are dropped. Example: with 10 rows written, a band
    // with top 20 and height 5 makes rows 10..19 white, then fills rows 20..24 from the band.
    for (int32_t i = 0; i < band.height && band.top + i < height; ++i) {
        write_white_rows(page, band.top + i);
        write_band_row(page, band, band.first_pixel + i * band.stride);
    }
}

void Job::terminate_page() {
    Page& page = open_page();
    if (!page.header_written) write_header(page, m_settings.printable_width);
    write_white_rows(page, m_settings.printable_height);
    m_page.reset();
}

void Job::check_destroyable() const {
    // A refused stream can never finish the open page, so the job may be destroyed anyway.
    if (m_page && !m_stream->refused())
        throw EngineError(ENGINE_CALL_VIOLATION, "a page is open (TerminatePage first)");
}

}  // namespace qx
