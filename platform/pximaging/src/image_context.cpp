#include "pximaging/image_context.h"

#include "pximaging/image.h"

namespace Pixmo {

void ImageContext::put1(int32_t column, int32_t row, int bit) {
    image_.store(column, row, 1, bit != 0 ? 1u : 0u);
}

void ImageContext::put8(int32_t column, int32_t row, uint8_t value) {
    image_.store(column, row, 8, value);
}

void ImageContext::put32(int32_t column, int32_t row, uint32_t value) {
    image_.store(column, row, 32, value);
}

void ImageContext::putRow(int32_t row, int32_t firstColumn, int32_t pixelCount,
                          const uint8_t* bytes) {
    image_.storeRow(row, firstColumn, pixelCount, bytes);
}

}  // namespace Pixmo
