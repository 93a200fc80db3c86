// Images of drawings as the renderer reads them: the first byte chooses PNG
// or JPEG, the rest are the image's bytes, embedded as a data URI gives them.
// The header is read as the drawing reader reads it; the rows are then asked
// of the row window in strips from the top, and once more from the top after
// the end, as a turned placement asks for them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "image_row_window.h"
#include "image_rows.h"

namespace {

// Rows of one request: a strip as the renderer asks for it.
constexpr std::int32_t kStripRows = 16;

// Decoding time grows with the pixels an image declares, which a few bytes
// of a compressed file can make many: the rows are read only of images of
// at most this many pixels, so that every input stays within the time
// limit. Larger ones still go through the header.
constexpr std::uint64_t kMaxReadPixels = std::uint64_t{1} << 24;

void read_strips(ImageRowWindow& window, const svg::ImageData& data) {
    const auto height = static_cast<std::int32_t>(data.height);
    std::vector<std::uint32_t> strip;
    for (std::int32_t first = 0; first < height; first += kStripRows) {
        const std::int32_t count = std::min(kStripRows, height - first);
        strip.resize(std::size_t{data.width} * static_cast<std::size_t>(count));
        if (!window.fill(first, count, strip.data())) return;
    }
    strip.resize(data.width);
    window.fill(0, 1, strip.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    svg::ImageData data;
    data.format = bytes[0] & 1 ? svg::ImageData::Format::jpeg : svg::ImageData::Format::png;
    data.bytes = std::make_shared<const std::vector<std::uint8_t>>(bytes + 1, bytes + size);
    try {
        const svg::ImageRows header(data);
        data.width = header.width();
        data.height = header.height();
        data.pixels = header.pixels();
    } catch (const svg::ImageError&) {
        return 0;
    }
    if (std::uint64_t{data.width} * data.height > kMaxReadPixels) return 0;
    ImageRowWindow window(data);
    read_strips(window, data);
    return 0;
}
