/*
 * Splits the printer data into PWG Raster streams and checks each page's compressed structure
 * without decoding pixels, recording each stream's byte range and its pages' formats. A Walker
 * holds the single read position. frame_streams expects a synchronisation word, then calls
 * walk_page until the data ends or the next synchronisation word. walk_page checks the header and
 * steps over each line and its repeat count with walk_line. Any truncation or malformed run throws
 * PreviewError naming the stream, page and row.
 */
#include "pwg_framing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "preview_error.h"
#include "pwg/header_fields.h"
#include "pwg_format.h"

namespace plothost::preview {

namespace {

// A run code of 128 fills the rest of the line with white.
constexpr uint8_t kFillLine = 128;

class Walker {
public:
    explicit Walker(std::span<const uint8_t> data) : m_data(data) {}

    bool at_end() const { return m_position == m_data.size(); }
    size_t position() const { return m_position; }
    bool at_sync_word() const {
        return m_data.size() - m_position >= pwg::sync_word_size &&
               std::memcmp(m_data.data() + m_position, pwg::sync_word.data(), pwg::sync_word_size) == 0;
    }

    // Steps over count bytes; false when the data ends first.
    bool skip(size_t count) {
        // Compares against the bytes left instead of adding to the position, so a huge count
        // cannot overflow.
        if (m_data.size() - m_position < count) return false;
        m_position += count;
        return true;
    }
    bool next_byte(uint8_t& byte) {
        if (at_end()) return false;
        byte = m_data[m_position++];
        return true;
    }
    const uint8_t* here() const { return m_data.data() + m_position; }
    size_t left() const { return m_data.size() - m_position; }

private:
    std::span<const uint8_t> m_data;
    size_t m_position = 0;
};

std::string page_name(size_t stream, size_t page) {
    return "stream " + std::to_string(stream) + ", page " + std::to_string(page);
}

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw PreviewError(where + ": " + what);
}

void check_sync_word(const Walker& walker, size_t stream) {
    if (walker.at_sync_word()) return;
    std::string found;
    // Shows up to four bytes in hex, for example "00 00 00 00" for zeros; when the data has ended
    // there are none and the message says "missing".
    for (size_t i = 0; i < std::min<size_t>(walker.left(), 4); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%s%02X", i > 0 ? " " : "", walker.here()[i]);
        found += hex;
    }
    fail("stream " + std::to_string(stream) + " at byte " + std::to_string(walker.position()),
         "not PWG Raster: synchronisation word " + (found.empty() ? "missing" : found) +
             ", expected \"RaS2\"");
}

// Steps over one line's runs of pixels.
void walk_line(Walker& walker, const PageFormat& format, const std::string& where, unsigned row) {
    const std::string at_row = where + ", row " + std::to_string(row);
    for (unsigned x = 0; x < format.width;) {
        uint8_t code = 0;
        if (!walker.next_byte(code)) fail(at_row, "the data ends inside the row");
        // The fill code ends the row wherever x is.
        if (code == kFillLine) return;
        // Codes 0 to 127 repeat one pixel code + 1 times (1 to 128); codes 129 to 255 give 257 -
        // code literal pixels (128 to 2), so code 200 gives 57.
        const unsigned pixels = code < 128 ? code + 1u : 257u - code;
        // Written as a subtraction from the remaining width so that the sum cannot overflow.
        if (pixels > format.width - x) fail(at_row, "a run of pixels goes past the end of the row");
        // A repeat stores one pixel and a literal run stores all of them: for RGB, code 3 takes 3
        // bytes and code 254 takes 9.
        if (!walker.skip((code < 128 ? 1u : pixels) * format.channels))
            fail(at_row, "the data ends inside the row");
        x += pixels;
    }
}

PageFormat walk_page(Walker& walker, size_t stream, size_t page) {
    const std::string where = page_name(stream, page);
    if (walker.left() < pwg::header_size)
        fail(where, "the data ends inside the page header (" + std::to_string(walker.left()) +
                        " of " + std::to_string(pwg::header_size) + " bytes)");
    const PageFormat format = check_page_format(walker.here(), where);
    // Cannot fail, since the bytes left were checked above.
    walker.skip(pwg::header_size);
    for (unsigned row = 0; row < format.height;) {
        uint8_t repeat = 0;
        if (!walker.next_byte(repeat))
            fail(where, "the data ends at row " + std::to_string(row) + " of " +
                            std::to_string(format.height));
        // The line serves repeat + 1 rows; for 10 rows at row 8, a repeat of 1 fits and 2 is
        // refused.
        if (repeat >= format.height - row)
            fail(where + ", row " + std::to_string(row),
                 "the line repeat count goes past the last row");
        walk_line(walker, format, where, row);
        row += repeat + 1u;
    }
    return format;
}

}  // namespace

bool begins_like_pwg_raster(std::span<const uint8_t> data) {
    // Only the bytes present are compared, so empty or short data still counts as a possible
    // start.
    const size_t known = std::min(data.size(), pwg::sync_word_size);
    return known == 0 || std::memcmp(data.data(), pwg::sync_word.data(), known) == 0;
}

std::vector<StreamFrame> frame_streams(std::span<const uint8_t> data) {
    if (data.empty()) throw PreviewError("the printer data is empty");
    std::vector<StreamFrame> streams;
    Walker walker(data);
    while (!walker.at_end()) {
        const size_t number = streams.size() + 1;
        check_sync_word(walker, number);
        StreamFrame stream{walker.position(), 0, {}};
        // Cannot fail, since check_sync_word found the whole word.
        walker.skip(pwg::sync_word_size);
        // A synchronisation word at a page boundary begins the next stream; a stream may hold no
        // pages.
        while (!walker.at_end() && !walker.at_sync_word())
            stream.pages.push_back(walk_page(walker, number, stream.pages.size() + 1));
        // One past the last page, which is where the next stream's synchronisation word begins.
        stream.end = walker.position();
        streams.push_back(stream);
    }
    return streams;
}

}  // namespace plothost::preview
