/*
 * Writes one page as an 8-bit grey or RGB PNG through libpng into a byte sink the caller supplies.
 * The constructor writes the header with the resolution in pixels per metre. Rows then go through
 * write_row, top first, and finish ends the file. Each libpng call runs inside guarded, which
 * turns on_error's long jump into a PreviewError naming the file.
 */
#include "png_writer.h"

#include <png.h>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstring>

#include "preview_error.h"

namespace plothost::preview {

namespace {

// libpng reports errors by long jump: keep the text, jump back to guarded().
void on_error(png_structp png, png_const_charp text) {
    auto* message = static_cast<char*>(png_get_error_ptr(png));
    // The buffer is Handles' message, passed to libpng as its error pointer, so longer texts are
    // cut to 255 characters.
    std::snprintf(message, 256, "%s", text);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

png_uint_32 pixels_per_metre(unsigned dpi) {
    // 300 dpi gives 11811.02, which rounds to 11811.
    return static_cast<png_uint_32>(std::lround(dpi / 0.0254));
}

}  // namespace

// Runs libpng calls; a libpng error comes back here as PreviewError. The
// steps hold no objects with destructors, so the long jump skips none.
template <typename Step>
void PngWriter::guarded(Step&& step) {
    // setjmp returns nonzero when on_error jumps back during step.
    if (setjmp(png_jmpbuf(m_handles.png)) != 0)
        throw PreviewError(std::string("cannot write the PNG file (") + m_handles.message + ")", m_file);
    step();
}

PngWriter::Handles::Handles() {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, on_error, on_warning);
    // If either struct cannot be made, whatever was made is freed before throwing.
    if (png != nullptr) info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw PreviewError("libpng cannot start a PNG file");
    }
}

PngWriter::Handles::~Handles() { png_destroy_write_struct(&png, &info); }

void PngWriter::write_bytes(png_structp png, png_bytep bytes, size_t count) {
    const auto* writer = static_cast<const PngWriter*>(png_get_io_ptr(png));
    // A failing sink becomes a libpng error that carries errno's text.
    if (!writer->m_sink(bytes, count)) png_error(png, std::strerror(errno));
}

void PngWriter::flush(png_structp) {}

PngWriter::PngWriter(Sink sink, const std::filesystem::path& file, const PageFormat& format, unsigned dpi_x,
                     unsigned dpi_y)
    : m_sink(std::move(sink)), m_file(file) {
    png_structp png = m_handles.png;
    png_infop info = m_handles.info;
    guarded([&] {
        // write_bytes finds the writer through this pointer.
        png_set_write_fn(png, this, write_bytes, flush);
        // Level 1 is the fastest zlib compression.
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, format.width, format.height, 8,
                     format.channels == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_pHYs(png, info, pixels_per_metre(dpi_x), pixels_per_metre(dpi_y),
                     PNG_RESOLUTION_METER);
        png_write_info(png, info);
    });
}

void PngWriter::write_row(const uint8_t* row) {
    guarded([&] { png_write_row(m_handles.png, row); });
}

void PngWriter::finish() {
    guarded([&] { png_write_end(m_handles.png, nullptr); });
}

}  // namespace plothost::preview
