/*
 * Tracks PWG Raster framing with a state machine that next() advances. The boundary state collects
 * four bytes and tells a synchronisation word from the start of a header. The header state
 * collects and checks the 1796-byte page header. The three line states walk repeat bytes, control
 * bytes and run bytes until the page height is used up. Collected pieces are answered from
 * m_buffer and line pieces from the caller's input; fail() makes the failed state permanent.
 */
#include "pwg/raster_framing.h"

#include <algorithm>
#include <cstring>

#include <cups/raster.h>

namespace pwg {

namespace {

// memcmp compares sizeof identification, ten bytes, so the zero after "PwgRaster" must be present
// too.
constexpr char identification[] = "PwgRaster";  // with its terminating zero
constexpr std::uint32_t chunked_order = 0;
constexpr std::uint32_t largest_bits_per_pixel = 240;  // 15 colours of 16 bits

std::uint32_t field(const std::array<unsigned char, header_size>& header, std::size_t offset) {
    return header_field(header, offset);
}

}  // namespace

// repeat_byte, control_byte and run_bytes all go to read_lines, which keeps its position in the
// encoding across calls.
Raster_Framing::Piece Raster_Framing::next(std::span<const unsigned char>& input) {
    switch (m_state) {
    case State::failed:
        return {Part::error, {}};
    case State::boundary:
        return collect_boundary(input);
    case State::header:
        return collect_header(input);
    default:
        return read_lines(input);
    }
}

// Bytes may arrive split, for example three then one; until four are held the answer is none and
// m_collected remembers the progress.
Raster_Framing::Piece Raster_Framing::collect_boundary(std::span<const unsigned char>& input) {
    const std::size_t take = std::min(sync_word_size - m_collected, input.size());
    std::copy_n(input.begin(), take, m_buffer.begin() + static_cast<std::ptrdiff_t>(m_collected));
    m_collected += take;
    input = input.subspan(take);
    if (m_collected < sync_word_size) return {};

    if (std::equal(std::begin(sync_word), std::end(sync_word), m_buffer.begin())) {
        m_collected = 0;
        m_stream_open = true;
        return {Part::sync_word, std::span(m_buffer).first(sync_word_size)};
    }
    if (!m_stream_open) return fail("the printer data does not begin with the PWG Raster synchronisation word");
    // The four bytes are the start of the next page's header.
    m_state = State::header;
    // m_collected stays at 4, so header collection goes on at offset 4 and keeps the four bytes
    // already read as the header's start.
    return collect_header(input);
}

// The returned span points into m_buffer, which the next boundary or header collection overwrites.
Raster_Framing::Piece Raster_Framing::collect_header(std::span<const unsigned char>& input) {
    const std::size_t take = std::min(header_size - m_collected, input.size());
    std::copy_n(input.begin(), take, m_buffer.begin() + static_cast<std::ptrdiff_t>(m_collected));
    m_collected += take;
    input = input.subspan(take);
    if (m_collected < header_size) return {};

    m_collected = 0;
    // decode_header has already called fail(), so only the error piece is answered here.
    if (!decode_header()) return {Part::error, {}};
    m_lines_left = m_page.height;
    m_state = State::repeat_byte;
    return {Part::page_header, std::span(m_buffer)};
}

bool Raster_Framing::decode_header() {
    const auto& h = m_buffer;
    // m_pages counts finished pages, so messages number pages from 1.
    const std::string page = "page " + std::to_string(m_pages + 1);
    if (std::memcmp(h.data(), identification, sizeof identification) != 0) {
        fail(page + ": the page header does not begin with \"PwgRaster\"");
        return false;
    }
    // HWResolution is two consecutive 32-bit numbers, x and then y, hence the +4.
    m_page.resolution_x = field(h, offsetof(cups_page_header2_t, HWResolution));
    m_page.resolution_y = field(h, offsetof(cups_page_header2_t, HWResolution) + 4);
    m_page.width = field(h, offsetof(cups_page_header2_t, cupsWidth));
    m_page.height = field(h, offsetof(cups_page_header2_t, cupsHeight));
    m_page.bits_per_color = field(h, offsetof(cups_page_header2_t, cupsBitsPerColor));
    m_page.bits_per_pixel = field(h, offsetof(cups_page_header2_t, cupsBitsPerPixel));
    m_page.bytes_per_line = field(h, offsetof(cups_page_header2_t, cupsBytesPerLine));
    m_page.color_space = field(h, offsetof(cups_page_header2_t, cupsColorSpace));
    const std::uint32_t order = field(h, offsetof(cups_page_header2_t, cupsColorOrder));

    // Computed in 64 bits because the width times up to 240 bits can pass 32 bits. Example: width
    // 100 at 24 bits gives (2400 + 7) / 8 = 300; width 5 at 1 bit gives 1.
    const std::uint64_t line_bytes = (std::uint64_t{m_page.width} * m_page.bits_per_pixel + 7) / 8;
    if (m_page.width == 0 || m_page.height == 0 || m_page.bits_per_pixel == 0 ||
        m_page.bits_per_pixel > largest_bits_per_pixel || order != chunked_order ||
        m_page.bytes_per_line != line_bytes) {
        fail(page + ": the page header gives no valid line layout (width " + std::to_string(m_page.width) +
             ", height " + std::to_string(m_page.height) + ", bits per pixel " +
             std::to_string(m_page.bits_per_pixel) + ", bytes per line " + std::to_string(m_page.bytes_per_line) +
             ", colour order " + std::to_string(order) + ")");
        return false;
    }
    // Whole bytes per pixel: 1 bit gives 1, 24 bits give 3, 240 bits give 30.
    m_bytes_per_pixel = (m_page.bits_per_pixel + 7) / 8;
    return true;
}

// Consumes bytes only while the page lasts, so the next synchronisation word or header stays in
// the input for the boundary state. Run bytes are skipped in bulk without being inspected.
Raster_Framing::Piece Raster_Framing::read_lines(std::span<const unsigned char>& input) {
    std::size_t used = 0;
    const std::size_t size = input.size();
    while (used < size && m_state != State::boundary) {
        if (m_state == State::run_bytes) {
            const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(m_run_left, size - used));
            used += take;
            m_run_left -= take;
            if (m_run_left == 0) {
                m_state = State::control_byte;
                if (m_line_filled == m_page.bytes_per_line) end_line_group();
            }
            continue;
        }
        const unsigned char byte = input[used++];
        if (m_state == State::repeat_byte) {
            // Example: 0 stands for one line and 255 for 256 lines.
            m_group_lines = std::uint32_t{byte} + 1;
            if (m_group_lines > m_lines_left)
                return fail("page " + std::to_string(m_pages + 1) + ": a line repeats past the end of the page");
            m_line_filled = 0;
            m_state = State::control_byte;
        } else if (byte == 128) {
            m_line_filled = m_page.bytes_per_line;
            end_line_group();
        } else {
            // A repeat run carries one pixel standing for byte + 1 of them;
            // a literal run carries all of its 257 - byte pixels.
            const std::uint64_t pixels = byte < 128 ? std::uint64_t{byte} + 1 : 257u - byte;
            const std::uint64_t covered = pixels * m_bytes_per_pixel;
            // The covered bytes are at most 128 × 30, and the line never exceeds bytes_per_line,
            // so this sum cannot overflow.
            if (m_line_filled + covered > m_page.bytes_per_line)
                return fail("page " + std::to_string(m_pages + 1) + ": a run passes the end of a line");
            m_line_filled += covered;
            m_run_left = byte < 128 ? m_bytes_per_pixel : covered;
            m_state = State::run_bytes;
        }
    }
    const auto lines = input.first(used);
    input = input.subspan(used);
    // none only when the input was empty.
    return {used == 0 ? Part::none : Part::page_lines, lines};
}

// The check on the repeat byte keeps the group within the lines left, so this subtraction cannot
// wrap. At zero the page counts as complete.
void Raster_Framing::end_line_group() {
    m_lines_left -= m_group_lines;
    if (m_lines_left == 0) {
        ++m_pages;
        m_state = State::boundary;
    } else {
        m_state = State::repeat_byte;
    }
}

// Keeps the message for error(); after this, next() answers the error without taking any input.
Raster_Framing::Piece Raster_Framing::fail(std::string message) {
    m_error = std::move(message);
    m_state = State::failed;
    return {Part::error, {}};
}

}  // namespace pwg
