/*
 * Checks Document_Joiner, which takes printer data in chunks and passes it to an Output_Sink. PWG
 * Raster streams that follow one another are joined into one document with a single
 * synchronisation word, and each page's header is handed to page_begins. Data that is not PWG
 * Raster passes unchanged. Each case is fed in chunks from one byte up to the whole data, so no
 * result may depend on where a chunk ends.
 */
#include <gtest/gtest.h>

#include "plot_output/document_joiner.h"
#include "raster_samples.h"

namespace {

using plot_output::Document_Joiner;
using pwg::Raster_Page;

// Keeps what the joiner hands on.
struct Memory_Sink : plot_output::Output_Sink {
    // bytes holds everything written, in order; pages holds one entry per page_begins call.
    std::string bytes;
    std::vector<Raster_Page> pages;
    void page_begins(const Raster_Page& page) override { pages.push_back(page); }
    bool write(std::span<const unsigned char> data) override {
        bytes.append(reinterpret_cast<const char*>(data.data()), data.size());
        return true;
    }
    bool flush() override { return true; }
    bool finish(bool) override { return true; }
};

// Splits data into pieces of chunk bytes, the last one shorter, and stops at the first write the
// joiner refuses; chunk must be above zero or the loop never advances.
bool feed(Document_Joiner& joiner, const std::string& data, std::size_t chunk) {
    for (std::size_t at = 0; at < data.size(); at += chunk) {
        const std::string part = data.substr(at, chunk);
        if (!joiner.write({reinterpret_cast<const unsigned char*>(part.data()), part.size()})) return false;
    }
    return true;
}

TEST(DocumentJoiner, JoinsEveryPageOfEveryCopyIntoOneDocumentThatLibcupsReadsWhole) {
    // Two drawings of three copies: each page's stream arrives three times.
    const Sample_Page first{40, 7, true, 360, 1}, second{25, 12, false, 720, 2};
    const std::string one = write_stream({first}).bytes, two = write_stream({second}).bytes;
    // Six streams, each with its own synchronisation word and one page.
    const std::string plot = one + one + one + two + two + two;

    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{1796}, std::size_t{4096}, plot.size()}) {
        Memory_Sink sink;
        Document_Joiner joiner(sink);
        ASSERT_TRUE(feed(joiner, plot, chunk)) << joiner.error();
        ASSERT_TRUE(joiner.end_of_input()) << joiner.error();
        EXPECT_EQ(joiner.pages(), 6u);
        // Six streams bring six 4-byte words and the document keeps only the first, so it is 5 × 4
        // = 20 bytes shorter than the plot.
        EXPECT_EQ(sink.bytes.size(), plot.size() - 5 * 4) << "one synchronisation word, chunks of " << chunk;
        EXPECT_EQ(sink.bytes.substr(0, 4), "RaS2");
        ASSERT_EQ(sink.pages.size(), 6u);
        // The fourth page is the first copy of the second drawing, at 720 dpi.
        EXPECT_EQ(sink.pages[3].resolution_x, 720u);

        const std::vector<Read_Page> read = read_document(sink.bytes);
        ASSERT_EQ(read.size(), 6u) << "chunks of " << chunk;
        for (std::size_t page = 0; page < read.size(); ++page)
            EXPECT_TRUE(same_page(read[page], page < 3 ? first : second)) << "page " << page + 1;
    }
}

TEST(DocumentJoiner, OtherPrinterDataPassesAsItComes) {
    // None of these starts with a whole "RaS2": "R", "Ra" and "RaS" end before the word is known,
    // and "xRaS2" has it too late, yet all of it must arrive unchanged by end_of_input.
    for (const std::string data : {"page1page2", "R", "Ra", "RaS", "RaX2 and more", "xRaS2"}) {
        for (const std::size_t chunk : {std::size_t{1}, data.size()}) {
            Memory_Sink sink;
            Document_Joiner joiner(sink);
            ASSERT_TRUE(feed(joiner, data, chunk));
            ASSERT_TRUE(joiner.end_of_input()) << data;
            EXPECT_EQ(sink.bytes, data);
            EXPECT_TRUE(sink.pages.empty());
        }
    }
}

TEST(DocumentJoiner, PrinterDataThatStopsShortOfAWholeDocumentIsNoDocument) {
    const std::string stream = write_stream({{9, 6, true, 360, 4}}).bytes;
    const struct Case {
        std::string data;
        const char* error;
    } cases[] = {
        {"", "the plot produced no printer data"},
        {"RaS2", "the printer data holds no page"},
        {stream.substr(0, stream.size() - 1), "the printer data ends inside page 1"},
        {stream + stream.substr(0, 30), "the printer data ends inside page 2"},
        {stream + "RaS2" + std::string(1796, '\0'), "page 2: the page header does not begin with \"PwgRaster\""},
    };
    for (const Case& c : cases) {
        Memory_Sink sink;
        Document_Joiner joiner(sink);
        const bool taken = feed(joiner, c.data, 5);
        // A case may fail during write or only at end_of_input; either way the document is not
        // taken.
        EXPECT_FALSE(taken && joiner.end_of_input());
        EXPECT_EQ(joiner.error(), c.error);
        // A second end_of_input must report failure again.
        EXPECT_FALSE(joiner.end_of_input()) << "a failed document stays failed";
    }
}

}  // namespace
