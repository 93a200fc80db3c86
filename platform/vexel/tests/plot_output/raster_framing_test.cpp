/*
 * Checks Raster_Framing, which cuts PWG Raster input into pieces, one next call at a time:
 * synchronisation words, page headers and page lines, or an error after which it takes nothing
 * more. The frame helper feeds a document in chunks ending at given positions, merges consecutive
 * line pieces and records where each piece starts, so results can be compared whatever the cuts.
 * The tests check that every cut gives the same pieces and bytes, that between_pages holds only at
 * page ends, and that broken headers, runs and repeats are errors naming the page.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <cups/raster.h>

#include "pwg/raster_framing.h"
#include "raster_samples.h"

namespace {

using pwg::Raster_Framing;
using Part = Raster_Framing::Part;

// What the framing made of a document: every piece's part and where it began.
struct Seen_Piece {
    Part part;
    std::size_t offset;
    friend bool operator==(const Seen_Piece&, const Seen_Piece&) = default;
};

struct Framing_Result {
    std::vector<Seen_Piece> pieces;  // consecutive line pieces merged
    std::string bytes;               // the pieces' bytes, in order
    std::string error;
    std::uint64_t pages = 0;
    bool ended_between_pages = false;
};

// Feeds the document in chunks that end at the given positions.
Framing_Result frame(const std::string& document, const std::vector<std::size_t>& cuts) {
    Raster_Framing framing;
    Framing_Result result;
    std::size_t start = 0;
    // Feeds bytes start to end; next narrows input as it consumes, none yields no piece, and the
    // loop runs until the chunk is used up.
    auto feed = [&](std::size_t end) {
        std::span<const unsigned char> input(reinterpret_cast<const unsigned char*>(document.data()) + start,
                                             end - start);
        while (!input.empty()) {
            const auto piece = framing.next(input);
            if (piece.part == Part::error) {
                result.error = framing.error();
                return false;
            }
            if (piece.part == Part::none) continue;
            // One page's lines may come in as many pieces as the cuts make, so only the first is
            // recorded, keeping the piece list the same for every cut.
            if (piece.part != Part::page_lines || result.pieces.empty() ||
                result.pieces.back().part != Part::page_lines)
                result.pieces.push_back({piece.part, result.bytes.size()});
            result.bytes.append(reinterpret_cast<const char*>(piece.bytes.data()), piece.bytes.size());
        }
        start = end;
        return true;
    };
    // Cuts must rise; the last chunk runs to the document's end.
    for (std::size_t cut : cuts)
        if (!feed(cut)) return result;
    // pages and between_pages are read only when no error occurred.
    if (feed(document.size())) {
        result.pages = framing.complete_pages();
        result.ended_between_pages = framing.between_pages();
    }
    return result;
}

// Two streams, three pages of different layouts: the expected pieces.
struct Two_Streams {
    // Two pages in the first stream and one in the second: 3 pages in all.
    std::vector<Sample_Page> first = {{7, 5, true, 360, 1}, {300, 9, false, 720, 2}};
    std::vector<Sample_Page> second = {{130, 4, true, 600, 3}};
    Sample_Stream a = write_stream(first), b = write_stream(second);
    std::string document = a.bytes + b.bytes;

    std::vector<Seen_Piece> expected() const {
        // Each stream opens with a sync word; each page has its header, then lines starting
        // header_size bytes later.
        std::vector<Seen_Piece> pieces{{Part::sync_word, 0}};
        auto add_pages = [&](const Sample_Stream& stream, std::size_t base) {
            for (std::size_t offset : stream.page_offsets) {
                pieces.push_back({Part::page_header, base + offset});
                pieces.push_back({Part::page_lines, base + offset + Raster_Framing::header_size});
            }
        };
        add_pages(a, 0);
        pieces.push_back({Part::sync_word, a.bytes.size()});
        add_pages(b, a.bytes.size());
        return pieces;
    }
};

TEST(RasterFraming, FindsEveryStreamAndPageWhereverTheChunksAreCut) {
    const Two_Streams streams;
    const std::string& document = streams.document;
    ASSERT_EQ(read_document(document.substr(0, streams.a.bytes.size())).size(), 2u);

    // Two chunks cut at every position, and a byte at a time.
    std::vector<std::vector<std::size_t>> cuttings;
    // Cuts at 0 and at the end give an empty chunk, so empty input is covered too.
    for (std::size_t cut = 0; cut <= document.size(); ++cut) cuttings.push_back({cut});
    std::vector<std::size_t> every_byte;
    // Cuts 1 to size − 1 make every chunk one byte long.
    for (std::size_t cut = 1; cut < document.size(); ++cut) every_byte.push_back(cut);
    cuttings.push_back(every_byte);

    for (const auto& cuts : cuttings) {
        const Framing_Result result = frame(document, cuts);
        ASSERT_EQ(result.error, "") << "cut at " << cuts.front();
        ASSERT_EQ(result.pieces, streams.expected()) << "cut at " << cuts.front();
        ASSERT_EQ(result.bytes, document) << "cut at " << cuts.front();
        ASSERT_EQ(result.pages, 3u);
        ASSERT_TRUE(result.ended_between_pages);
    }
}

TEST(RasterFraming, IsBetweenPagesOnlyAtTheEndOfAPage) {
    const Two_Streams streams;
    const std::string& document = streams.a.bytes;
    for (std::size_t end = 0; end <= document.size(); ++end) {
        const Framing_Result result = frame(document.substr(0, end), {});
        ASSERT_EQ(result.error, "");
        // Between pages at 0 (nothing yet), at 4 (after the sync word), at the start of page 2 and
        // at the end.
        const bool page_end = end == 0 || end == 4 || end == streams.a.page_offsets[1] || end == document.size();
        EXPECT_EQ(result.ended_between_pages, page_end) << "data ends at " << end;
    }
}

// A one-page stream with a patched header field or line byte.
std::string patched(std::size_t offset, std::uint32_t value) {
    std::string bytes = write_stream({{6, 4, true, 360, 5}}).bytes;
    // Writes value big-endian, as PWG Raster headers are, at offset past the 4-byte sync word.
    for (int i = 0; i < 4; ++i) bytes[4 + offset + i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

TEST(RasterFraming, DataThatBreaksTheFramingIsAnErrorNamingTheFault) {
    const std::string good = write_stream({{6, 4, true, 360, 5}}).bytes;
    // Offset of the first line byte, after the sync word and the header.
    const std::size_t lines = 4 + Raster_Framing::header_size;
    std::string long_run = good;
    long_run[lines + 1] = static_cast<char>(257 - 7);  // ...7 literal pixels on a 6-pixel line
    std::string repeated = good;
    repeated[lines] = 4;  // the first line stands for 5 of the page's 4 lines
    std::string not_pwg = good;
    // Replaces the header's identification with another one of the same length.
    std::memcpy(not_pwg.data() + 4, "CupsRaster", 10);

    const struct Case {
        const char* name;
        std::string document;
        const char* error;
    } cases[] = {
        {"no synchronisation word", "RaS3" + good.substr(4), "does not begin with the PWG Raster synchronisation word"},
        {"header without identification", not_pwg, "page 1: the page header does not begin with \"PwgRaster\""},
        {"bytes per line beside the width", patched(offsetof(cups_page_header2_t, cupsBytesPerLine), 17),
         "page 1: the page header gives no valid line layout"},
        {"no lines", patched(offsetof(cups_page_header2_t, cupsHeight), 0), "no valid line layout"},
        {"no pixels", patched(offsetof(cups_page_header2_t, cupsWidth), 0), "no valid line layout"},
        {"banded colour order", patched(offsetof(cups_page_header2_t, cupsColorOrder), CUPS_ORDER_BANDED),
         "colour order 1"},
        {"a run past the line's end", long_run, "page 1: a run passes the end of a line"},
        {"a line repeated past the page's end", repeated, "page 1: a line repeats past the end of the page"},
    };
    for (const Case& c : cases) {
        const Framing_Result result = frame(c.document, {});
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
    }
}

// The first four bytes are not a sync word; the "RaS2" after them must never be taken.
TEST(RasterFraming, AfterAnErrorNothingMoreIsTaken) {
    Raster_Framing framing;
    const unsigned char junk[] = {'X', 'Y', 'Z', 'W', 'R', 'a', 'S', '2'};
    std::span<const unsigned char> input(junk);
    EXPECT_EQ(framing.next(input).part, Part::error);
    const std::size_t left = input.size();
    EXPECT_EQ(framing.next(input).part, Part::error);
    // The second call consumes nothing.
    EXPECT_EQ(input.size(), left);
    EXPECT_FALSE(framing.between_pages());
}

}  // namespace
