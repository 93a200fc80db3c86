// "QX_MODB03.DLL": encodes band pixels into the page's pixel format, sRGB
// (3 bytes) or sGray (1 byte), each channel passed through the tone table.
#include "module_abi.h"

namespace {

// Grey of a pixel as the driver computes it: (30 R + 59 G + 11 B) / 100.
uint8_t grey(const uint8_t* pixel) {
    return static_cast<uint8_t>((30 * pixel[0] + 59 * pixel[1] + 11 * pixel[2]) / 100);
}

void encode_row(const uint8_t* pixels, int32_t count, int32_t channels, const uint8_t* table,
                uint8_t* out) {
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* pixel = pixels + 4 * i;
        if (channels == 1) {
            *out++ = table[grey(pixel)];
        } else {
            for (int c = 0; c < 3; ++c) *out++ = table[pixel[c]];
        }
    }
}

const QxRowEncoderModule kModule{kQxModuleAbi, encode_row};

}  // namespace

extern "C" QX_MODULE_EXPORT const QxRowEncoderModule* qx_row_encoder_module() { return &kModule; }
