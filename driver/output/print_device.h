// What the print job needs of the device whose page it prints. The output
// side knows the device only through this interface, so that it never
// depends on the raster device itself.
#pragma once

#include <cstdint>

class PrintDevice {
public:
    // Hands printer data to the plot output: 0 when all of it was taken,
    // 1 when the output fell short.
    virtual int32_t write_output(const uint8_t* bytes, int32_t count) = 0;
    // Whether the user has cancelled the plot.
    virtual bool is_cancelled() = 0;

protected:
    ~PrintDevice() = default;
};
