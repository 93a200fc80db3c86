// Printer data through `plothost preview`: the framing of PWG Raster streams,
// libcups's decoding of every page and the PNG pages written from it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "preview.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path input = fuzz::write_scratch_file("plot.pwg", data, size);
    const std::filesystem::path pages = fuzz::scratch_folder() / "page.png";
    std::ostringstream out, err;
    run_preview({input.string(), "-o", pages.string()}, out, err);
    return 0;
}
