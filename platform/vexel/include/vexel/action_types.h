// Argument types of the renderer's actions. A routine of the action table
// takes the device that owns the entry as its first argument.
#pragma once

#include <cstdint>

#include "vexel/generation.h"

class VT_Rendition;
class VT_Shared_Image;

// A point in integer device coordinates.
struct VT_DCI_Point {
    int32_t x = 0, y = 0, z = 0;
};

// A point in floating-point device coordinates.
struct VT_DC_Point {
    float x = 0, y = 0, z = 0;
};

using VT_Dot_Action = void (*)(void* device, const VT_Rendition* rendition, const VT_DCI_Point* point,
                               const uint32_t* color);
using VT_Polytriangle_Action = void (*)(void* device, const VT_Rendition* rendition, int32_t count,
                                        const VT_DCI_Point* points);
using VT_DC_Image_Action = void (*)(void* device, const VT_Rendition* rendition, const VT_DC_Point* point,
                                    const VT_Shared_Image* image);
using VT_DCI_Image_Action = void (*)(void* device, const VT_Rendition* rendition, const VT_DCI_Point* point,
                                     const VT_Shared_Image* image);
using VT_Clear_Action = void (*)(void* device);

// Bit layout of packed bitonal rows; the renderer options hold the one the
// device draws with (VT_Renderer_Options::set_bitonal_format). Rows are
// packed one bit per pixel, the first pixel in the most significant bit.
using VT_Bitonal_Format = int32_t;
// A set bit is a light pixel (the paper is dark).
constexpr VT_Bitonal_Format VT_BITONAL_LIGHT_SET = 1;
// A set bit is a dark pixel (ink on light paper).
constexpr VT_Bitonal_Format VT_BITONAL_DARK_SET = 3;

// Pixel arrays: the rows from corner A (the first pixel of the first row) to
// corner B, row_stride bytes apart, starting at first_row.
using VT_Pixel_Array_Action = void (*)(void* device, const VT_Rendition* rendition, const VT_DCI_Point* a,
                                       const VT_DCI_Point* b, int32_t row_stride, const uint8_t* first_row);
using VT_Bitonal_Array_Action = void (*)(void* device, const VT_Rendition* rendition, const VT_DCI_Point* a,
                                         const VT_DCI_Point* b, int32_t row_stride, const uint8_t* first_row,
                                         VT_Bitonal_Format format);
