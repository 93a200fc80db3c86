// Finds the streams of printer data and checks their structure before they
// are decoded. libcups's reader reads ahead, so it cannot tell where one
// stream ends and the next begins: this walks the PWG Raster structure
// (synchronisation word, page headers, compressed rows) without decoding
// pixels, and names precisely what is truncated or malformed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pwg_format.h"

namespace plothost::preview {

struct StreamFrame {
    size_t begin;  // the synchronisation word
    size_t end;    // one past the stream's last byte
    std::vector<PageFormat> pages;
};

// False when the data's first bytes are not the synchronisation word of a
// PWG Raster stream (true while fewer have been read).
bool begins_like_pwg_raster(std::span<const uint8_t> data);

// Throws PreviewError for data that is not a sequence of well-formed PWG
// Raster streams.
std::vector<StreamFrame> frame_streams(std::span<const uint8_t> data);

}  // namespace plothost::preview
