// Incremental reader of the framing of PWG Raster printer data.
//
// PWG Raster printer data is one or more streams, each a four-byte
// synchronisation word followed by pages. A page is a 1796-byte header
// (big-endian fields) and then its lines, encoded in groups: a line-repeat
// byte (the group stands for 1 to 256 equal lines) and then runs until the
// line's bytes are filled. A run is a control byte n followed by pixels of
// (bits per pixel + 7) / 8 bytes: n of 0..127 repeats the one pixel that
// follows n + 1 times, n of 129..255 is followed by 257 - n literal pixels,
// and n = 128 fills the rest of the line with white.
//
// The reader follows this framing byte by byte as the bytes arrive, in
// chunks split anywhere, so that a caller can tell where every stream and
// every page begins and ends without ever searching the data for the
// synchronisation word. Between pages the next four bytes are either a
// synchronisation word (a new stream) or the start of a page header, which
// always begins with the identification "PwgRaster".
//
// Line data is handed on from the caller's input as it comes; the
// synchronisation word and the header are collected whole and handed on from
// the reader's own buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "pwg/header_fields.h"

namespace pwg {

// The fields of a page header that the framing and a printer care about.
struct Raster_Page {
    std::uint32_t resolution_x = 0, resolution_y = 0;  // dots per inch
    std::uint32_t width = 0, height = 0;               // pixels, lines
    std::uint32_t bits_per_color = 0, bits_per_pixel = 0, bytes_per_line = 0;
    std::uint32_t color_space = 0;                     // the format's colour space code
};

class Raster_Framing {
public:
    static constexpr std::size_t sync_word_size = pwg::sync_word_size;
    static constexpr std::size_t header_size = pwg::header_size;

    enum class Part {
        none,         // the input ran out inside a part; feed more
        sync_word,    // a stream begins: the four bytes of its synchronisation word
        page_header,  // a page begins: its whole header
        page_lines,   // encoded lines of the current page (any amount of them)
        error         // the data breaks the framing; error() says how
    };
    struct Piece {
        Part part = Part::none;
        std::span<const unsigned char> bytes;
    };

    // Takes bytes from the front of `input` (shortening it) and answers the
    // next piece of printer data. Call again while the input is not empty.
    // After an error every call answers the error again and takes nothing.
    Piece next(std::span<const unsigned char>& input);

    // True where printer data may end: before anything arrived or after a
    // complete page (or a synchronisation word).
    bool between_pages() const { return m_state == State::boundary && m_collected == 0; }
    // Pages read completely so far.
    std::uint64_t complete_pages() const { return m_pages; }
    // The header of the page being read, or of the last one.
    const Raster_Page& page() const { return m_page; }
    const std::string& error() const { return m_error; }

private:
    enum class State { boundary, header, repeat_byte, control_byte, run_bytes, failed };

    Piece collect_boundary(std::span<const unsigned char>& input);
    Piece collect_header(std::span<const unsigned char>& input);
    Piece read_lines(std::span<const unsigned char>& input);
    bool decode_header();
    void end_line_group();
    Piece fail(std::string message);

    State m_state = State::boundary;
    std::array<unsigned char, header_size> m_buffer{};
    std::size_t m_collected = 0;  // bytes of the synchronisation word or header collected
    bool m_stream_open = false;   // a synchronisation word was seen
    Raster_Page m_page;
    std::uint32_t m_bytes_per_pixel = 0;
    std::uint64_t m_lines_left = 0;    // lines of the page still to come
    std::uint32_t m_group_lines = 0;   // lines the current group stands for
    std::uint64_t m_line_filled = 0;   // bytes of the current line covered by runs
    std::uint64_t m_run_left = 0;      // bytes of the current run still to come
    std::uint64_t m_pages = 0;
    std::string m_error;
};

}  // namespace pwg
