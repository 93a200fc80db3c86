// SVG drawings through the drawing reader and everything it calls: XML,
// path data, transforms, styles and paint, units and viewports, clip paths,
// text with its fonts, use and symbol, and the header check of images.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "scratch_folder.h"
#include "svg_drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::write_scratch_file("drawing.svg", data, size);
    try {
        svg::read_svg(file, 0.05);
    } catch (const svg::ReadError&) {
    }
    return 0;
}
