// PWG Raster printer data for the plot output tests, written and read by
// libcups, so that a writer and a reader nobody here wrote judge the framing
// and the joined documents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A small page whose pixels mix repeated lines, runs and literal pixels.
struct Sample_Page {
    unsigned width = 0, height = 0;
    bool color = true;   // sRGB 8 bits, else sGray 8 bits
    unsigned dpi = 360;
    unsigned seed = 0;   // varies the pixels

    std::vector<unsigned char> pixels() const;  // every line, top to bottom
};

// One PWG Raster stream of the pages, as the libcups writer makes it.
struct Sample_Stream {
    std::string bytes;
    std::vector<std::size_t> page_offsets;  // where each page's header begins
};
Sample_Stream write_stream(const std::vector<Sample_Page>& pages);

// A page as libcups's reader returns it.
struct Read_Page {
    unsigned width = 0, height = 0, dpi = 0, color_space = 0;
    std::vector<unsigned char> pixels;
};
// Every page that libcups's reader finds in the document.
std::vector<Read_Page> read_document(const std::string& bytes);

// True when the page read back is the sample page.
bool same_page(const Read_Page& read, const Sample_Page& sample);

std::string read_file(const std::string& path);
