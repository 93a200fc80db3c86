// Writes one page as a PNG file, row by row (libpng): 8-bit grey or RGB,
// with the page's resolution.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "pwg_format.h"

struct png_struct_def;
struct png_info_def;

namespace plothost::preview {

class PngWriter {
public:
    // Takes the bytes of the PNG file as they are made; answers false, with
    // errno set, when they cannot be written.
    using Sink = std::function<bool(const uint8_t* bytes, size_t count)>;

    // Writes the PNG header to the sink; `file` names the output in errors.
    PngWriter(Sink sink, const std::filesystem::path& file, const PageFormat& format, unsigned dpi_x,
              unsigned dpi_y);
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

    static void write_bytes(png_struct_def* png, uint8_t* bytes, size_t count);
    static void flush(png_struct_def* png);

    Sink m_sink;
    std::filesystem::path m_file;
    Handles m_handles;
};

}  // namespace plothost::preview
