// Writes one page as a PNG file, row by row (libpng): 8-bit grey or RGB,
// with the page's resolution.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "pwg_format.h"

struct png_struct_def;
struct png_info_def;

namespace plothost::preview {

class PngWriter {
public:
    // Writes the PNG header to `file` (kept open by the caller).
    PngWriter(std::FILE* file, const PageFormat& format, unsigned dpi_x, unsigned dpi_y);
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    void write_row(const uint8_t* row);
    // Writes the end of the PNG after the last row.
    void finish();

private:
    template <typename Step>
    void guarded(Step&& step);

    // libpng's write structures, freed however the writer ends.
    struct Handles {
        Handles();
        ~Handles();
        Handles(const Handles&) = delete;
        Handles& operator=(const Handles&) = delete;

        png_struct_def* png = nullptr;
        png_info_def* info = nullptr;
        char message[256] = "";
    };

    Handles handles_;
};

}  // namespace plothost::preview
